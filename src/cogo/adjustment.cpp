#include "cogo/adjustment.h"

#include <array>
#include <cmath>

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
  auto fit = Corrected(LoopCourses(tract, points, loop), method, sigmas, error);
  if (!fit) return std::nullopt;
  Adjustment adjustment;
  adjustment.method = method;
  adjustment.points = CarryCourses(tract, points, loop, fit->courses);
  adjustment.unitWeightError = fit->unitWeightError;
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  double declination = tract.declination ? tract.declination->east : 0.0;
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    const tract::Point& from = adjustment.points[starts[i]];
    const tract::Point& to = adjustment.points[i + 1];
    double north = to.north - from.north, east = to.east - from.east;
    double distance = std::hypot(north, east);
    // A call of no length keeps the bearing it was written with.
    double azimuth = distance > 0 ? AzimuthOf(north, east) - declination : tract.calls[i].azimuth;
    azimuth = std::fmod(azimuth, 360.0);
    adjustment.azimuths.push_back(azimuth < 0 ? azimuth + 360.0 : azimuth);
    adjustment.distances.push_back(distance);
  }
  return adjustment;
}

}  // namespace q2::cogo
