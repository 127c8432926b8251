#include "cogo/rules.h"

#include <algorithm>
#include <cmath>

namespace q2::cogo {
namespace {

// Below this part of the greater weight the courses are taken as lying in one line.
constexpr double kOneLineWeight = 1e-12;
// The part of the loop's length that is rounding, not a misclosure across its line.
constexpr double kCrandallTolerance = 1e-12;

Course SumOf(const std::vector<Course>& courses) {
  Course sum;
  for (const Course& c : courses) {
    sum.north += c.north;
    sum.east += c.east;
  }
  return sum;
}

}  // namespace

std::vector<Course> CompassRule(const std::vector<Course>& courses) {
  Course error = SumOf(courses);
  double total = 0;
  for (const Course& c : courses) total += std::hypot(c.north, c.east);
  std::vector<Course> corrected = courses;
  if (total <= 0) return corrected;
  for (Course& c : corrected) {
    double share = std::hypot(c.north, c.east) / total;
    c.north -= error.north * share;
    c.east -= error.east * share;
  }
  return corrected;
}

std::vector<Course> TransitRule(const std::vector<Course>& courses) {
  Course error = SumOf(courses);
  double norths = 0;
  double easts = 0;
  for (const Course& c : courses) {
    norths += std::fabs(c.north);
    easts += std::fabs(c.east);
  }
  std::vector<Course> corrected = courses;
  for (Course& c : corrected) {
    if (norths > 0) c.north -= error.north * std::fabs(c.north) / norths;
    if (easts > 0) c.east -= error.east * std::fabs(c.east) / easts;
  }
  return corrected;
}

std::optional<std::vector<Course>> CrandallRule(const std::vector<Course>& courses,
                                                std::string& error) {
  // With v = k1 N + k2 E the correction of a course (N, E) of length l along itself, the
  // corrections minimise sum v * v / l, and the two closing conditions are the normal
  // equations  a k1 + b k2 = -misclosure north,  b k1 + c k2 = -misclosure east,  where
  // a = sum N^2 / l, b = sum N E / l, c = sum E^2 / l. They are solved in the eigenvectors of
  // that matrix: a direction of no weight (every course along one line) takes no correction,
  // and the misclosure must not lie across it.
  double a = 0, b = 0, c = 0, extent = 0;
  for (const Course& course : courses) {
    double length = std::hypot(course.north, course.east);
    extent += length;
    if (length <= 0) continue;
    a += course.north * course.north / length;
    b += course.north * course.east / length;
    c += course.east * course.east / length;
  }
  std::vector<Course> corrected = courses;
  Course misclosure = SumOf(corrected);
  if (misclosure.north == 0 && misclosure.east == 0) return corrected;
  // The eigenvalues big >= small of [[a, b], [b, c]], and the unit eigenvector (un, ue) of big.
  double mean = (a + c) / 2, spread = std::hypot((a - c) / 2, b);
  double big = mean + spread, small = mean - spread;
  double angle = std::atan2(2 * b, a - c) / 2;
  double un = std::cos(angle), ue = std::sin(angle);
  bool oneLine = !(small > kOneLineWeight * big);
  // The error left across the line, which no correction of lengths along it can take.
  double across = std::fabs(-misclosure.north * ue + misclosure.east * un);
  if (!(big > 0) || (oneLine && across > kCrandallTolerance * std::max(1.0, extent))) {
    error =
        "Crandall's rule cannot close a loop whose calls all lie in one line: holding "
        "the bearings, no change of their lengths takes up the misclosure across it";
    return std::nullopt;
  }
  // Solving again for what rounding leaves closes the loop to the last digits.
  for (int pass = 0; pass < 3 && (misclosure.north != 0 || misclosure.east != 0); ++pass) {
    double along = -(misclosure.north * un + misclosure.east * ue) / big;
    double side = oneLine ? 0 : (misclosure.north * ue - misclosure.east * un) / small;
    double k1 = along * un - side * ue;
    double k2 = along * ue + side * un;
    for (std::size_t i = 0; i < courses.size(); ++i) {
      double n = courses[i].north, e = courses[i].east;  // the weights stay those written
      double length = std::hypot(n, e);
      if (length <= 0) continue;
      corrected[i].north += (k1 * n * n + k2 * n * e) / length;
      corrected[i].east += (k1 * n * e + k2 * e * e) / length;
    }
    misclosure = SumOf(corrected);
  }
  return corrected;
}

}  // namespace q2::cogo
