#include "plat/traverse_marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plat/label_space.h"
#include "plat/plain_texts.h"

namespace q2::plat {
namespace {

// Two marks of one name closer than this (points) are one station.
constexpr double kSamePlace = 0.5;
constexpr std::size_t kLongestMarkName = 60;  // characters of a tie's mark as a station name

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

// Names of one place share one label: "1, 6" for a closing corner named anew. A place keeps
// the first monument any call names for it.
void AddStation(std::vector<StationMark>& stations, const std::string& name, Spot spot,
                Monument monument) {
  if (name.empty()) return;
  for (StationMark& known : stations) {
    if (std::hypot(known.spot.x - spot.x, known.spot.y - spot.y) >= kSamePlace) continue;
    if (known.name != name && known.name.find(", " + name) == std::string::npos)
      known.name += ", " + name;
    if (known.monument == Monument::kNone) known.monument = monument;
    return;
  }
  stations.push_back({name, spot, monument});
}

void AddCall(TraverseMarks& marks, const tract::Call& call, std::size_t tract, std::size_t index,
             Spot from, Spot to, bool tie, double pointsPerFoot) {
  if (std::hypot(to.x - from.x, to.y - from.y) <= 0) return;
  CallMark mark{&call, tract, index, from, to, std::nullopt, tie};
  if (call.curve) mark.arc = CurveArc(from, to, *call.curve, pointsPerFoot);
  marks.calls.push_back(mark);
}

void MarkTies(TraverseMarks& marks, const TractFigure& figure, const GroundFrame& frame) {
  std::size_t k = 0;
  for (const tract::Tie& tie : figure.tract->ties) {
    if (tie.calls.empty()) continue;
    const std::vector<tract::Point>& points = figure.ties[k++];
    std::string markName =
        tie.mark.empty() ? tie.calls.front().from : Shortened(tie.mark, kLongestMarkName);
    AddStation(marks.stations, markName, OnSheet(frame, points.front()), MonumentNamed(tie.mark));
    for (std::size_t i = 0; i < tie.calls.size(); ++i) {
      Spot from = OnSheet(frame, points[i]), to = OnSheet(frame, points[i + 1]);
      if (i + 1 < tie.calls.size())
        AddStation(marks.stations, tie.calls[i].to, to, EndMonument(tie.calls[i]));
      AddCall(marks, tie.calls[i], figure.index, i, from, to, true, frame.pointsPerFoot);
    }
  }
}

TractMark MarkTract(TraverseMarks& marks, const TractFigure& figure, const GroundFrame& frame) {
  const tract::Tract& tract = *figure.tract;
  const std::vector<tract::Point>& points = figure.points;
  TractMark mark{&tract, figure.index, {}, OnSheet(frame, points[0]), std::nullopt};
  AddStation(marks.stations, points[0].name, mark.beginning, BeginningMonument(tract.calls[0]));
  mark.outline.push_back(mark.beginning);
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    const tract::Call& call = tract.calls[i];
    Spot from = OnSheet(frame, points[starts[i]]);
    Spot to = OnSheet(frame, points[i + 1]);
    AddStation(marks.stations, points[i + 1].name, to, EndMonument(call));
    std::size_t before = marks.calls.size();
    AddCall(marks, call, figure.index, i, from, to, false, frame.pointsPerFoot);
    if (marks.calls.size() > before && marks.calls.back().arc)
      for (const Spot& spot : ArcSpots(*marks.calls.back().arc)) mark.outline.push_back(spot);
    else
      mark.outline.push_back(to);
  }
  const tract::Point& end = points.back();
  double north = points[0].north - end.north, east = points[0].east - end.east;
  double feet = std::hypot(north, east);
  if (feet >= kClosingGap && !tract.centerLine) {  // a center line is open: no misclosure
    double azimuth = std::atan2(east, north) * 180 / std::numbers::pi;
    mark.gap =
        GapMark{OnSheet(frame, end), mark.beginning, feet, azimuth < 0 ? azimuth + 360 : azimuth};
  }
  return mark;
}

WitnessMark MarkWitness(const tract::Witness& witness, const std::array<tract::Point, 2>& points,
                        const GroundFrame& frame) {
  Spot corner = OnSheet(frame, points[0]), spot = OnSheet(frame, points[1]);
  double dx = spot.x - corner.x, dy = spot.y - corner.y, apart = std::hypot(dx, dy);
  if (apart < kNearestWitness) {
    // Along its bearing from the corner; due north of it when it has no length.
    double ux = apart > 0 ? dx / apart : 0, uy = apart > 0 ? dy / apart : -1;
    spot = {corner.x + ux * kNearestWitness, corner.y + uy * kNearestWitness};
  }
  return {&witness, corner, spot};
}

}  // namespace

Spot OnSheet(const GroundFrame& frame, const tract::Point& point) {
  return {frame.originX + point.east * frame.pointsPerFoot,
          frame.originY - point.north * frame.pointsPerFoot};
}

TraverseMarks MarkTraverse(std::span<const FigureGroup> groups, const GroundFrame& frame) {
  TraverseMarks marks;
  for (const FigureGroup& group : groups)
    for (const TractFigure& figure : group.tracts) {
      marks.tracts.push_back(MarkTract(marks, figure, frame));
      MarkTies(marks, figure, frame);
      for (std::size_t w = 0; w < figure.witnesses.size(); ++w)
        marks.witnesses.push_back(
            MarkWitness(figure.tract->witnesses[w], figure.witnesses[w], frame));
    }
  return marks;
}

SheetBounds BoundsOf(const TraverseMarks& marks) {
  std::vector<Spot> spots;
  for (const StationMark& station : marks.stations) spots.push_back(station.spot);
  for (const WitnessMark& witness : marks.witnesses) spots.push_back(witness.spot);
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
