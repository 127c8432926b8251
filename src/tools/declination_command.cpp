#include "tools/declination_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "geomag/date_text.h"
#include "geomag/declination.h"
#include "geomag/declination_text.h"
#include "geomag/gazetteer.h"
#include "geomag/place_text.h"
#include "tools/declination_source.h"

namespace q2::tools {
namespace {

struct Options {
  std::string at;
  std::string date;
  bool json = false;
};

std::string Fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

void PrintLines(std::ostream& out, const geomag::Place& place, const geomag::CalendarDate& date,
                const geomag::Declination& d) {
  out << "Declination " << geomag::DegreesMinutesText(d.east) << " (" << Fixed(d.east, 4)
      << "\u00B0) at " << geomag::PlaceText(place) << " on " << geomag::DateText(date) << "\n"
      << "Annual change " << geomag::AnnualChangeText(d.annualChange) << "\n"
      << "Model " << d.model << " (" << Fixed(d.spanFirst, 1) << " to " << Fixed(d.spanLast, 1)
      << ")\n";
  if (d.yearsOutside > 0)
    out << "Extrapolated " << Fixed(d.yearsOutside, 1) << " years past the end of " << d.model
        << " (" << Fixed(d.spanLast, 1) << ") by its secular variation\n";
}

void PrintJson(std::ostream& out, const geomag::Place& place, const geomag::CalendarDate& date,
               const geomag::Declination& d) {
  out << "{\"latitude\": " << Fixed(place.latitude, 6)
      << ", \"longitude\": " << Fixed(place.longitude, 6) << ", \"date\": \""
      << geomag::DateText(date) << "\", \"year\": " << Fixed(geomag::DecimalYear(date), 4)
      << ", \"declination\": " << Fixed(d.east, 4) << ", \"declination_text\": \""
      << geomag::DegreesMinutesText(d.east) << "\", \"annual_change\": " << Fixed(d.annualChange, 4)
      << ", \"model\": \"" << d.model << "\", \"model_first\": " << Fixed(d.spanFirst, 1)
      << ", \"model_last\": " << Fixed(d.spanLast, 1)
      << ", \"extrapolated\": " << (d.yearsOutside > 0 ? "true" : "false")
      << ", \"years_outside\": " << Fixed(d.yearsOutside, 4)
      << ", \"horizontal_field\": " << Fixed(d.horizontalField, 1) << "}\n";
}

// The place of --at: coordinates, or a county, town or state by name.
bool ReadAt(const std::string& at, geomag::DeclinationCalculator& calculator, geomag::Place& place,
            std::string& error) {
  if (geomag::ReadPlace(at, place, error)) return true;
  if (LooksLikeCoordinates(at)) return false;
  geomag::NamedPlace named;
  std::string why;
  if (calculator.Places().Find(at, named, why) != geomag::PlaceLookup::kFound) {
    error += "; nor is it a place by name: " + why;
    return false;
  }
  place = named.place;
  return true;
}

int Run(const Options& options, ToolStreams& streams) {
  geomag::Place place;
  geomag::CalendarDate date;
  std::string error;
  geomag::DeclinationCalculator calculator(ShippedModelReader());
  if (!ReadAt(options.at, calculator, place, error) ||
      !geomag::ReadDate(options.date, date, error)) {
    streams.err << "quorbel2 declination: " << error << "\n";
    return kToolUsage;
  }
  geomag::Declination d;
  if (!calculator.At(place.latitude, place.longitude, geomag::DecimalYear(date), d, error)) {
    streams.err << "quorbel2 declination: " << error << "\n";
    return kToolBadInput;
  }
  if (std::string caution = geomag::WeakFieldCaution(d); !caution.empty())
    streams.err << "quorbel2 declination: warning: " << caution << "\n";
  if (options.json)
    PrintJson(streams.out, place, date, d);
  else
    PrintLines(streams.out, place, date, d);
  return kToolDone;
}

}  // namespace

ToolAction AttachDeclination(CLI::App& command) {
  auto options = std::make_shared<Options>();
  command
      .add_option("--at", options->at,
                  "the place: LAT,LON (40.5,-75.25 or 40°30'N,75°15'W), or a county, town or "
                  "state (\"Travis County, Texas\")")
      ->required();
  command
      .add_option("--date", options->date,
                  "the date: YYYY-MM-DD, YYYY, or as deeds write it (\"March 3, 1852\")")
      ->required();
  command.add_flag("--json", options->json, "print one JSON object");
  return [options](ToolStreams& streams) { return Run(*options, streams); };
}

}  // namespace q2::tools
