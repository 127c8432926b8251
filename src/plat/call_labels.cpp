#include "plat/call_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "plat/plat_texts.h"

namespace q2::plat {
namespace {

constexpr int kPasses = 4;  // placements at most, each numbering the lines the last left out

Spot Middle(const TraverseMarks& marks) {
  Spot sum;
  for (const StationMark& station : marks.stations) {
    sum.x += station.spot.x;
    sum.y += station.spot.y;
  }
  double n = std::max<double>(1, static_cast<double>(marks.stations.size()));
  return {sum.x / n, sum.y / n};
}

// The ends of the chord of an arc's middle tenth, for its number to stand beside.
std::array<Spot, 2> ArcMiddle(const Arc& arc) {
  double sweep = arc.clockwise ? arc.end - arc.start : arc.start - arc.end;
  sweep = std::fmod(sweep + 4 * std::numbers::pi, 2 * std::numbers::pi);
  double middle = arc.start + (arc.clockwise ? sweep : -sweep) / 2;
  double spread = sweep / 20;
  auto spot = [&](double angle) {
    return Spot{arc.centre.x + arc.radius * std::cos(angle),
                arc.centre.y + arc.radius * std::sin(angle)};
  };
  return {spot(middle - spread), spot(middle + spread)};
}

void AddObstacles(LabelPlacer& placer, const TraverseMarks& marks) {
  for (const CallMark& call : marks.calls) {
    if (call.arc)
      placer.AddArc(*call.arc);
    else
      placer.AddSegment(call.from, call.to);
  }
  for (const StationMark& station : marks.stations)
    placer.AddMark(station.spot, kStationMarkRadius);
}

}  // namespace

PlacedLabels PlaceLabels(const tract::Tract& tract, const TraverseMarks& marks,
                         const PlatOptions& options, TextMeasure& measure,
                         const SheetBounds& area) {
  // Numbers go beside their lines before the bearings and distances of the other lines take
  // the room: each pass numbers the lines whose texts did not fit in the one before.
  std::vector<bool> numbered(tract.calls.size(), false);
  for (int pass = 0;; ++pass) {
    LabelPlacer placer(measure, area.left, area.top, area.right, area.bottom);
    AddObstacles(placer, marks);
    Spot middle = Middle(marks);
    for (const StationMark& station : marks.stations)
      placer.NearSpot(station.spot, kStationMarkRadius, station.spot.x - middle.x,
                      station.spot.y - middle.y, station.name, kStationStyle);
    PlacedLabels placed;
    for (const CallMark& call : marks.calls) {
      if (!call.arc) continue;
      placed.curves.push_back(&tract.calls[call.call]);
      auto ends = ArcMiddle(*call.arc);
      placer.BesideLine(ends[0], ends[1], middle.x - ends[0].x, middle.y - ends[0].y,
                        "C" + std::to_string(placed.curves.size()), kTagStyle);
    }
    auto tag = [&](const CallMark& call) {
      placed.numbered.push_back(&tract.calls[call.call]);
      placer.BesideLine(call.from, call.to, middle.x - call.from.x, middle.y - call.from.y,
                        "L" + std::to_string(placed.numbered.size()), kTagStyle);
    };
    for (const CallMark& call : marks.calls)
      if (!call.arc && numbered[call.call]) tag(call);
    std::vector<const CallMark*> unlabelled;
    for (const CallMark& call : marks.calls) {
      const tract::Call& written = tract.calls[call.call];
      if (call.arc || numbered[call.call]) continue;
      if (!placer.AlongLine(call.from, call.to, BearingLabel(written, options),
                            DistanceLabel(written, options), kLineLabelStyle))
        unlabelled.push_back(&call);
    }
    if (unlabelled.empty() || pass == kPasses - 1) {
      for (const CallMark* call : unlabelled) tag(*call);
      static_cast<PlacedTexts&>(placed) = std::move(placer.Result());
      return placed;
    }
    for (const CallMark* call : unlabelled) numbered[call->call] = true;
  }
}

}  // namespace q2::plat
