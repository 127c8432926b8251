// `quorbel2 reduce FILE [--units U] [--angles A] [--csv | --json]`: the coordinates of every
// station of a survey file or a deed description, with the calls that reach them.
#pragma once
#include "tools/tool_command.h"

namespace q2::tools {

// Prints, on `out`, deed::ReductionText, ReductionCsv (--csv) or ReductionJson (--json) in
// the unit of --units (tract::LengthUnits() keys or their names; default ft) and the
// notation of --angles (tract::AngleNotationNamed; default quadrant). The tract's
// declination, when it has one, is applied to the coordinates and stated. Statuses:
// kToolUsage for an unknown unit or notation (or --csv with --json), kToolBadInput for a
// file that cannot be read (its refusal on `err`).
ToolAction AttachReduce(CLI::App& command);

}  // namespace q2::tools
