// `quorbel2 close FILE`: the closure report of a survey file or a deed description.
#pragma once
#include "tools/tool_command.h"

namespace q2::tools {

// Options: --units UNIT (the length-unit table's keys, default ft), --angles NOTATION
// (default quadrant), --accept 1:N (a verdict), --method compass|transit|crandall|
// least-squares (default compass), --pair A,B (the two stations that are the same place;
// default the beginning corner and the end of the last call), --sigma-distance LENGTH (in
// --units, default 0.05 ft), --sigma-ppm N (default 100), --sigma-angle SECONDS (default
// 20), --json, and the declination options (declination_source.h).
// Prints the report (closure_text.h, or closure_json.h with --json) on `out`. Status
// kToolDone, or kToolVerdictFails when --accept is given and the precision falls short of
// it; kToolUsage for an option value that cannot be read; kToolBadInput for a file that
// cannot be read or understood, a declination that cannot be had, or a pair of stations
// that is not a loop; the reason on `err`.
ToolAction AttachClose(CLI::App& command);

}  // namespace q2::tools
