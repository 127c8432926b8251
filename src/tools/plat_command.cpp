#include "tools/plat_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "cogo/closure_report.h"
#include "cogo/closure_text.h"
#include "deed/load_tract.h"
#include "geomag/declination_text.h"
#include "plat/plat_layout.h"
#include "plat/plat_texts.h"
#include "plat/sheet_renderer.h"
#include "platform/png_resolution.h"
#include "platform/tool_files.h"
#include "tools/declination_source.h"
#include "tools/plat_sheet.h"
#include "tools/tract_choice.h"

namespace q2::tools {
namespace {

struct PlatSettings {
  std::string input;
  std::string output;
  std::string scale = "fit";
  std::string paper = "letter";
  std::string orientation = "either";
  std::string units;
  std::string angles;
  double dpi = 300;
  bool corners = false;
  TractChoice choice;
  DeclinationInputs declination;
};

// The format named by the end of `path` (.pdf, .svg or .png in any case).
std::optional<plat::SheetFormat> FormatOf(const std::string& path) {
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string ending = path.substr(dot + 1);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ending == "pdf") return plat::SheetFormat::kPdf;
  if (ending == "svg") return plat::SheetFormat::kSvg;
  if (ending == "png") return plat::SheetFormat::kPng;
  return std::nullopt;
}

// The options of the command line as the layout takes them; false with the reason in
// `error` when one is not understood.
bool ReadOptions(const PlatSettings& settings, plat::PlatOptions& options, std::string& error) {
  options.paper = plat::PaperNamed(settings.paper);
  if (!options.paper) {
    error = "--paper must be letter, legal, tabloid, a4 or a3, not " + settings.paper;
    return false;
  }
  if (settings.orientation == "portrait" || settings.orientation == "landscape")
    options.landscape = settings.orientation == "landscape";
  else if (settings.orientation != "either") {
    error = "--orientation must be portrait, landscape or either, not " + settings.orientation;
    return false;
  }
  if (settings.scale != "fit") {
    options.scale = plat::PlatScaleNamed(settings.scale);
    if (!options.scale) {
      error = "--scale must be like 1in=100ft, 1:1200 or fit, not " + settings.scale;
      return false;
    }
  }
  if (!settings.units.empty() && !(options.units = tract::LengthUnitNamed(settings.units))) {
    error = "--units must be one of " + tract::LengthUnitKeys() + ", not " + settings.units;
    return false;
  }
  if (!settings.angles.empty() && !(options.angles = tract::AngleNotationNamed(settings.angles))) {
    error = "--angles must be quadrant, azimuth, dms or decimal, not " + settings.angles;
    return false;
  }
  options.corners = settings.corners;
  if (!(settings.dpi >= plat::kLowestDpi && settings.dpi <= plat::kHighestDpi)) {
    error = "--dpi must lie between 36 and 600";
    return false;
  }
  return true;
}

std::string Described(const plat::Plat& plat, const tract::Tract& tract,
                      const plat::PlatOptions& options, const std::string& output) {
  std::string drawn = plat.drawn > 1 ? std::to_string(plat.drawn) + " tracts" +
                                           (plat.apart ? " drawn apart" : "") + ", "
                                     : "";
  std::string text = output + ": " + drawn + plat.scale.text + " on " + options.paper->key +
                     (plat.landscape ? " landscape" : " portrait");
  if (plat.numberedLines > 0)
    text += ", " + std::to_string(plat.numberedLines) + " line" +
            (plat.numberedLines == 1 ? "" : "s") + " in the line table" +
            (plat.byCorners ? " by their corners" : "");
  if (plat.curves > 0)
    text += ", " + std::to_string(plat.curves) + " curve" + (plat.curves == 1 ? "" : "s");
  if (plat.leftOff > 0)
    text += ", " + std::to_string(plat.leftOff) +
            " station names or line numbers left off for want of room (a larger paper gives room)";
  if (tract.declination)
    text += "; declination " + geomag::DegreesMinutesText(tract.declination->east) +
            (tract.declination->source.empty() ? "" : " (" + tract.declination->source + ")");
  return text + "\n";
}

// The warnings that name what goes on past the first sheet: rows of the tables, and details
// of tracts whose names the first sheet had no room for.
std::string Continued(const plat::Plat& plat, std::size_t sheets, plat::SheetFormat format,
                      const std::string& output) {
  auto rows = [](int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  };
  std::string where = format == plat::SheetFormat::kPdf
                          ? " (pages of the PDF)"
                          : " (below the first in the one image, which is " +
                                std::to_string(sheets) + " sheets tall)";
  std::string warnings;
  std::string what;
  if (plat.continuedLines > 0)
    what = rows(plat.continuedLines, "line", "lines") + " of the line table";
  if (plat.continuedCurves > 0)
    what += (what.empty() ? "" : " and ") + rows(plat.continuedCurves, "curve", "curves") +
            " of the curve table";
  if (plat.continuedCorners > 0)
    what += (what.empty() ? "" : " and ") + rows(plat.continuedCorners, "corner", "corners") +
            " of the corner table";
  if (!what.empty()) {
    std::size_t last = plat.continuedSheets + 1;
    std::string on = last == 2 ? "sheet 2" : "sheets 2 to " + std::to_string(last);
    warnings += "quorbel2 plat: warning: " + output + ": the first sheet has no room for " + what +
                ", from " + plat.continuedFrom + " on: they continue on " + on + where + "\n";
  }
  for (const std::string& detail : plat.details)
    warnings += "quorbel2 plat: warning: " + output +
                ": the first sheet has no room for some names and numbers: they stand on the "
                "detail of " +
                detail + where + "\n";
  return warnings;
}

// A PNG says its pixels per inch, so that other programs show and print it at its size.
bool MarkResolution(plat::SheetFormat format, double dpi, std::string& bytes, std::string& error) {
  if (format != plat::SheetFormat::kPng || SetPngResolution(bytes, dpi)) return true;
  error = "the plat's PNG could not be given its resolution";
  return false;
}

int RunPlat(const PlatSettings& settings, ToolStreams& streams) {
  plat::PlatOptions options;
  std::string error;
  std::optional<plat::SheetFormat> format = FormatOf(settings.output);
  if (!format) error = "the plat's name must end in .pdf, .svg or .png: " + settings.output;
  if (!format || !ReadOptions(settings, options, error)) {
    streams.err << "quorbel2 plat: " << error << "\n";
    return kToolUsage;
  }
  int status = kToolDone;
  std::optional<deed::TractReading> chosen =
      ReadChosenTracts("plat", settings.input, settings.choice, streams, status);
  if (!chosen) return status;
  deed::TractReading& reading = *chosen;
  geomag::DeclinationCalculator calculator(ShippedModelReader());
  if (!GiveEachDeclination(settings.declination, reading, calculator, "plat", settings.input,
                           settings.choice.strict, streams, status))
    return status;
  SheetTracts sheet = ForSheet(reading.tracts);
  const tract::Tract& tract = reading.tracts.front();
  std::unique_ptr<plat::SheetRenderer> renderer = plat::OpenSheetRenderer(error);
  if (!renderer) {
    streams.err << "quorbel2 plat: " << error << "\n";
    return kToolCannotWrite;
  }
  plat::Plat plat;
  plat::PlatOutcome outcome =
      plat::LayOutPlat(sheet.tracts, options, sheet.summaries, *renderer, plat, error);
  if (outcome != plat::PlatOutcome::kLaidOut) {
    streams.err << "quorbel2 plat: " << settings.input << ": " << error << "\n";
    return outcome == plat::PlatOutcome::kNoRoom ? kToolUsage : kToolBadInput;
  }
  std::string bytes;
  std::vector<plat::Sheet> sheets;
  if (*format == plat::SheetFormat::kPdf) {
    sheets.push_back(plat.sheet);
    sheets.insert(sheets.end(), plat.further.begin(), plat.further.end());
  } else {
    sheets.push_back(plat::AllSheets(plat));
  }
  if (!renderer->Render(sheets, *format, settings.dpi, bytes, error) ||
      !MarkResolution(*format, settings.dpi, bytes, error) ||
      !WriteFileSet({{settings.output, bytes}}, {settings.input}, error)) {
    streams.err << "quorbel2 plat: " << error << "\n";
    return kToolCannotWrite;
  }
  if (!plat.further.empty())
    streams.err << Continued(plat, plat.further.size() + 1, *format, settings.output);
  streams.out << Described(plat, tract, options, settings.output);
  return kToolDone;
}

}  // namespace

ToolAction AttachPlat(CLI::App& command) {
  auto settings = std::make_shared<PlatSettings>();
  command.add_option("file", settings->input, "a survey file or a deed description")->required();
  command.add_option("-o,--output", settings->output, "the plat to write: NAME.pdf, .svg or .png")
      ->required();
  command
      .add_option("--scale", settings->scale,
                  "1in=100ft, 1:1200, or fit: the largest engineering scale that fits")
      ->capture_default_str();
  command.add_option("--paper", settings->paper, "letter, legal, tabloid, a4 or a3")
      ->capture_default_str();
  command
      .add_option("--orientation", settings->orientation,
                  "portrait, landscape, or either: the one with the larger scale")
      ->capture_default_str();
  command.add_option("--units", settings->units,
                     "distances in " + tract::LengthUnitKeys() + " (default: as written)");
  command.add_option("--angles", settings->angles,
                     "bearings as quadrant, azimuth, dms or decimal (default: as written)");
  command.add_option("--dpi", settings->dpi, "pixels per inch of a PNG, 36 to 600")
      ->capture_default_str();
  command.add_flag("--corners", settings->corners,
                   "a corner table: each corner's feet north and east of the beginning corner");
  AddTractChoice(command, settings->choice);
  AddDeclinationOptions(command, settings->declination);
  return [settings](ToolStreams& streams) { return RunPlat(*settings, streams); };
}

}  // namespace q2::tools
