#include "cogo/course.h"

namespace q2::cogo {

std::vector<Course> LoopCourses(const tract::Tract& tract, const std::vector<tract::Point>& points,
                                const Loop& loop) {
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  std::vector<Course> courses;
  courses.reserve(loop.calls.size());
  for (std::size_t call : loop.calls) {
    const tract::Point& from = points[starts[call]];
    const tract::Point& to = points[call + 1];
    courses.push_back({to.north - from.north, to.east - from.east});
  }
  return courses;
}

std::vector<tract::Point> CarryCourses(const tract::Tract& tract,
                                       const std::vector<tract::Point>& points, const Loop& loop,
                                       const std::vector<Course>& courses) {
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  // The course every point is reached by: as described, or as corrected on the loop.
  std::vector<Course> reach(points.size());
  for (std::size_t i = 1; i < points.size(); ++i)
    reach[i] = {points[i].north - points[starts[i - 1]].north,
                points[i].east - points[starts[i - 1]].east};
  for (std::size_t k = 0; k < loop.calls.size(); ++k) reach[loop.calls[k] + 1] = courses[k];
  std::vector<tract::Point> moved = points;
  for (std::size_t i = 1; i < moved.size(); ++i) {
    const tract::Point& from = moved[starts[i - 1]];
    moved[i].north = from.north + reach[i].north;
    moved[i].east = from.east + reach[i].east;
  }
  return moved;
}

}  // namespace q2::cogo
