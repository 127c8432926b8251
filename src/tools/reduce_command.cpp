// quorbel2 reduce FILE [--units U] [--angles A] [--csv | --json] [--declination D | --at
// LAT,LON --date DATE]: the coordinates of every station of a survey file or a deed
// description, with the calls that reach them.
#include "tools/reduce_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <sstream>
#include <string>

#include "cogo/bearing_north.h"
#include "deed/length_reading.h"
#include "deed/reduction_report.h"
#include "geomag/declination.h"
#include "tools/bulk_run.h"
#include "tools/declination_source.h"
#include "tools/tool_command.h"
#include "tools/tract_choice.h"

namespace q2::tools {
namespace {

struct ReduceOptions {
  std::string input;
  std::string units = "ft";
  std::string angles = "quadrant";
  bool csv = false;
  bool json = false;
  DeclinationInputs declination;
  TractChoice choice;
  std::vector<std::string> files;  // as given; `input` is the one of a single run
  bool jsonl = false;
  unsigned jobs = 0;
};

int RunReduce(const ReduceOptions& o, ToolStreams& s) {
  deed::ReductionStyle style;
  style.unit = deed::LengthUnitWritten(o.units, deed::LengthSettings{});
  if (!style.unit) {
    s.err << "quorbel2 reduce: --units " << o.units << " is no unit (" << tract::LengthUnitKeys()
          << ")\n";
    return kToolUsage;
  }
  std::optional<tract::AngleNotation> angles = tract::AngleNotationNamed(o.angles);
  if (!angles) {
    s.err << "quorbel2 reduce: --angles " << o.angles
          << " is no notation (quadrant, azimuth, dms, decimal, or two joined by a comma)\n";
    return kToolUsage;
  }
  style.angles = *angles;
  int status = kToolDone;
  std::optional<deed::TractReading> reading =
      ReadChosenTracts("reduce", o.input, o.choice, s, status);
  if (!reading) return status;
  geomag::DeclinationCalculator calculator(ShippedModelReader());
  if (!GiveEachDeclination(o.declination, *reading, calculator, "reduce", o.input, o.choice.strict,
                           s, status))
    return status;
  style.north = cogo::NorthLine(reading->tracts.front());
  if (o.json)
    deed::WriteReductionJson(s.out, *reading, style);
  else if (o.csv)
    deed::WriteReductionCsv(s.out, *reading, style);
  else
    deed::WriteReductionText(s.out, *reading, style);
  return kToolDone;
}

// The work of one thread of a bulk run: each tract of a file reduced as --json gives it, on
// one line.
FileWork ReduceWork(const ReduceOptions& o, const deed::ReductionStyle& style) {
  auto calculator = std::make_shared<geomag::DeclinationCalculator>(ShippedModelReader());
  return [&o, style, calculator](const std::string& file) {
    return EachTract(
        file, o.choice, [&](deed::TractReading& reading, std::size_t k, FileOutcome& outcome) {
          std::string error;
          if (!GiveDeclination(o.declination, reading.tracts[k], *calculator, error)) {
            ++outcome.failed;
            outcome.lines += TractFailedLine(file, k, error);
            return;
          }
          deed::TractReading one{{reading.tracts[k]}, reading.warnings, {}};
          std::ostringstream json;
          deed::WriteReductionJson(json, one, style);
          outcome.lines += TractLine(json.str(), k, reading.tracts.size(), reading.warnings);
        });
  };
}

int RunFiles(ReduceOptions o, ToolStreams& s) {
  if (o.files.size() > 1 && !o.jsonl) {
    s.err << "quorbel2 reduce: several files are reduced with --jsonl, one line a tract\n";
    return kToolUsage;
  }
  o.input = o.files.front();
  if (!o.jsonl) return RunReduce(o, s);
  deed::ReductionStyle style;
  style.unit = deed::LengthUnitWritten(o.units, deed::LengthSettings{});
  std::optional<tract::AngleNotation> angles = tract::AngleNotationNamed(o.angles);
  if (!style.unit || !angles) return RunReduce(o, s);  // which refuses the option
  style.angles = *angles;
  return RunBulk(
      o.files, o.jobs, [&] { return ReduceWork(o, style); }, "reduce", s);
}

}  // namespace

ToolAction AttachReduce(CLI::App& command) {
  auto options = std::make_shared<ReduceOptions>();
  command
      .add_option("FILE", options->files,
                  "survey files or deed descriptions (several with --jsonl)")
      ->required();
  command
      .add_option("--units", options->units,
                  "unit of coordinates and distances: " + tract::LengthUnitKeys())
      ->capture_default_str();
  command
      .add_option("--angles", options->angles,
                  "bearings: quadrant, azimuth, dms, decimal, or two joined by a comma")
      ->capture_default_str();
  CLI::Option* csv = command.add_flag("--csv", options->csv, "CSV instead of the text table");
  CLI::Option* json =
      command.add_flag("--json", options->json, "JSON instead of the text table")->excludes(csv);
  command
      .add_flag("--jsonl", options->jsonl,
                "every file's tracts as JSON lines, one a tract, worked on by every core")
      ->excludes(csv)
      ->excludes(json);
  command.add_option("--jobs", options->jobs, "with --jsonl: how many threads (every core)");
  AddDeclinationOptions(command, options->declination);
  AddTractChoice(command, options->choice);
  return [options](ToolStreams& streams) { return RunFiles(*options, streams); };
}

}  // namespace q2::tools
