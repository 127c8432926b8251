// The area a loop encloses, with the circular segments of its curves.
#pragma once
#include <vector>

#include "cogo/loop.h"
#include "tract/tract.h"

namespace q2::cogo {

struct LoopArea {
  double polygon = 0;   // square feet, signed, positive when the loop runs clockwise: the
                        // coordinate (shoelace) area of the loop's stations, closed from the
                        // last back to the first
  double segments = 0;  // square feet, signed the same way: the circular segments between
                        // each curve's arc and chord, added for a curve that bends outward
  double total = 0;     // square feet, >= 0: |polygon + segments|
};

// The area of `loop` with its stations at `points` (Reduce() of `tract`, or an adjustment of
// it). The segments are those of the curves as described (radius and central angle), so an
// adjustment changes only the polygon.
LoopArea AreaOf(const tract::Tract& tract, const std::vector<tract::Point>& points,
                const Loop& loop);

// The area in square feet between a circular arc of `radius` feet and central angle `delta`
// degrees (0 < delta < 360) and its chord.
double SegmentArea(double radius, double delta);

}  // namespace q2::cogo
