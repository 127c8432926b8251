#include "cogo/rules.h"

#include <cmath>

namespace q2::cogo {
namespace {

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
  // With v = l (k1 cos a + k2 sin a) for each course, the two closing conditions give
  //   a k1 + b k2 = -misclosure north,  b k1 + c k2 = -misclosure east,
  // where a = sum N^2 / l, b = sum N E / l, c = sum E^2 / l over the courses.
  Course misclosure = SumOf(courses);
  double a = 0, b = 0, c = 0;
  for (const Course& course : courses) {
    double length = std::hypot(course.north, course.east);
    if (length <= 0) continue;
    a += course.north * course.north / length;
    b += course.north * course.east / length;
    c += course.east * course.east / length;
  }
  double determinant = a * c - b * b;
  std::vector<Course> corrected = courses;
  if (misclosure.north == 0 && misclosure.east == 0) return corrected;
  if (!(determinant > 1e-12 * (a + c) * (a + c))) {
    error = "Crandall's rule cannot close a loop whose calls all lie in one direction";
    return std::nullopt;
  }
  double k1 = (-misclosure.north * c + misclosure.east * b) / determinant;
  double k2 = (-misclosure.east * a + misclosure.north * b) / determinant;
  for (Course& course : corrected) {
    double length = std::hypot(course.north, course.east);
    if (length <= 0) continue;
    double n = course.north, e = course.east;
    course.north += (k1 * n * n + k2 * n * e) / length;
    course.east += (k1 * n * e + k2 * e * e) / length;
  }
  return corrected;
}

}  // namespace q2::cogo
