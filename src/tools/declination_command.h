// `quorbel2 declination --at LAT,LON --date DATE [--json]`: the magnetic declination at a
// place and date, its annual change and the model that gave it.
#pragma once
#include "tools/tool_command.h"

namespace q2::tools {

// Prints, on `out`, either lines
//   Declination 12°36' W (-12.6012°) at 40.500000 N, 75.250000 W on 1852-03-03
//   Annual change 2.9' E per year
//   Model gufm1 (1590.0 to 1990.0)
// with "Extrapolated 1.5 years past the end of IGRF-13 (2025.0) by its secular variation"
// after a date past a model's span, or with --json one object of the same values. Status
// kToolUsage for a place or date that cannot be read, kToolBadInput for one the models
// refuse or a model file that cannot be read; the reason on `err`.
ToolAction AttachDeclination(CLI::App& command);

}  // namespace q2::tools
