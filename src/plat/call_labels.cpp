#include "plat/call_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "plat/plat_texts.h"

namespace q2::plat {
namespace {

constexpr double kGap = 1.5;      // points between a line and the nearest edge of its label
constexpr double kEndRoom = 4;    // points kept free of labels at each end of a line
constexpr double kPadding = 0.6;  // points around a text's box that stay clear
constexpr double kStationGaps[] = {2.5, 7, 14};  // points from a corner to its name's box
constexpr double kTagOffsets[] = {1, 2, 3.5};    // rows of text from a line to its number
constexpr double kFractions[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};

struct Measured {
  std::string text;
  TextMetrics metrics;
  double Height() const { return metrics.ascent + metrics.descent; }
};

Measured MeasureText(TextMeasure& measure, const std::string& whole, const TextStyle& style) {
  std::string text = Shortened(whole);
  TextMetrics metrics = measure.Measure(text, style);
  return {std::move(text), metrics};
}

// A line as labels see it: its start, unit vectors along it and to the upper side of text
// written along it (text reads left to right, never upside down), and its length.
struct Along {
  Spot start;
  double ux, uy;  // along
  double nx, ny;  // "up" for the text
  double length;
  double angle;  // of the text
};

Along AlongLine(Spot a, Spot b) {
  if (b.x < a.x || (b.x == a.x && b.y > a.y)) std::swap(a, b);
  double length = std::hypot(b.x - a.x, b.y - a.y);
  double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
  return {a, ux, uy, uy, -ux, length, std::atan2(uy, ux)};
}

// The spot `along` points along the line and `up` points to its upper side.
Spot At(const Along& line, double along, double up) {
  return {line.start.x + line.ux * along + line.nx * up,
          line.start.y + line.uy * along + line.ny * up};
}

class Placer {
 public:
  Placer(TextMeasure& measure, const SheetBounds& area)
      : measure_(measure), space_(area.left, area.top, area.right, area.bottom) {}

  void AddObstacles(const TraverseMarks& marks) {
    for (const CallMark& call : marks.calls) {
      if (call.arc)
        space_.AddArc(*call.arc);
      else
        space_.AddSegment(call.from, call.to);
    }
    for (const StationMark& station : marks.stations)
      space_.AddBox({station.spot, kStationMarkRadius, kStationMarkRadius, 0});
  }

  void Station(const StationMark& station, Spot middle) {
    Measured name = MeasureText(measure_, station.name, kStationStyle);
    double ox = station.spot.x - middle.x, oy = station.spot.y - middle.y;
    // The eight directions around the corner, the one pointing away from the middle first.
    std::array<std::array<double, 2>, 8> ways = {
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    std::stable_sort(ways.begin(), ways.end(), [&](const auto& p, const auto& q) {
      return p[0] * ox + p[1] * oy > q[0] * ox + q[1] * oy;
    });
    std::vector<Box> candidates;
    for (double gap : kStationGaps)
      for (const auto& way : ways) {
        double hw = name.metrics.width / 2 + kPadding, hh = name.Height() / 2 + kPadding;
        Spot centre{station.spot.x + way[0] * (kStationMarkRadius + gap + hw),
                    station.spot.y + way[1] * (kStationMarkRadius + gap + hh)};
        candidates.push_back(TextBox(name.metrics, centre, 0));
      }
    Put(name, candidates[Choose(candidates)], kStationStyle);
  }

  // The bearing above and the distance below the line, or both on one side; false when no
  // place along the line leaves them clear.
  bool LineLabels(const CallMark& call, const std::string& bearing, const std::string& distance) {
    Measured top = MeasureText(measure_, bearing, kLineLabelStyle);
    Measured bottom = MeasureText(measure_, distance, kLineLabelStyle);
    Along line = AlongLine(call.from, call.to);
    double widest = std::max(top.metrics.width, bottom.metrics.width) / 2 + kPadding;
    double row = std::max(top.Height(), bottom.Height()) + 2 * kPadding;
    double near = kGap + row / 2, far = kGap + row * 1.5;
    // Upper text's offset, lower text's offset (positive is up).
    const double sides[][2] = {{near, -near}, {far, near}, {-near, -far}};
    for (double fraction : kFractions) {
      double along = fraction * line.length;
      if (along - widest < kEndRoom || line.length - along - widest < kEndRoom) continue;
      for (const auto& side : sides) {
        Box upper = TextBox(top.metrics, At(line, along, side[0]), line.angle);
        Box lower = TextBox(bottom.metrics, At(line, along, side[1]), line.angle);
        if (!space_.Fits(upper) || !space_.Fits(lower)) continue;
        Put(top, upper, kLineLabelStyle);
        Put(bottom, lower, kLineLabelStyle);
        return true;
      }
    }
    return false;
  }

  // A number beside a line ("L3"), or beside an arc's middle ("C1").
  void Tag(const std::string& text, Spot a, Spot b) {
    Measured tag = MeasureText(measure_, text, kTagStyle);
    Along line = AlongLine(a, b);
    double row = tag.Height() + 2 * kPadding;
    std::vector<Box> candidates;
    for (double offset : kTagOffsets)
      for (double fraction : kFractions)
        for (double side : {1.0, -1.0})
          candidates.push_back(
              TextBox(tag.metrics,
                      At(line, fraction * line.length, side * (kGap + row * (offset - 0.5))), 0));
    Put(tag, candidates[Choose(candidates)], kTagStyle);
  }

  PlacedLabels& Result() { return placed_; }

 private:
  // The first candidate that fits, else the one that touches the fewest.
  std::size_t Choose(const std::vector<Box>& candidates) const {
    for (std::size_t i = 0; i < candidates.size(); ++i)
      if (space_.Fits(candidates[i])) return i;
    std::size_t best = 0;
    int fewest = space_.Collisions(candidates[0]);
    for (std::size_t i = 1; i < candidates.size(); ++i)
      if (int touches = space_.Collisions(candidates[i]); touches < fewest) {
        fewest = touches;
        best = i;
      }
    return best;
  }

  void Put(const Measured& text, const Box& box, const TextStyle& style) {
    space_.AddBox(box);
    placed_.boxes.push_back(box);
    placed_.texts.push_back({text.text, box.centre, box.angle, style});
  }

  TextMeasure& measure_;
  LabelSpace space_;
  PlacedLabels placed_;
};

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

}  // namespace

Box TextBox(const TextMetrics& metrics, Spot centre, double angle) {
  return {centre, metrics.width / 2 + kPadding, (metrics.ascent + metrics.descent) / 2 + kPadding,
          angle};
}

PlacedLabels PlaceLabels(const tract::Tract& tract, const TraverseMarks& marks,
                         const PlatOptions& options, TextMeasure& measure,
                         const SheetBounds& area) {
  Placer placer(measure, area);
  placer.AddObstacles(marks);
  Spot middle = Middle(marks);
  for (const StationMark& station : marks.stations) placer.Station(station, middle);
  std::vector<const CallMark*> unlabelled;
  for (const CallMark& call : marks.calls) {
    const tract::Call& written = tract.calls[call.call];
    if (call.arc) continue;
    if (!placer.LineLabels(call, BearingLabel(written, options), DistanceLabel(written, options)))
      unlabelled.push_back(&call);
  }
  PlacedLabels& placed = placer.Result();
  for (const CallMark& call : marks.calls) {
    if (!call.arc) continue;
    placed.curves.push_back(call.call);
    auto ends = ArcMiddle(*call.arc);
    placer.Tag("C" + std::to_string(placed.curves.size()), ends[0], ends[1]);
  }
  for (const CallMark* call : unlabelled) {
    placed.numbered.push_back(call->call);
    placer.Tag("L" + std::to_string(placed.numbered.size()), call->from, call->to);
  }
  return std::move(placed);
}

}  // namespace q2::plat
