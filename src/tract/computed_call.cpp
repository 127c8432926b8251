#include "tract/computed_call.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace q2::tract {

bool CloseComputedCall(Tract& tract, std::string& error) {
  std::vector<std::size_t> computed;
  for (std::size_t i = 0; i < tract.calls.size(); ++i)
    if (tract.calls[i].computed) computed.push_back(i);
  if (computed.empty()) return true;
  if (computed.size() > 1) {
    error = "calls " + std::to_string(computed[0] + 1) + " and " + std::to_string(computed[1] + 1) +
            " are both unmeasured: only one side can be computed";
    return false;
  }
  Tract without = tract;
  Call& side = without.calls[computed[0]];
  side.distance = 0;
  side.curve.reset();
  std::vector<std::size_t> starts = CallStarts(without);
  bool onTheWay = false;
  for (std::size_t point = without.calls.size(); point > 0; point = starts[point - 1])
    onTheWay = onTheWay || point - 1 == computed[0];
  if (!onTheWay) {
    error = "call " + std::to_string(computed[0] + 1) +
            " is unmeasured but does not lead back to the beginning corner, so it cannot be "
            "computed";
    return false;
  }
  std::vector<Point> points = Reduce(without);
  double north = points.front().north - points.back().north;
  double east = points.front().east - points.back().east;
  side.distance = std::hypot(north, east);
  double azimuth = side.distance > 0 ? std::atan2(east, north) * 180.0 / std::numbers::pi : 0;
  azimuth -= tract.declination ? tract.declination->east : 0.0;
  azimuth = std::fmod(azimuth, 360.0);
  side.azimuth = azimuth < 0 ? azimuth + 360.0 : (azimuth >= 360.0 ? 0.0 : azimuth);
  tract = std::move(without);
  return true;
}

}  // namespace q2::tract
