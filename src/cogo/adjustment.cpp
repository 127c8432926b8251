#include "cogo/adjustment.h"

#include <array>
#include <cmath>
#include <string>

#include "cogo/course.h"
#include "cogo/least_squares.h"
#include "cogo/misclosure.h"
#include "cogo/rules.h"

namespace q2::cogo {
namespace {

constexpr std::array<MethodRow, 4> kMethods = {{
    {Method::kCompass, "compass", "the compass (Bowditch) rule"},
    {Method::kTransit, "transit", "the transit rule"},
    {Method::kCrandall, "crandall", "Crandall's rule"},
    {Method::kLeastSquares, "least-squares", "least squares"},
}};

// The least part of its length a course held in its bearing may keep.
constexpr double kKeptLength = 1e-6;

// The loop's courses corrected by `method`, and the unit weight error of least squares.
std::optional<LeastSquaresFit> Corrected(const std::vector<Course>& courses, Method method,
                                         const Sigmas& sigmas, std::string& error) {
  switch (method) {
    case Method::kCompass:
      return LeastSquaresFit{CompassRule(courses), 0};
    case Method::kTransit:
      return LeastSquaresFit{TransitRule(courses), 0};
    case Method::kCrandall: {
      auto corrected = CrandallRule(courses, error);
      if (!corrected) return std::nullopt;
      return LeastSquaresFit{*corrected, 0};
    }
    case Method::kLeastSquares:
      return LeastSquares(courses, sigmas, error);
  }
  return std::nullopt;
}

// False, with the reason in `error`, when a rule that holds the bearings has shortened a
// course of the loop to nothing or past it (a loop of two calls that are not opposite closes
// only so): the loop is then not closed by its lengths but collapsed.
bool KeepsItsSense(const std::vector<Course>& was, const std::vector<Course>& now, const Loop& loop,
                   std::string& error) {
  for (std::size_t k = 0; k < was.size(); ++k) {
    double length = std::hypot(was[k].north, was[k].east);
    if (!(length > 0)) continue;
    double kept = (now[k].north * was[k].north + now[k].east * was[k].east) / length;
    if (!(kept > kKeptLength * length)) {
      error = "Crandall's rule cannot close this loop: holding the bearings, call " +
              std::to_string(loop.calls[k] + 1) +
              " would have to shrink to nothing or turn back on itself";
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const MethodRow> Methods() {
  return kMethods;
}

const MethodRow* MethodNamed(std::string_view key) {
  for (const MethodRow& row : kMethods)
    if (key == row.key) return &row;
  return nullptr;
}

const MethodRow& MethodOf(Method method) {
  for (const MethodRow& row : kMethods)
    if (row.method == method) return row;
  return kMethods[0];
}

std::optional<Adjustment> Adjust(const tract::Tract& tract, const std::vector<tract::Point>& points,
                                 const Loop& loop, Method method, const Sigmas& sigmas,
                                 std::string& error) {
  std::vector<Course> courses = LoopCourses(tract, points, loop);
  auto fit = Corrected(courses, method, sigmas, error);
  if (!fit) return std::nullopt;
  if (method == Method::kCrandall && !KeepsItsSense(courses, fit->courses, loop, error))
    return std::nullopt;
  Adjustment adjustment;
  adjustment.method = method;
  adjustment.points = CarryCourses(tract, points, loop, fit->courses);
  adjustment.unitWeightError = fit->unitWeightError;
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    const tract::Point& from = adjustment.points[starts[i]];
    const tract::Point& to = adjustment.points[i + 1];
    double north = to.north - from.north, east = to.east - from.east;
    double distance = std::hypot(north, east);
    // A call of no length keeps the bearing it was written with.
    adjustment.azimuths.push_back(distance > 0 ? AzimuthOf(north, east)
                                               : tract::TrueAzimuth(tract, tract.calls[i]));
    adjustment.distances.push_back(distance);
  }
  return adjustment;
}

}  // namespace q2::cogo
