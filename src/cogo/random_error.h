// The misclosure that the random errors of measurement give a loop, and how far a misclosure
// stands outside it: the test that tells a blunder from the error of careful work.
#pragma once
#include "cogo/adjustment.h"
#include "cogo/loop.h"
#include "tract/tract.h"

namespace q2::cogo {

// The statistic below which a misclosure is what random error gives: the chi-square value of
// two degrees of freedom that random error exceeds once in a hundred loops.
inline constexpr double kRandomErrorLimit = 9.2103;

// The covariance of a loop's misclosure (square feet), north and east.
struct MisclosureSpread {
  double northNorth = 0;
  double northEast = 0;
  double eastEast = 0;
};

// The covariance that the measured calls of `loop` give its misclosure when each distance has
// the standard error sigmas.distance + sigmas.ppm of its length and each bearing
// sigmas.angle (seconds, so the far end moves that many seconds of its length across the
// line). A computed call adds nothing.
MisclosureSpread SpreadOf(const tract::Tract& tract, const Loop& loop, const Sigmas& sigmas);

// The length of misclosure random error gives on average (feet): the root of the sum of the
// variances.
double ExpectedLength(const MisclosureSpread& spread);

// The misclosure `north`, `east` (feet) measured against the spread: its squared Mahalanobis
// length, which random error keeps below kRandomErrorLimit ninety-nine times in a hundred.
// 0 for a null misclosure; infinity for one when the spread is null.
double Statistic(const MisclosureSpread& spread, double north, double east);

}  // namespace q2::cogo
