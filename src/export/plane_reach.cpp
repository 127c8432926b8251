#include "export/plane_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace q2::exports {
namespace {

constexpr double kMeanRadiusFeet = 6'371'008.8 / 0.3048;
constexpr double kFeetPerKilometre = 1000 / 0.3048;

double FromCorner(PlanePoint p) {
  return std::hypot(p.north, p.east);
}

// `value` with `decimals` decimals and a comma between thousands.
std::string Grouped(double value, int decimals) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
  std::string text = digits;
  std::size_t point = text.find('.');
  for (std::size_t at = point == std::string::npos ? text.size() : point; at > 3; at -= 3)
    text.insert(at - 3, ",");
  return text;
}

}  // namespace

double FarthestFromCorner(const Features& features) {
  double farthest = 0;
  for (const StationFeature& s : features.stations) farthest = std::max(farthest, FromCorner(s.at));
  for (const CallFeature& c : features.calls)
    for (PlanePoint p : c.path) farthest = std::max(farthest, FromCorner(p));
  for (const TractFeature& t : features.tracts)
    for (PlanePoint p : t.ring) farthest = std::max(farthest, FromCorner(p));
  return farthest;
}

PlaneReach ReachOnTheEarth(const Features& features) {
  const double farthest = FarthestFromCorner(features);
  const std::string reach = "the tract reaches " +
                            Grouped(farthest / kFeetPerKilometre, farthest < 1e7 ? 1 : 0) +
                            " km from its beginning corner";
  PlaneReach answer;
  if (!(farthest < kFarSideFeet)) {
    answer.refusal = reach + ", past the far side of the earth (" +
                     Grouped(kFarSideFeet / kFeetPerKilometre, 0) +
                     " km): a plane about one corner cannot place it on the earth";
    return answer;
  }
  const double c = farthest / kMeanRadiusFeet;
  const double stretch = c > 0 ? c / std::sin(c) - 1 : 0;
  if (stretch > kStretchWarned)
    answer.warning = reach +
                     ": laid on the earth about that corner, its distances and bearings from the "
                     "corner are kept, but lengths across it are stretched by up to " +
                     (stretch < 0.01 ? "1 part in " + Grouped(std::floor(1 / stretch), 0)
                                     : Grouped(stretch * 100, 0) + " %");
  return answer;
}

}  // namespace q2::exports
