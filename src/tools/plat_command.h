// `quorbel2 plat FILE -o OUT.pdf|OUT.svg|OUT.png`: the tract of a survey file or a deed
// description drawn at a true scale (--scale 1in=100ft, 1:1200, or fit: the largest
// engineering scale that fits) on --paper letter, legal, tabloid, a4 or a3 in either
// --orientation, with bearings and distances as written or in --angles and --units, and a
// PNG at --dpi (300). The declination of --declination, --at and --date, or of the tract's
// own lines, turns the drawing to true north and is stated.
#pragma once
#include "tools/tool_command.h"

namespace q2::tools {

// Writes the plat and prints on `out` one line: "LOT.pdf: 1 in = 40 ft on letter portrait,
// 2 lines in the line table, 1 curve; declination 5°30' E (SOURCE)". Status kToolUsage for an
// option that cannot be read or a scale or paper on which the tract does not fit,
// kToolBadInput for an input that cannot be read or drawn (or a declination that cannot be
// found), kToolCannotWrite when the plat cannot be drawn or written (an earlier file of that
// name is left as it was); the reason on `err`.
ToolAction AttachPlat(CLI::App& command);

}  // namespace q2::tools
