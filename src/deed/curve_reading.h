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

// Reads the curve whose word "curve" is token `pos`. Its data follow in any order, in
// parentheses or lists, with the small words of deeds between them (a, an, the, of, and,
// with, having, which, said, ",", "(", ")"):
//   to the right | to the left | right | left | to R | to L
//   radius R | R = R                                  (a length; "=" or ":" after any word)
//   arc R | arc length L | length L | L = L           (a length)
//   central angle D | delta D | Δ D | Δ = D | D = D   (an angle)
//   chord bears B | chord bearing B | chord B | CB = B (a direction, maybe with a length)
//   chord length C | chord distance C | long chord C | CH = C | C = C | LC = C
//   tangent T = T                                      (a length, checked against the rest)
//   "ALONG A CURVE TO R (CHORD BEARS: N 3 DEG 28' 29" E 103.44 FT, RADIUS = 250 FT)"
// The radius and one of central angle, chord length or arc are needed, taken in that order
// (the arc is below the whole circle; a chord gives the shorter arc unless the arc written is
// the longer); when more are given they agree within 0.1 ft or 0.2 %. A curve whose side is
// not written takes the side of the nearest "curve" before it that states one ("to the
// beginning of a curve to the left; thence along said curve, radius ..."). Returns nullopt
// when no curve data follow the word ("to the beginning of a curve to the left", "a point of
// curve": words, not a call), and nullopt with `refused` set when the data are incomplete,
// contradictory or wrongly written.
std::optional<CurveRead> ReadCurve(const Tokens& t, std::size_t pos, const LengthSettings& settings,
                                   const DirectionSettings& directions,
                                   std::optional<Refusal>& refused);

}  // namespace q2::deed
