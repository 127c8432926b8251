// Reading the curves of deed calls: "along a curve to the right having a radius of 300.00 feet
// and an arc length of 150.00 feet, the chord of which bears S 30°00' W 148.44 feet".
#pragma once
#include <cstddef>
#include <optional>

#include "deed/bearing_reading.h"
#include "deed/description_text.h"
#include "deed/length_reading.h"
#include "tract/tract.h"

namespace q2::deed {

struct CurveRead {
  tract::Curve curve;  // radius, central angle, arc and chord, all computed and consistent
  std::optional<BearingRead> chordBearing;  // as written; nullopt for a tangent curve
  std::optional<LengthRead> chordLength;    // as written, or nullopt
  bool nonTangent = false;                  // written "non-tangent"
  std::size_t end = 0;                      // the token after the curve's data
};

// Reads the curve whose word "curve" is token `pos`. Its data follow in any order, with the
// small words of deeds between them (a, an, the, of, and, with, having, which, said, ","):
//   to the right | to the left | right | left
//   radius R                                   (a length)
//   arc R | arc length L | length L            (a length)
//   central angle D | delta D | Δ D            (an angle)
//   chord bears B | chord bearing B | chord B  (a direction, optionally followed by a length)
//   chord length C | chord distance C | chord C
// The radius and one of arc, central angle or chord length are needed (the arc is below the
// whole circle; a chord alone gives the shorter arc); when more are given they agree within
// 0.1 ft or 0.2 %. Returns nullopt when no curve data follow the word ("to a point of curve"),
// and nullopt with `refused` set when the data are incomplete, contradictory or wrongly
// written.
std::optional<CurveRead> ReadCurve(const Tokens& t, std::size_t pos, const LengthSettings& settings,
                                   const DirectionSettings& directions,
                                   std::optional<Refusal>& refused);

}  // namespace q2::deed
