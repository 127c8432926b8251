#include "plat/traverse_marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plat/label_space.h"

namespace q2::plat {
namespace {

// Two marks of one name closer than this (points) are one station.
constexpr double kSamePlace = 0.5;

Arc CurveArc(Spot from, Spot to, const tract::Curve& curve, double pointsPerFoot) {
  double dx = to.x - from.x, dy = to.y - from.y;
  double chord = std::hypot(dx, dy);
  double half = chord / 2;
  double radius = curve.radius * pointsPerFoot;
  if (!(radius > half) || !std::isfinite(radius)) radius = half;  // also for a damaged radius
  // From the chord's middle to the centre, on the right of the chord (as the paper is seen)
  // for a curve to the right, unless the curve is more than a half circle.
  double offset = std::sqrt(std::max(0.0, radius * radius - half * half));
  if (curve.delta > 180) offset = -offset;
  if (!curve.right) offset = -offset;
  Spot centre{(from.x + to.x) / 2 - dy / chord * offset, (from.y + to.y) / 2 + dx / chord * offset};
  return Arc{centre,
             radius,
             std::atan2(from.y - centre.y, from.x - centre.x),
             std::atan2(to.y - centre.y, to.x - centre.x),
             curve.right,
             0.5};
}

// Names of one place share one label: "1, 6" for a closing corner named anew.
void AddStation(std::vector<StationMark>& stations, const std::string& name, Spot spot) {
  if (name.empty()) return;
  for (StationMark& known : stations) {
    if (std::hypot(known.spot.x - spot.x, known.spot.y - spot.y) >= kSamePlace) continue;
    if (known.name != name && known.name.find(", " + name) == std::string::npos)
      known.name += ", " + name;
    return;
  }
  stations.push_back({name, spot});
}

}  // namespace

Spot OnSheet(const GroundFrame& frame, const tract::Point& point) {
  return {frame.originX + point.east * frame.pointsPerFoot,
          frame.originY - point.north * frame.pointsPerFoot};
}

TraverseMarks MarkTraverse(const tract::Tract& tract, const std::vector<tract::Point>& points,
                           const GroundFrame& frame) {
  TraverseMarks marks;
  AddStation(marks.stations, points[0].name, OnSheet(frame, points[0]));
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    const tract::Call& call = tract.calls[i];
    Spot from = OnSheet(frame, points[starts[i]]);
    Spot to = OnSheet(frame, points[i + 1]);
    AddStation(marks.stations, points[i + 1].name, to);
    if (std::hypot(to.x - from.x, to.y - from.y) <= 0) continue;
    CallMark mark{i, from, to, std::nullopt};
    if (call.curve) mark.arc = CurveArc(from, to, *call.curve, frame.pointsPerFoot);
    marks.calls.push_back(mark);
  }
  return marks;
}

SheetBounds BoundsOf(const TraverseMarks& marks) {
  std::vector<Spot> spots;
  for (const StationMark& station : marks.stations) spots.push_back(station.spot);
  for (const CallMark& call : marks.calls) {
    spots.push_back(call.from);
    spots.push_back(call.to);
    if (call.arc)
      for (const Spot& spot : ArcSpots(*call.arc)) spots.push_back(spot);
  }
  SheetBounds bounds;
  if (spots.empty()) return bounds;
  bounds = {spots[0].x, spots[0].y, spots[0].x, spots[0].y};
  for (const Spot& spot : spots) {
    bounds.left = std::min(bounds.left, spot.x);
    bounds.top = std::min(bounds.top, spot.y);
    bounds.right = std::max(bounds.right, spot.x);
    bounds.bottom = std::max(bounds.bottom, spot.y);
  }
  return bounds;
}

}  // namespace q2::plat
