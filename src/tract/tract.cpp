#include "tract/tract.h"

#include <cmath>
#include <numbers>

namespace q2::tract {

double TrueAzimuth(const Tract& tract, const Call& call) {
  double azimuth = call.azimuth + (tract.declination ? tract.declination->east : 0.0);
  azimuth = std::fmod(azimuth, 360.0);
  if (azimuth < 0) azimuth += 360.0;
  return azimuth;
}

namespace {

// Index in `points` of the latest point named `name`, or the last point when none is.
std::size_t StartOf(const std::vector<Point>& points, const std::string& name) {
  for (std::size_t i = points.size(); i-- > 0;)
    if (points[i].name == name) return i;
  return points.size() - 1;
}

}  // namespace

std::vector<Point> Reduce(const Tract& tract) {
  std::vector<Point> points;
  points.reserve(tract.calls.size() + 1);
  points.push_back({tract.beginning, 0, 0});
  for (const Call& call : tract.calls) {
    const Point& start = points[StartOf(points, call.from)];
    double radians = TrueAzimuth(tract, call) * std::numbers::pi / 180.0;
    points.push_back({call.to, start.north + call.distance * std::cos(radians),
                      start.east + call.distance * std::sin(radians)});
  }
  return points;
}

}  // namespace q2::tract
