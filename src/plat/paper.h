// Paper sizes and scales of a plat: the sheets it is printed on and the ratio of ground to
// paper. Paper is measured in points (1/72 inch); ground in the program's feet.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace q2::plat {

inline constexpr double kPointsPerInch = 72.0;

// A sheet of paper: one row of the table below. Sizes are those of the sheet held upright.
struct Paper {
  const char* key;  // what `--paper` takes: "letter", "a4", ...
  double width;     // points, portrait
  double height;    // points, portrait; >= width
};

// Letter (8.5 x 11 in), legal (8.5 x 14 in), tabloid (11 x 17 in), A4 (210 x 297 mm) and A3
// (297 x 420 mm).
std::span<const Paper> Papers();

// The row whose key is `key` (case-insensitive); nullptr when there is none.
const Paper* PaperNamed(std::string_view key);

// A scale: how many ground feet one inch of paper shows, and how the plat states it.
struct PlatScale {
  double feetPerInch = 0;  // > 0
  std::string text;        // "1 in = 100 ft", "1:1200", "1 cm = 5 m"
};

// Reads a `--scale` value: "1in=100ft" (also `1"=100'`, "1 in = 30 m", "2 cm = 5 m", "1mm=1m";
// the ground side takes any key of the length-unit table) or a ratio "1:1200" (ground and
// paper in the same unit). Blanks around the parts are allowed. Empty on anything else, on a
// zero or negative number, and on "fit" (which the caller takes as the standard scale that
// fits).
std::optional<PlatScale> PlatScaleNamed(std::string_view text);

// The engineering scale 1 in = `feetPerInch` ft, with its text "1 in = 40 ft".
PlatScale EngineeringScale(double feetPerInch);

// The largest standard engineering scale (1 in = 1, 2, 3, 4, 5 or 6 ft times a power of ten:
// ... 10, 20, 30, 40, 50, 60, 100, 200 ...) at which `groundFeet` fits in `paperInches`, that
// is the smallest feet per inch of that series that is >= groundFeet / paperInches. 1 in =
// 1 ft when the ground length is 0. Both lengths finite, `paperInches` > 0.
PlatScale FittingEngineeringScale(double groundFeet, double paperInches);

}  // namespace q2::plat
