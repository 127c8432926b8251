// Tracts for the coordinate-geometry tests, written as a deed would give them.
#pragma once
#include <string>
#include <vector>

#include "tract/tract.h"
#include "tract/tract_fixture.h"

namespace q2::cogo::testing {

// The azimuth of a quadrant bearing: Quadrant('S', 15, 30, 0, 'W') is 195.5.
inline double Quadrant(char ns, int degrees, int minutes, double seconds, char ew) {
  double angle = degrees + minutes / 60.0 + seconds / 3600.0;
  if (ns == 'N') return ew == 'E' ? angle : (angle == 0 ? 0 : 360.0 - angle);
  return ew == 'E' ? 180.0 - angle : 180.0 + angle;
}

using tract::test::Line;

// A tract from its beginning corner and its calls.
inline tract::Tract TractOf(std::string beginning, std::vector<tract::Call> calls) {
  tract::Tract tract;
  tract.beginning = std::move(beginning);
  tract.calls = std::move(calls);
  return tract;
}

// The five-sided traverse of the worked examples (misclosure 0.883 ft in 2466.05 ft):
//   A-B N 26°10' E 285.10, B-C S 75°25' E 610.45, C-D S 15°30' W 720.48,
//   D-E N 1°42' W 203.00, E-A N 53°06' W 647.02.
inline tract::Tract FiveSides() {
  return TractOf("A", {Line("A", "B", Quadrant('N', 26, 10, 0, 'E'), 285.10),
                       Line("B", "C", Quadrant('S', 75, 25, 0, 'E'), 610.45),
                       Line("C", "D", Quadrant('S', 15, 30, 0, 'W'), 720.48),
                       Line("D", "E", Quadrant('N', 1, 42, 0, 'W'), 203.00),
                       Line("E", "A", Quadrant('N', 53, 6, 0, 'W'), 647.02)});
}

// A to B, then a loop B C D E back to B that ends 0.4 ft north of B, with a side shot C to S
// off it, then a call from the loop's end on to F.
inline tract::Tract LoopWithBranches() {
  return TractOf("A", {Line("A", "B", 0, 100), Line("B", "C", 90, 100), Line("C", "S", 0, 30),
                       Line("C", "D", 180, 100), Line("D", "E", 270, 100), Line("E", "B", 0, 100.4),
                       Line("B", "F", 0, 5)});
}

}  // namespace q2::cogo::testing
