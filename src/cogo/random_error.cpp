#include "cogo/random_error.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace q2::cogo {

MisclosureSpread SpreadOf(const tract::Tract& tract, const Loop& loop, const Sigmas& sigmas) {
  MisclosureSpread spread;
  const double radiansPerSecond = std::numbers::pi / (180.0 * 3600.0);
  for (std::size_t index : loop.calls) {
    const tract::Call& call = tract.calls[index];
    if (call.computed) continue;
    double along = sigmas.distance + sigmas.ppm * 1e-6 * call.distance;
    double across = call.distance * sigmas.angle * radiansPerSecond;
    double radians = tract::TrueAzimuth(tract, call) * std::numbers::pi / 180.0;
    double c = std::cos(radians), s = std::sin(radians);
    double va = along * along, vc = across * across;
    spread.northNorth += va * c * c + vc * s * s;
    spread.northEast += (va - vc) * c * s;
    spread.eastEast += va * s * s + vc * c * c;
  }
  return spread;
}

double ExpectedLength(const MisclosureSpread& spread) {
  return std::sqrt(spread.northNorth + spread.eastEast);
}

double Statistic(const MisclosureSpread& spread, double north, double east) {
  if (north == 0 && east == 0) return 0;
  double determinant = spread.northNorth * spread.eastEast - spread.northEast * spread.northEast;
  if (!(determinant > 0)) return std::numeric_limits<double>::infinity();
  return (spread.eastEast * north * north - 2 * spread.northEast * north * east +
          spread.northNorth * east * east) /
         determinant;
}

}  // namespace q2::cogo
