// quorbel2 reduce FILE [--units U] [--angles A] [--csv | --json] [--declination D | --at
// LAT,LON --date DATE]: the coordinates of every station of a survey file or a deed
// description, with the calls that reach them.
#include "tools/reduce_command.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "deed/length_reading.h"
#include "deed/reduction_report.h"
#include "geomag/declination.h"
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
  std::string error;
  for (tract::Tract& tract : reading->tracts) {
    if (!GiveDeclination(o.declination, tract, calculator, error)) {
      s.err << "quorbel2 reduce: " << o.input << ": " << error << "\n";
      return kToolBadInput;
    }
  }
  if (o.json)
    deed::WriteReductionJson(s.out, *reading, style);
  else if (o.csv)
    s.out << deed::ReductionCsv(*reading, style);
  else
    s.out << deed::ReductionText(*reading, style);
  return kToolDone;
}

}  // namespace

ToolAction AttachReduce(CLI::App& command) {
  auto options = std::make_shared<ReduceOptions>();
  command.add_option("FILE", options->input, "a survey file or a deed description")->required();
  command
      .add_option("--units", options->units,
                  "unit of coordinates and distances: " + tract::LengthUnitKeys())
      ->capture_default_str();
  command
      .add_option("--angles", options->angles,
                  "bearings: quadrant, azimuth, dms, decimal, or two joined by a comma")
      ->capture_default_str();
  CLI::Option* csv = command.add_flag("--csv", options->csv, "CSV instead of the text table");
  command.add_flag("--json", options->json, "JSON instead of the text table")->excludes(csv);
  AddDeclinationOptions(command, options->declination);
  AddTractChoice(command, options->choice);
  return [options](ToolStreams& streams) { return RunReduce(*options, streams); };
}

}  // namespace q2::tools
