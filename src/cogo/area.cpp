#include "cogo/area.h"

#include <cmath>
#include <numbers>

namespace q2::cogo {

double SegmentArea(double radius, double delta) {
  double radians = delta * std::numbers::pi / 180.0;
  return radius * radius * (radians - std::sin(radians)) / 2.0;
}

LoopArea AreaOf(const tract::Tract& tract, const std::vector<tract::Point>& points,
                const Loop& loop) {
  std::vector<tract::Point> chain = LoopPoints(points, loop);
  // Coordinates from the first station keep the products small, and the sum exact for
  // a loop of round figures.
  const tract::Point origin = chain.front();
  double twice = 0;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const tract::Point& a = chain[i];
    const tract::Point& b = chain[(i + 1) % chain.size()];
    twice += (a.north - origin.north + b.north - origin.north) * (b.east - a.east);
  }
  LoopArea area;
  area.polygon = twice / 2.0;
  for (std::size_t call : loop.calls) {
    const auto& curve = tract.calls[call].curve;
    if (!curve) continue;
    double segment = SegmentArea(curve->radius, curve->delta);
    area.segments += curve->right ? segment : -segment;
  }
  area.total = std::fabs(area.polygon + area.segments);
  return area;
}

}  // namespace q2::cogo
