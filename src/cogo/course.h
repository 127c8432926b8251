// The courses of a loop as north and east components, which the adjustment rules correct.
#pragma once
#include <vector>

#include "cogo/loop.h"
#include "tract/tract.h"

namespace q2::cogo {

struct Course {
  double north = 0;  // feet: the call's latitude (end minus start)
  double east = 0;   // feet: its departure
};

// The courses of `loop`'s calls, in travel order, as `points` (Reduce()) has them.
std::vector<Course> LoopCourses(const tract::Tract& tract, const std::vector<tract::Point>& points,
                                const Loop& loop);

// `points` with the loop's stations moved so that its calls have the `courses` given, in
// travel order, from the loop's first station; every other point is carried: it keeps the
// course of the call that ends at it, from wherever that call's start has moved to.
std::vector<tract::Point> CarryCourses(const tract::Tract& tract,
                                       const std::vector<tract::Point>& points, const Loop& loop,
                                       const std::vector<Course>& courses);

}  // namespace q2::cogo
