#include "tools/export_command.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <memory>
#include <string>

#include "deed/load_tract.h"
#include "export/export_files.h"
#include "export/export_formats.h"
#include "export/georeference.h"
#include "geomag/declination.h"
#include "geomag/place_text.h"
#include "platform/tool_streams.h"
#include "tools/declination_source.h"
#include "tools/declination_text.h"
#include "tract/notation.h"

namespace q2::tools {
namespace {

using exports::Georeference;

struct Options {
  std::string input;
  std::string output;
  std::string to;
  std::string origin;
  std::string crs;
  std::string at;
  double rotate = 0;
  std::string declination;
  std::string date;
};

int Refuse(ToolStreams& streams, int status, const std::string& why) {
  streams.err << "quorbel2 export: " << why << "\n";
  return status;
}

std::string FormatKeys() {
  std::string keys;
  for (const exports::ExportFormat& format : exports::ExportFormats())
    keys += (keys.empty() ? "" : ", ") + std::string(format.key);
  return keys;
}

const exports::ExportFormat* ChosenFormat(const Options& options, std::string& error) {
  const exports::ExportFormat* format = options.to.empty()
                                            ? exports::ExportFormatOfPath(options.output)
                                            : exports::ExportFormatNamed(options.to);
  if (!format)
    error = (options.to.empty() ? "cannot tell the format of " + options.output + "; give --to"
                                : "unknown format " + options.to) +
            " (one of " + FormatKeys() + ")";
  return format;
}

bool ReadGeoreference(const Options& options, Georeference& where, std::string& error) {
  if (!options.origin.empty()) {
    geomag::Place place;
    if (!geomag::ReadPlace(options.origin, place, error)) return false;
    where = {Georeference::Kind::kOrigin, place.latitude, place.longitude, "", 0, 0};
    return true;
  }
  if (options.crs.empty()) return true;
  where.kind = Georeference::Kind::kProjected;
  return exports::ReadCrsName(options.crs, where.crs, error) &&
         exports::ReadEastNorth(options.at, where.east, where.north, error);
}

// True when the declination is to come from the models (see GiveDeclination).
bool WantsModels(const Options& options, const tract::Tract& tract) {
  if (!options.declination.empty()) return false;
  return !options.date.empty() || (!tract.declination && !tract.date.empty());
}

// The tract's declination. When the corner is placed on the earth the models' place is the
// corner, in preference to the tract's Location: line. A fault of the file's lines is
// kToolBadInput, of the command line kToolUsage; kToolDone when the declination is given.
int Declination(const Options& options, const Georeference& where, tract::Tract& tract,
                std::string& error) {
  DeclinationInputs inputs{options.declination, "", options.date, "--at", "", "--origin"};
  if (where.kind == Georeference::Kind::kOrigin) {
    inputs.corner = options.origin;
  } else if (where.kind == Georeference::Kind::kProjected && WantsModels(options, tract)) {
    inputs.cornerName = "the corner's place";
    exports::CornerPlacement placement;
    exports::ExportFailure failure = exports::ExportFailure::kNone;
    if (!exports::LocateCorner(where, placement, failure, error))
      return failure == exports::ExportFailure::kWriting ? kToolCannotWrite : kToolUsage;
    inputs.corner =
        tract::FixedText(placement.latitude, 9) + "," + tract::FixedText(placement.longitude, 9);
  }
  geomag::DeclinationCalculator calculator(ShippedModelReader());
  DeclinationFault fault = DeclinationFault::kOption;
  if (GiveDeclination(inputs, tract, calculator, error, &fault)) return kToolDone;
  return fault == DeclinationFault::kFile ? kToolBadInput : kToolUsage;
}

std::string AcresText(double squareFeet) {
  return tract::AreaText(squareFeet, tract::AreaUnits()[1], 4);
}

// "1 call", "4 calls".
std::string Counted(std::size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

// "lot.geojson", or "lot_stations.shp, lot_calls.shp, lot_tract.shp and 12 files beside them".
std::string WrittenText(const exports::ExportResult& result, const exports::ExportFormat& format) {
  std::string written;
  std::size_t beside = 0;
  for (const std::string& path : result.paths) {
    if (exports::ExportFormatOfPath(path) != &format && result.paths.size() > 1) {
      ++beside;
      continue;
    }
    written += (written.empty() ? "" : ", ") + path;
  }
  if (beside > 0) written += " and " + std::to_string(beside) + " files beside them";
  return written;
}

void Report(ToolStreams& streams, const exports::ExportResult& result,
            const exports::ExportFormat& format, const tract::Tract& tract,
            const Georeference& where, double rotate) {
  streams.out << "Wrote " << WrittenText(result, format) << " (" << format.name
              << "): " << Counted(result.stations, "station") << ", "
              << Counted(result.calls, "call") << ", ";
  if (result.tract) {
    streams.out << "the tract as a polygon of " << AcresText(result.tract->squareFeet);
    if (result.tract->misclosure >= 0.005)
      streams.out << " (closed across its misclosure of "
                  << tract::FixedText(result.tract->misclosure, 2) << " ft)";
  } else {
    streams.out << "no polygon (the calls do not close)";
  }
  streams.out << "\n";
  if (result.placed) {
    geomag::Place corner{result.placement.latitude, result.placement.longitude};
    streams.out << "Beginning corner " << tract.beginning << " at " << geomag::PlaceText(corner)
                << " (" << result.placement.geodetic << "), from "
                << (where.kind == Georeference::Kind::kOrigin ? "--origin" : "--crs and --at")
                << "\n";
  }
  if (result.placed && where.kind == Georeference::Kind::kProjected)
    streams.out << "Grid " << where.crs << " (" << result.placement.system << "): convergence "
                << tract::FixedText(result.placement.convergence, 6) << "\u00B0, scale factor "
                << tract::FixedText(result.placement.scale, 8) << " at the corner\n";
  if (!result.placed) streams.out << "Coordinates: feet from the beginning corner, north up\n";
  if (rotate != 0)
    streams.out << "Bearings turned " << tract::FixedText(rotate, 6)
                << "\u00B0 clockwise for the basis of bearings\n";
  streams.out << DeclinationLine(tract) << "\n";
}

int Run(const Options& options, ToolStreams& streams) {
  std::string error;
  const exports::ExportFormat* format = ChosenFormat(options, error);
  if (!format) return Refuse(streams, kToolUsage, error);
  Georeference where;
  if (!ReadGeoreference(options, where, error)) return Refuse(streams, kToolUsage, error);
  if (!std::isfinite(options.rotate)) return Refuse(streams, kToolUsage, "--rotate: not finite");
  if (!exports::FormatTakes(*format, where, error)) return Refuse(streams, kToolUsage, error);
  deed::TractReading reading = deed::LoadTractFile(options.input);
  if (reading.tracts.empty())
    return Refuse(streams, kToolBadInput, deed::RefusalText(options.input, reading.refusal));
  tract::Tract& tract = reading.tracts.front();
  int declined = Declination(options, where, tract, error);
  if (declined != kToolDone) return Refuse(streams, declined, error);
  exports::ExportResult result =
      exports::Export(tract, options.rotate, where, *format, options.output, options.input);
  if (result.failure == exports::ExportFailure::kGeoreference)
    return Refuse(streams, kToolUsage, result.error);
  if (result.failure == exports::ExportFailure::kWriting)
    return Refuse(streams, kToolCannotWrite, result.error);
  ToolStreams report{options.output == kStandardOutputName ? streams.err : streams.out,
                     streams.err};  // an export on standard output keeps it to itself
  for (const std::string& warning : result.warnings)
    streams.err << "quorbel2 export: warning: " << warning << "\n";
  Report(report, result, *format, tract, where, options.rotate);
  return kToolDone;
}

}  // namespace

ToolAction AttachExport(CLI::App& command) {
  auto options = std::make_shared<Options>();
  command.add_option("FILE", options->input, "a survey file or a deed description")->required();
  command
      .add_option("-o,--output", options->output,
                  "the file to write, or - for standard output (a format of one file)")
      ->required();
  command.add_option("--to", options->to,
                     "the format: " + FormatKeys() + " (default: told from the output's name)");
  auto* origin = command.add_option("--origin", options->origin,
                                    "the beginning corner on WGS84: LAT,LON (40.5,-105.25)");
  auto* crs = command.add_option("--crs", options->crs,
                                 "a projected system for the corner: EPSG:NNNN (with --at)");
  auto* at = command.add_option("--at", options->at,
                                "the corner's easting and northing in --crs, in its unit: E,N");
  crs->needs(at);
  at->needs(crs);
  origin->excludes(crs);
  command.add_option("--rotate", options->rotate,
                     "turn every bearing this many degrees clockwise (a basis of bearings)");
  command.add_option("--declination", options->declination,
                     "the declination to apply: 5.5E, W4°30', -3.25 (east positive), or none");
  command.add_option("--date", options->date,
                     "the date for the declination models, at the placed corner or the tract's "
                     "Location: line");
  return [options](ToolStreams& streams) { return Run(*options, streams); };
}

}  // namespace q2::tools
