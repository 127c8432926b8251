#include "export/curve_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace q2::exports {

namespace {

// Chords needed over `delta` radians at `radius` feet to keep within kArcTolerance, at most
// `most`.
int ChordsFor(double delta, double radius, int most) {
  double cosine = 1.0 - kArcTolerance / radius;
  if (cosine <= -1.0) return 1;
  double widest = 2.0 * std::acos(cosine);  // the central angle of the longest chord allowed
  double chords = std::ceil(delta / widest);
  most = std::max(1, most);
  return chords >= most ? most : std::max(1, static_cast<int>(chords));
}

}  // namespace

std::vector<PlanePoint> CurvePath(PlanePoint start, PlanePoint end, const tract::Curve& curve,
                                  int mostChords) {
  double north = end.north - start.north;
  double east = end.east - start.east;
  double chord = std::hypot(north, east);
  double delta = curve.delta * std::numbers::pi / 180.0;
  double halfSine = std::sin(delta / 2.0);
  if (!(delta > 0.0 && delta < 2.0 * std::numbers::pi) || chord == 0.0 || halfSine < 1e-12)
    return {start, end};
  double radius = chord / (2.0 * halfSine);
  double chordAzimuth = std::atan2(east, north);
  double turn = curve.right ? 1.0 : -1.0;  // a right curve heads left of its chord at first
  int chords = ChordsFor(delta, radius, mostChords);
  std::vector<PlanePoint> path;
  path.reserve(static_cast<std::size_t>(chords) + 1);
  path.push_back(start);
  for (int k = 1; k < chords; ++k) {
    double theta = delta * k / chords;  // the arc's central angle from start to this point
    double azimuth = chordAzimuth - turn * (delta - theta) / 2.0;
    double length = 2.0 * radius * std::sin(theta / 2.0);
    path.push_back(
        {start.north + length * std::cos(azimuth), start.east + length * std::sin(azimuth)});
  }
  path.push_back(end);
  return path;
}

}  // namespace q2::exports
