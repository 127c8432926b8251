#include "tools/export_command.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "cogo/bearing_north.h"
#include "deed/load_tract.h"
#include "export/export_files.h"
#include "export/export_formats.h"
#include "export/georeference.h"
#include "geomag/declination.h"
#include "geomag/declination_text.h"
#include "geomag/place_text.h"
#include "platform/tool_streams.h"
#include "tools/declination_source.h"
#include "tools/tract_choice.h"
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
  std::string bearings;  // --bearings grid|true: which north the calls are on
  TractChoice choice;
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
                std::string& error, std::vector<std::string>& warnings) {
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
  if (GiveDeclination(inputs, tract, calculator, error, &fault, &warnings)) return kToolDone;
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

// "the tract as a polygon of 6.2591 acres", "2 tracts as polygons: TRACT ONE of 2.0000 acres,
// TRACT TWO (an exception) of 0.5000 acres", "no polygon (the calls do not close)".
std::string PolygonsText(const exports::ExportResult& result) {
  if (result.tracts.empty()) return "no polygon (the calls do not close)";
  auto one = [](const exports::TractFeature& t) {
    std::string text = AcresText(t.squareFeet);
    if (t.kind == "exception") text += " (an exception, out of " + t.exceptFrom + ")";
    if (t.misclosure >= 0.005)
      text += " (closed across its misclosure of " + tract::FixedText(t.misclosure, 2) + " ft)";
    return text;
  };
  if (result.tracts.size() == 1) return "the tract as a polygon of " + one(result.tracts[0]);
  std::string text = Counted(result.tracts.size(), "tract") + " as polygons: ";
  for (std::size_t i = 0; i < result.tracts.size(); ++i)
    text += (i == 0 ? "" : ", ") + result.tracts[i].name + " of " + one(result.tracts[i]);
  return text;
}

// How the calls are laid: turned by --rotate, and on grid north by the grid convergence.
struct Laying {
  double rotation = 0;     // degrees clockwise the plane is turned in all
  bool grid = false;       // the calls are grid bearings
  bool asked = false;      // as --bearings says (else as the Basis of bearings: line says)
  double convergence = 0;  // of the grid at the corner, when they are laid on it
};

void Report(ToolStreams& streams, const exports::ExportResult& result,
            const exports::ExportFormat& format, const tract::Tract& tract,
            const Georeference& where, const Options& options, const Laying& laying) {
  streams.out << "Wrote " << WrittenText(result, format) << " (" << format.name
              << "): " << Counted(result.stations, "station") << ", "
              << Counted(result.calls, "call") << ", " << PolygonsText(result) << "\n";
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
  if (options.rotate != 0)
    streams.out << "Bearings turned " << tract::FixedText(options.rotate, 6)
                << "\u00B0 clockwise for the basis of bearings\n";
  if (laying.grid && where.kind == Georeference::Kind::kProjected)
    streams.out << "Bearings laid on grid north: turned " << tract::FixedText(laying.convergence, 6)
                << "\u00B0 by the grid convergence at the corner\n";
  std::optional<bool> grid;
  if (laying.asked) grid = laying.grid;
  streams.out << DeclinationLine(tract) << "\n" << cogo::NorthLine(tract, grid) << "\n";
}

// Whether the calls are grid bearings (--bearings, else the Basis of bearings: line); false
// with a reason in `error` for a --bearings that is neither.
bool GridBearings(const Options& options, const tract::Tract& tract, bool& grid,
                  std::string& error) {
  if (options.bearings.empty()) {
    grid = cogo::SaysGrid(tract.basis);
    return true;
  }
  grid = tract::SameLetters(options.bearings, "grid");
  if (grid || tract::SameLetters(options.bearings, "true")) return true;
  error = "--bearings: \"" + options.bearings + "\" is neither grid nor true";
  return false;
}

// Lays grid bearings on the grid at the corner: the plane turned by the convergence, and no
// declination. kToolDone, or the status of a refusal with its reason in `error`.
int LayOnTheGrid(const Options& options, const Georeference& where,
                 std::vector<tract::Tract>& tracts, Laying& laying, ToolStreams& streams,
                 std::string& error) {
  if (!options.declination.empty() || !options.date.empty()) {
    error =
        "grid bearings take no declination: leave out --declination and --date, or give "
        "--bearings true";
    return kToolUsage;
  }
  for (tract::Tract& tract : tracts) {
    if (tract.declination)
      streams.err << "quorbel2 export: warning: " << options.input
                  << ": the declination is not applied: the bearings are grid bearings\n";
    tract.declination.reset();
  }
  if (where.kind != Georeference::Kind::kProjected) {
    if (where.kind == Georeference::Kind::kOrigin)
      streams.err << "quorbel2 export: warning: grid bearings laid on true north at the "
                     "corner: give --crs for their grid\n";
    return kToolDone;
  }
  exports::CornerPlacement placement;
  exports::ExportFailure failure = exports::ExportFailure::kNone;
  if (!exports::LocateCorner(where, placement, failure, error))
    return failure == exports::ExportFailure::kWriting ? kToolCannotWrite : kToolUsage;
  laying.convergence = placement.convergence;
  laying.rotation += placement.convergence;
  return kToolDone;
}

int Run(const Options& options, ToolStreams& streams) {
  std::string error;
  const exports::ExportFormat* format = ChosenFormat(options, error);
  if (!format) return Refuse(streams, kToolUsage, error);
  Georeference where;
  if (!ReadGeoreference(options, where, error)) return Refuse(streams, kToolUsage, error);
  if (!std::isfinite(options.rotate)) return Refuse(streams, kToolUsage, "--rotate: not finite");
  if (!exports::FormatTakes(*format, where, error)) return Refuse(streams, kToolUsage, error);
  int status = kToolDone;
  std::optional<deed::TractReading> reading =
      ReadChosenTracts("export", options.input, options.choice, streams, status);
  if (!reading) return status;
  std::vector<tract::Tract>& tracts = reading->tracts;
  Laying laying{options.rotate, false, !options.bearings.empty(), 0};
  if (!GridBearings(options, tracts.front(), laying.grid, error))
    return Refuse(streams, kToolUsage, error);
  int laid = laying.grid ? LayOnTheGrid(options, where, tracts, laying, streams, error) : kToolDone;
  if (laid != kToolDone) return Refuse(streams, laid, error);
  for (tract::Tract& tract : tracts) {
    std::vector<std::string> warnings;
    int declined = laying.grid ? kToolDone : Declination(options, where, tract, error, warnings);
    if (declined != kToolDone) return Refuse(streams, declined, options.input + ": " + error);
    PrintDeclinationWarnings(streams, "export", options.input, warnings);
  }
  exports::ExportResult result =
      exports::Export(tracts, laying.rotation, where, *format, options.output, options.input);
  if (result.failure == exports::ExportFailure::kGeoreference)
    return Refuse(streams, kToolUsage, result.error);
  if (result.failure == exports::ExportFailure::kTract)
    return Refuse(streams, kToolBadInput, options.input + ": " + result.error);
  if (result.failure == exports::ExportFailure::kWriting)
    return Refuse(streams, kToolCannotWrite, result.error);
  ToolStreams report{options.output == kStandardOutputName ? streams.err : streams.out,
                     streams.err};  // an export on standard output keeps it to itself
  for (const std::string& warning : result.warnings)
    streams.err << "quorbel2 export: warning: " << warning << "\n";
  Report(report, result, *format, tracts.front(), where, options, laying);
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
  command.add_option("--bearings", options->bearings,
                     "grid or true: which north the calls are on (default: the Basis of "
                     "bearings: line's; grid calls are laid on the --crs grid)");
  AddTractChoice(command, options->choice);
  return [options](ToolStreams& streams) { return Run(*options, streams); };
}

}  // namespace q2::tools
