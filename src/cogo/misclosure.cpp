#include "cogo/misclosure.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace q2::cogo {

double BoundaryLength(const tract::Call& call) {
  return call.curve ? call.curve->arc : call.distance;
}

double AzimuthOf(double north, double east) {
  if (north == 0 && east == 0) return 0;
  double azimuth = std::atan2(east, north) * 180.0 / std::numbers::pi;
  if (azimuth < 0) azimuth += 360.0;
  return azimuth >= 360.0 ? 0.0 : azimuth;
}

Misclosure MeasureMisclosure(const tract::Tract& tract, const std::vector<tract::Point>& points,
                             const Loop& loop) {
  Misclosure result;
  result.north = points[loop.last].north - points[loop.first].north;
  result.east = points[loop.last].east - points[loop.first].east;
  result.length = std::hypot(result.north, result.east);
  if (result.length < kExactClosure) result.length = 0;
  result.azimuth = result.length > 0 ? AzimuthOf(result.north, result.east) : 0;
  for (std::size_t call : loop.calls)
    if (!tract.calls[call].computed) result.perimeter += BoundaryLength(tract.calls[call]);
  result.ratio = result.length > 0 ? result.perimeter / result.length
                                   : std::numeric_limits<double>::infinity();
  result.percent = result.perimeter > 0 ? 100.0 * result.length / result.perimeter : 0;
  return result;
}

}  // namespace q2::cogo
