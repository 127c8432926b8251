// The classic rules that close a loop by correcting its courses (see adjustment.h).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cogo/course.h"

namespace q2::cogo {

// The courses corrected by the compass (Bowditch) rule: each takes the part of the
// misclosure (the sum of the courses) that its length is of the total length, with the
// opposite sign. Courses of no length are not corrected.
std::vector<Course> CompassRule(const std::vector<Course>& courses);

// The transit rule: each course's latitude takes the part of the north misclosure that its
// absolute latitude is of the sum of them, its departure the same in the east.
std::vector<Course> TransitRule(const std::vector<Course>& courses);

// Crandall's rule: the bearings are held and the lengths alone take the misclosure, by least
// squares with weights inversely proportional to the lengths (a length correction v of a
// course of length l minimises the sum of v * v / l); the loop closes to rounding. Courses
// that all lie in one line take a misclosure along it. Empty, with the reason in `error`,
// when they all lie in one line and the misclosure crosses it, so that lengths alone cannot
// close the loop. A correction may shorten a course past nothing (see Adjust).
std::optional<std::vector<Course>> CrandallRule(const std::vector<Course>& courses,
                                                std::string& error);

}  // namespace q2::cogo
