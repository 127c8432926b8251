// The slips of a bearing and of a distance as written, for the blunder search (blunder.h).
#pragma once
#include <string_view>
#include <vector>

#include "cogo/blunder.h"

namespace q2::cogo {

// A call's azimuth or distance as it would be without one slip.
struct Variant {
  SlipKind kind;
  double value;  // degrees of azimuth, 0..360, or feet
};

// The azimuths an `azimuth` (degrees, 0..360, as written) would have without each slip of
// its quadrant bearing: digits of degrees, minutes or seconds transposed (a one-digit minute
// or second as its two digits, 05 for 50), a one-digit degree for its tens (5° for 50°),
// minutes and seconds swapped, N for S, E for W, reversed. Slips that give the same bearing or no
// bearing (60 minutes, more than 90 degrees) are left out.
std::vector<Variant> BearingVariants(double azimuth);

// The distances a `feet` long call written as `text` ("12 chains 50 links", "235.40 ft", or
// empty for feet with two decimals) would have without each slip of its distance: neighbouring
// digits transposed within the whole or the decimal part, chains or rods taken as feet and
// the reverse, a tape or chain length dropped or added. Lengths of 0 or less are left out.
std::vector<Variant> DistanceVariants(double feet, std::string_view text);

}  // namespace q2::cogo
