// A least-squares adjustment of a loop of calls.
//
// The model: every call of the loop observes the distance and the azimuth of the line from
// its start to its end, independently (the bearings of a compass or of a deed are read line by
// line, not as angles between lines). A distance d has the standard error
// sigmas.distance + sigmas.ppm * 1e-6 * d feet, an azimuth sigmas.angle seconds; a call
// shorter than kExactClosure observes instead that its end is on its start, north and east,
// each with the standard error sigmas.distance. The unknowns are the north and east
// coordinates of the loop's stations between the first and the last, which is the first
// (held where it is). The observations are weighted by 1 / sigma^2 and the sum of the
// weighted squares of their residuals is made least by Gauss-Newton iteration from the
// described coordinates.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cogo/adjustment.h"
#include "cogo/course.h"

namespace q2::cogo {

struct LeastSquaresFit {
  std::vector<Course> courses;  // the loop's courses after the adjustment, in travel order
  double unitWeightError = 0;   // sqrt(sum of weighted squared residuals / redundancy)
};

// Adjusts the loop whose courses are `courses` (described, in travel order). Empty, with a
// one-line reason in `error`, when a sigma is not finite and above 0 (ppm may be 0), when the
// normal equations are singular, or when the iteration does not settle.
std::optional<LeastSquaresFit> LeastSquares(const std::vector<Course>& courses,
                                            const Sigmas& sigmas, std::string& error);

}  // namespace q2::cogo
