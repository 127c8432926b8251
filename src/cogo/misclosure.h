// How far a loop fails to close, and the precision that makes of it.
#pragma once
#include "cogo/loop.h"
#include "tract/tract.h"

namespace q2::cogo {

// A misclosure shorter than this (feet) is taken as none: what is left is rounding.
inline constexpr double kExactClosure = 1e-6;

struct Misclosure {
  double north = 0;      // feet: the last station's north coordinate minus the first's
  double east = 0;       // feet: the same for east
  double length = 0;     // feet: the length of that vector, 0 below kExactClosure
  double azimuth = 0;    // degrees of the vector from the first station to the last, 0..360
                         // (0 when length is 0); in the tract's true frame
  double perimeter = 0;  // feet: the loop's measured calls along the boundary (the arcs of
                         // curves); an unmeasured (computed) call counts in no precision
  double ratio = 0;      // perimeter / length, the N of a precision 1:N; infinity when the
                         // loop closes exactly
  double percent = 0;    // 100 length / perimeter; 0 when the perimeter is 0
};

// The misclosure of `loop` in `points` (Reduce() of `tract`).
Misclosure MeasureMisclosure(const tract::Tract& tract, const std::vector<tract::Point>& points,
                             const Loop& loop);

// The length of a call along the boundary: its arc for a curve, its distance otherwise (feet).
double BoundaryLength(const tract::Call& call);

// The azimuth in degrees, 0 <= a < 360, of a vector `north`, `east` (feet); 0 for a null one.
double AzimuthOf(double north, double east);

}  // namespace q2::cogo
