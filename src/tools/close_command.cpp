#include "tools/close_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>

#include "cogo/closure_json.h"
#include "cogo/closure_report.h"
#include "deed/load_tract.h"
#include "tools/bulk_run.h"
#include "tools/closure_listing.h"
#include "tools/declination_source.h"
#include "tools/tract_choice.h"

namespace q2::tools {
namespace {

struct Options {
  std::string file;
  std::string units = "ft";
  std::string angles = "quadrant";
  std::string accept;
  std::string method = "compass";
  std::string pair;
  std::optional<double> sigmaDistance;
  double sigmaPpm = cogo::Sigmas{}.ppm;
  double sigmaAngle = cogo::Sigmas{}.angle;
  bool json = false;
  DeclinationInputs declination;
  TractChoice choice;
  std::vector<std::string> files;  // as given; `file` is the one of a single run
  bool jsonl = false;
  unsigned jobs = 0;
};

// What the options ask for, once read.
struct Request {
  cogo::CloseOptions close;
  cogo::ReportNotation notation;
};

std::string MethodKeys() {
  std::string keys;
  for (const cogo::MethodRow& row : cogo::Methods())
    keys += (keys.empty() ? "" : ", ") + std::string(row.key);
  return keys;
}

std::optional<Request> Read(const Options& options, std::string& error) {
  Request request;
  request.notation.unit = tract::LengthUnitNamed(options.units);
  if (!request.notation.unit) {
    error = "--units: no unit \"" + options.units + "\" (" + tract::LengthUnitKeys() + ")";
    return std::nullopt;
  }
  auto angles = tract::AngleNotationNamed(options.angles);
  if (!angles) {
    error = "--angles: no notation \"" + options.angles +
            "\" (quadrant, azimuth, dms, decimal, or two of them joined by a comma)";
    return std::nullopt;
  }
  request.notation.angles = *angles;
  const cogo::MethodRow* method = cogo::MethodNamed(options.method);
  if (!method) {
    error = "--method: no method \"" + options.method + "\" (" + MethodKeys() + ")";
    return std::nullopt;
  }
  request.close.method = method->method;
  if (!options.accept.empty()) {
    request.close.acceptRatio = cogo::AcceptRatioNamed(options.accept);
    if (request.close.acceptRatio == 0) {
      error = "--accept: \"" + options.accept + "\" is not a precision such as 1:5000";
      return std::nullopt;
    }
  }
  if (!options.pair.empty()) {
    std::size_t comma = options.pair.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == options.pair.size() ||
        options.pair.find(',', comma + 1) != std::string::npos) {
      error = "--pair: \"" + options.pair + "\" is not two station names such as 1,1 or A,E";
      return std::nullopt;
    }
    request.close.firstName = options.pair.substr(0, comma);
    request.close.lastName = options.pair.substr(comma + 1);
  }
  cogo::Sigmas& sigmas = request.close.sigmas;
  if (options.sigmaDistance) sigmas.distance = *options.sigmaDistance * request.notation.unit->feet;
  sigmas.ppm = options.sigmaPpm;
  sigmas.angle = options.sigmaAngle;
  if (!(sigmas.distance > 0) || !(sigmas.ppm >= 0) || !(sigmas.angle > 0) ||
      !std::isfinite(sigmas.distance + sigmas.ppm + sigmas.angle)) {
    error = "--sigma-distance and --sigma-angle must be above 0, --sigma-ppm 0 or more";
    return std::nullopt;
  }
  return request;
}

// The closure of each tract of a reading, in order; a tract described by reference only has
// none.
struct Closures {
  std::vector<std::optional<cogo::ClosureReport>> reports;
  bool accepted = true;  // every report's verdict
};

std::optional<Closures> CloseEach(const Options& options, const Request& request,
                                  deed::TractReading& reading, ToolStreams& streams, int& status) {
  geomag::DeclinationCalculator calculator(ShippedModelReader());
  Closures closures;
  std::string error;
  if (!GiveEachDeclination(options.declination, reading, calculator, "close", options.file,
                           options.choice.strict, streams, status))
    return std::nullopt;
  for (tract::Tract& tract : reading.tracts) {
    if (tract.calls.empty() || tract.centerLine) {  // by reference, or an open line
      closures.reports.emplace_back();
      continue;
    }
    auto report = cogo::CloseTract(tract, request.close, error);
    if (!report) {
      streams.err << "quorbel2 close: " << options.file << ": " << error << "\n";
      status = kToolBadInput;
      return std::nullopt;
    }
    closures.accepted = closures.accepted && report->accepted;
    closures.reports.push_back(std::move(report));
  }
  return closures;
}

int Run(const Options& options, ToolStreams& streams) {
  std::string error;
  auto request = Read(options, error);
  if (!request) {
    streams.err << "quorbel2 close: " << error << "\n";
    return kToolUsage;
  }
  int status = kToolDone;
  std::optional<deed::TractReading> reading =
      ReadChosenTracts("close", options.file, options.choice, streams, status);
  if (!reading) return status;
  std::optional<Closures> closures = CloseEach(options, *request, *reading, streams, status);
  if (!closures) return status;
  if (options.json)
    WriteClosuresJson(streams.out, *reading, closures->reports, request->notation);
  else
    WriteClosuresText(streams.out, *reading, closures->reports, request->notation);
  return closures->accepted ? kToolDone : kToolVerdictFails;
}

// The work of one thread of a bulk run: each tract of a file closed as Run closes one, its
// report as one JSON line.
FileWork CloseWork(const Options& options, const Request& request) {
  auto calculator = std::make_shared<geomag::DeclinationCalculator>(ShippedModelReader());
  return [&options, request, calculator](const std::string& file) {
    return EachTract(
        file, options.choice,
        [&](deed::TractReading& reading, std::size_t k, FileOutcome& outcome) {
          tract::Tract& tract = reading.tracts[k];
          if (tract.calls.empty()) {  // described by reference only
            outcome.lines += TractFailedLine(file, k, "no calls to close (a tract by reference)");
            return;
          }
          if (tract.centerLine) {
            outcome.lines += TractFailedLine(
                file, k, "no loop to close (the calls are a center line, not a boundary)");
            return;
          }
          std::string error;
          std::optional<cogo::ClosureReport> report;
          if (GiveDeclination(options.declination, tract, *calculator, error))
            report = cogo::CloseTract(tract, request.close, error);
          if (!report) {
            ++outcome.failed;
            outcome.lines += TractFailedLine(file, k, error);
            return;
          }
          if (!report->accepted) ++outcome.rejected;
          outcome.lines += TractLine(cogo::CompactClosureJson(tract, *report, request.notation), k,
                                     reading.tracts.size(), reading.warnings);
        });
  };
}

int RunFiles(Options options, ToolStreams& streams) {
  if (options.files.size() > 1 && !options.jsonl) {
    streams.err << "quorbel2 close: several files are closed with --jsonl, one line a tract\n";
    return kToolUsage;
  }
  if (!options.jsonl) {
    options.file = options.files.front();
    return Run(options, streams);
  }
  std::string error;
  auto request = Read(options, error);
  if (!request) {
    streams.err << "quorbel2 close: " << error << "\n";
    return kToolUsage;
  }
  return RunBulk(
      options.files, options.jobs, [&] { return CloseWork(options, *request); }, "close", streams);
}

}  // namespace

ToolAction AttachClose(CLI::App& command) {
  auto options = std::make_shared<Options>();
  command
      .add_option("FILE", options->files,
                  "survey files or deed descriptions (several with --jsonl)")
      ->required();
  command.add_option("--units", options->units,
                     "unit of lengths: " + tract::LengthUnitKeys() + " (ft)");
  command.add_option("--angles", options->angles,
                     "bearings: quadrant, azimuth, dms, decimal, or two joined by a comma");
  command.add_option("--accept", options->accept,
                     "the precision to accept, 1:5000: a verdict, status 1 when not met");
  command.add_option("--method", options->method, "adjustment: " + MethodKeys() + " (compass)");
  command.add_option("--pair", options->pair,
                     "A,B: the two stations that are the same place (the beginning and the end)");
  command.add_option("--sigma-distance", options->sigmaDistance,
                     "least squares: standard error of a distance, in --units (0.05 ft)");
  command.add_option("--sigma-ppm", options->sigmaPpm,
                     "least squares: and parts per million of the distance (100)");
  command.add_option("--sigma-angle", options->sigmaAngle,
                     "least squares: standard error of a bearing, seconds (20)");
  CLI::Option* json =
      command.add_flag("--json", options->json, "print the report as one JSON object");
  command
      .add_flag("--jsonl", options->jsonl,
                "every file's reports as JSON lines, one a tract, worked on by every core")
      ->excludes(json);
  command.add_option("--jobs", options->jobs, "with --jsonl: how many threads (every core)");
  AddDeclinationOptions(command, options->declination);
  AddTractChoice(command, options->choice);
  return [options](ToolStreams& streams) { return RunFiles(*options, streams); };
}

}  // namespace q2::tools
