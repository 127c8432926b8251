#include "plat/label_placer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "plat/plain_texts.h"

namespace q2::plat {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGap = 1.5;        // points between a line and the nearest edge of its label
constexpr double kEndRoom = 4;      // points kept free of labels at each end of a line
constexpr double kPadding = 0.6;    // points around a text's box that stay clear
constexpr double kSpacing = 2.5;    // points more kept between the ends of two texts, so that
                                    // texts side by side never read as one
constexpr double kClearance = 0.6;  // points: more than half the widest line of a sheet
constexpr double kReach = 0.25;     // points from a line where the room of its label begins
constexpr double kStackGap = 0.5;   // points between two texts stacked on one side of a line
constexpr std::array<double, 9> kLeaderLengths = {10, 16, 24, 34, 48, 66, 90, 120, 160};  // points
// Points of the level arm of a leader that bends once, shortest first; and the sine of the
// least angle between its first part and the level, so that the bend shows.
constexpr double kArmLengths[] = {6, 12, 20, 30};
constexpr double kSteepestBend = 0.34;
constexpr double kShortLeader = 34;       // points: the longest leader of a line's number
constexpr double kTagOffsets[] = {1, 2};  // rows of text from a line to its number
constexpr double kFractions[] = {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8};
constexpr int kLeaderWays = 120;
// Points from a mark to a text beside it, nearest first; one more than kCloseGap off stands
// only where it is unmistakably the mark's.
constexpr double kNearGaps[] = {2.5, 7, 12, 18};
constexpr double kCloseGap = 7;
constexpr double kOffMark = 0.5;    // points from a mark where a line that passes it begins to
                                    // count as between the mark and a text
constexpr double kSpotSpacing = 2;  // points, at least, between the spots of a line that leaders
                                    // start from
// Where along its line a leader may start: off the simple fractions, where corners of a
// regular traverse fall.
constexpr double kLeaderFractions[] = {0.46, 0.54, 0.41, 0.59, 0.33, 0.67, 0.26, 0.74, 0.5};

// A line as its labels see it: its start, unit vectors along it and to the upper side of
// text written along it, its length, and the text's angle.
struct Along {
  Spot start;
  double ux, uy;  // along
  double nx, ny;  // "up" for the text
  double length;
  double angle;
};

Along AlongOf(Spot a, Spot b) {
  double angle = std::atan2(b.y - a.y, b.x - a.x);
  if (!Readable(angle)) std::swap(a, b);
  double length = std::hypot(b.x - a.x, b.y - a.y);
  double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
  return {a, ux, uy, uy, -ux, length, std::atan2(uy, ux)};
}

Spot At(const Along& line, double along, double up) {
  return {line.start.x + line.ux * along + line.nx * up,
          line.start.y + line.uy * along + line.ny * up};
}

double Height(const TextMetrics& metrics) {
  return metrics.ascent + metrics.descent;
}

// The room `box` asks for: kClearance more all round (so that no drawn line, however wide,
// comes within it) and kSpacing more at each end of its text.
Box Spaced(Box box, double more) {
  box.halfWidth += more + kClearance;
  box.halfHeight += kClearance;
  return box;
}

// The room between a line and a text beside it: as long as the text, from kReach off the
// line to the text's near edge at kGap, on the side `sign` (+1 up, -1 down).
// Where a leader from the mark of `radius` begins, from its centre: clear of the mark's
// square room, even across its corner.
double LeaderStart(double radius) {
  return radius * std::numbers::sqrt2 + kClearance + 0.3;
}

Box Reach(const Along& line, double along, double halfWidth, double sign) {
  double middle = (kReach + kGap) / 2;
  return {At(line, along, sign * middle), halfWidth, (kGap - kReach) / 2, line.angle};
}

}  // namespace

double ReadableAngle(double angle) {
  angle = std::remainder(angle, 2 * kPi);  // -pi .. pi
  if (angle >= kPi / 3) return angle - kPi;
  if (angle < -2 * kPi / 3) return angle + kPi;
  return angle;
}

bool Readable(double angle) {
  double a = std::remainder(angle, 2 * kPi);
  return a >= -2 * kPi / 3 - 1e-9 && a < kPi / 3 + 1e-9;
}

Box TextBox(const TextMetrics& metrics, Spot centre, double angle) {
  return {centre, metrics.width / 2 + kPadding, Height(metrics) / 2 + kPadding, angle};
}

LabelPlacer::LabelPlacer(TextMeasure& measure, double left, double top, double right, double bottom)
    : measure_(measure), space_(left, top, right, bottom) {}

void LabelPlacer::AddSegment(Spot a, Spot b) {
  space_.AddSegment(a, b);
}

void LabelPlacer::AddArc(const Arc& arc) {
  space_.AddArc(arc);
}

void LabelPlacer::AddMark(Spot centre, double radius) {
  space_.AddBox({centre, radius, radius, 0});
  markRadius_ = std::max(markRadius_, radius);
  marks_.push_back(centre);
}

LabelPlacer::Measured LabelPlacer::MeasureText(const std::string& whole, const TextStyle& style) {
  std::string text = Shortened(whole);
  TextMetrics metrics = measure_.Measure(text, style);
  return {std::move(text), metrics};
}

bool LabelPlacer::AlongLine(Spot a, Spot b, const std::string& upper, const std::string& lower,
                            const TextStyle& style) {
  Measured top = MeasureText(upper, style);
  Measured bottom = MeasureText(lower, style);
  Along line = AlongOf(a, b);
  double widest = std::max(top.metrics.width, bottom.metrics.width) / 2 + kPadding;
  double row = std::max(Height(top.metrics), Height(bottom.metrics)) + 2 * kPadding;
  double near = kGap + row / 2, far = kGap + row * 1.5 + kStackGap;
  // Upper text's offset, lower text's offset (positive is up), and the sides whose room
  // next to the line must be clear.
  const double sides[][2] = {{near, -near}, {far, near}, {-near, -far}};
  for (double fraction : kFractions) {
    double along = fraction * line.length;
    if (along - widest < kEndRoom || line.length - along - widest < kEndRoom) continue;
    for (const auto& side : sides) {
      Box upperBox = TextBox(top.metrics, At(line, along, side[0]), line.angle);
      Box lowerBox = TextBox(bottom.metrics, At(line, along, side[1]), line.angle);
      bool clear =
          space_.Fits(Spaced(upperBox, kSpacing)) && space_.Fits(Spaced(lowerBox, kSpacing));
      for (double sign : {1.0, -1.0})
        if (clear && (side[0] * sign > 0 || side[1] * sign > 0))
          clear = space_.Fits(Reach(line, along, widest, sign));
      if (!clear) continue;
      Put(top, upperBox, style);
      Put(bottom, lowerBox, style);
      return true;
    }
  }
  return false;
}

bool LabelPlacer::NearSpot(Spot spot, double radius, double awayX, double awayY,
                           const std::string& text, const TextStyle& style) {
  return Near(spot, radius, awayX, awayY, MeasureText(text, style), style,
              {0, kLeaderLengths.back()});
}

bool LabelPlacer::Near(Spot spot, double radius, double awayX, double awayY, const Measured& name,
                       const TextStyle& style, const Leaders& leaders) {
  // Sixteen places beside the spot, as the direction from it to the text's box, the one
  // nearest (awayX, awayY) first: its eight sides and corners, then between them, the text
  // slid halfway along a side.
  std::array<std::array<double, 2>, 16> ways = {
      {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
  for (std::size_t k = 0; k < 8; ++k)
    ways[8 + k] = {(ways[k][0] + ways[(k + 1) % 8][0]) / 2,
                   (ways[k][1] + ways[(k + 1) % 8][1]) / 2};
  // By the angle between a place's direction and the way asked for.
  auto nearness = [&](const std::array<double, 2>& p) {
    return (p[0] * awayX + p[1] * awayY) / std::hypot(p[0], p[1]);
  };
  std::stable_sort(ways.begin(), ways.end(),
                   [&](const auto& p, const auto& q) { return nearness(p) > nearness(q); });
  double hw = name.metrics.width / 2 + kPadding, hh = Height(name.metrics) / 2 + kPadding;
  // A mark's own text is nearer it than any other mark, however close it stands.
  bool mark = std::any_of(marks_.begin(), marks_.end(),
                          [&](const Spot& m) { return m.x == spot.x && m.y == spot.y; });
  for (double gap : kNearGaps)
    for (const auto& way : ways) {
      Box box = TextBox(
          name.metrics,
          {spot.x + way[0] * (radius + gap + hw), spot.y + way[1] * (radius + gap + hh)}, 0);
      if (space_.Fits(Spaced(box, kSpacing)) &&
          ((gap <= kCloseGap && !mark) || Unmistakable(spot, box)))
        return Put(name, box, style);
    }
  std::vector<Way> out = WaysOut(awayX, awayY, radius);
  if (WithLeader(spot, radius, out, leaders, name, style)) return true;
  return LeaveOff(spot);
}

void LabelPlacer::AtSpot(Spot spot, const std::string& text, const TextStyle& style) {
  Measured name = MeasureText(text, style);
  Box box = TextBox(name.metrics, spot, 0);
  if (!space_.Fits(Spaced(box, kSpacing)))
    Near(spot, 0, 0, 0, name, style, {0, kLeaderLengths.back(), true});
  else
    Put(name, box, style);
}

bool LabelPlacer::BesideLine(Spot a, Spot b, double towardX, double towardY,
                             const std::string& text, const TextStyle& style) {
  Measured tag = MeasureText(text, style);
  Along line = AlongOf(a, b);
  double row = Height(tag.metrics) + 2 * kPadding;
  std::vector<Box> candidates;
  for (double offset : kTagOffsets)
    for (double fraction : kFractions)
      for (double side : {1.0, -1.0})
        candidates.push_back(
            TextBox(tag.metrics,
                    At(line, fraction * line.length, side * (kGap + row * (offset - 0.5))), 0));
  for (const Box& box : candidates)
    if (space_.Fits(Spaced(box, kSpacing))) return Put(tag, box, style);
  // A line shorter than the marks at its ends gets its leader from beyond them.
  bool tiny = line.length < 4 * (markRadius_ + kClearance);
  double radius = tiny ? line.length / 2 + markRadius_ : 0;
  // Short leaders from every spot of the line first, then longer ones; what the short ones
  // found of each way from each spot holds for the longer.
  const Leaders rounds[] = {{0, kShortLeader}, {kShortLeader, kLeaderLengths.back()}};
  std::vector<Way> ways[std::size(kLeaderFractions)];
  // Spots of a short line closer than kSpotSpacing to one already tried add nothing.
  bool distinct[std::size(kLeaderFractions)] = {};
  for (std::size_t i = 0; i < std::size(kLeaderFractions); ++i) {
    double fraction = kLeaderFractions[i];
    distinct[i] = !tiny || fraction == 0.5;
    for (std::size_t j = 0; j < i && distinct[i]; ++j)
      distinct[i] =
          !distinct[j] || std::fabs(fraction - kLeaderFractions[j]) * line.length >= kSpotSpacing;
  }
  for (const Leaders& round : rounds)
    for (std::size_t i = 0; i < std::size(kLeaderFractions); ++i) {
      if (!distinct[i]) continue;
      double fraction = kLeaderFractions[i];
      if (ways[i].empty()) ways[i] = WaysOut(towardX, towardY, radius);
      if (WithLeader(At(line, fraction * line.length, 0), radius, ways[i], round, tag, style))
        return true;
    }
  return LeaveOff(a);
}

std::vector<LabelPlacer::Way> LabelPlacer::WaysOut(double wayX, double wayY, double radius) {
  double first = wayX == 0 && wayY == 0 ? 0 : std::atan2(wayY, wayX);
  double turn = 2 * kPi / kLeaderWays;
  double c = std::cos(turn), s = std::sin(turn);
  // Turning the first way by one step at a time either side of it.
  std::vector<Way> ways;
  ways.reserve(kLeaderWays);
  Way left{std::cos(first), std::sin(first), LeaderStart(radius)};
  Way right = left;
  ways.push_back(left);
  for (int k = 1; k < kLeaderWays; ++k) {
    Way& next = k % 2 == 1 ? right : left;
    double sign = k % 2 == 1 ? -1 : 1;
    next = {next.dx * c - sign * next.dy * s, sign * next.dx * s + next.dy * c, next.clearTo};
    ways.push_back(next);
  }
  return ways;
}

bool LabelPlacer::WithLeader(Spot spot, double radius, std::vector<Way>& ways,
                             const Leaders& leaders, const Measured& text, const TextStyle& style) {
  double hw = text.metrics.width / 2 + kPadding, hh = Height(text.metrics) / 2 + kPadding;
  double start = LeaderStart(radius);
  for (double length : kLeaderLengths) {
    if (length > leaders.longest) break;
    double reach = radius + length, end = reach - 0.4;
    for (Way& way : ways) {
      if (way.blocked) continue;
      auto out = [&](double distance) {
        return Spot{spot.x + way.dx * distance, spot.y + way.dy * distance};
      };
      // Only the part beyond what is known clear needs a look (all of a leader that ends
      // short of its start, inside a large mark).
      if (end > way.clearTo || end <= start) {
        if (!space_.Clear(out(end > way.clearTo ? way.clearTo : start), out(end), kClearance,
                          leaders.overLines)) {
          way.blocked = end > start;
          continue;
        }
        way.clearTo = std::max(way.clearTo, end);
      }
      if (length <= leaders.above) continue;
      // From the spot outward to where the box begins: the box's half extent along the way.
      double extent = std::min(std::fabs(way.dx) > 0 ? hw / std::fabs(way.dx) : 1e300,
                               std::fabs(way.dy) > 0 ? hh / std::fabs(way.dy) : 1e300);
      Box box = TextBox(text.metrics, out(reach + extent), 0);
      if (!space_.Fits(Spaced(box, kSpacing))) continue;
      return Lead({out(start), out(end)}, text, box, style);
    }
  }
  return Bent(spot, radius, ways, leaders, text, style);
}

bool LabelPlacer::Bent(Spot spot, double radius, std::vector<Way>& ways, const Leaders& leaders,
                       const Measured& text, const TextStyle& style) {
  double hw = text.metrics.width / 2 + kPadding;
  double start = LeaderStart(radius);
  for (double length : kLeaderLengths) {
    if (length > leaders.longest) break;
    if (length <= leaders.above) continue;
    double end = radius + length - 0.4;
    for (const Way& way : ways) {
      // Only a way known clear this far, and steep enough for a level arm to turn off it.
      if (way.clearTo < end || std::fabs(way.dy) < kSteepestBend) continue;
      Spot elbow{spot.x + way.dx * end, spot.y + way.dy * end};
      for (double side : {way.dx >= 0 ? 1.0 : -1.0, way.dx >= 0 ? -1.0 : 1.0}) {
        // An arm back across the way's own side would fold the leader on itself.
        if (side * way.dx < -kSteepestBend) continue;
        for (double arm : kArmLengths) {
          Spot tip{elbow.x + side * arm, elbow.y};
          if (!space_.Clear(elbow, tip, kClearance, leaders.overLines)) break;
          Box box = TextBox(text.metrics, {tip.x + side * (0.4 + hw), tip.y}, 0);
          if (!space_.Fits(Spaced(box, kSpacing))) continue;
          return Lead({{spot.x + way.dx * start, spot.y + way.dy * start}, elbow, tip}, text, box,
                      style);
        }
      }
    }
  }
  return false;
}

bool LabelPlacer::Lead(std::vector<Spot> spots, const Measured& text, const Box& box,
                       const TextStyle& style) {
  for (std::size_t i = 1; i < spots.size(); ++i) space_.AddLeader(spots[i - 1], spots[i]);
  Put(text, box, style);
  placed_.leaders.push_back({std::move(spots), 0.4, false, false});
  return true;
}

bool LabelPlacer::Unmistakable(Spot spot, const Box& box) const {
  double dx = box.centre.x - spot.x, dy = box.centre.y - spot.y;
  double own = std::hypot(dx, dy);
  for (const Spot& mark : marks_)
    if (std::hypot(box.centre.x - mark.x, box.centre.y - mark.y) < own - 1e-6) return false;
  // The edge of the box on the way from the spot to its centre.
  double inside = std::min(std::fabs(dx) > 0 ? box.halfWidth / std::fabs(dx) : 1e300,
                           std::fabs(dy) > 0 ? box.halfHeight / std::fabs(dy) : 1e300);
  Spot edge{box.centre.x - dx * inside, box.centre.y - dy * inside};
  // Within the mark's room only the lines count: one passing by, not one from the mark.
  double start = LeaderStart(markRadius_) / own, off = kOffMark / own;
  Spot room{spot.x + dx * start, spot.y + dy * start};
  return !space_.CrossesLine({spot.x + dx * off, spot.y + dy * off}, room) &&
         space_.Clear(room, edge, kClearance, false);
}

bool LabelPlacer::LeaveOff(Spot spot) {
  ++placed_.leftOff;
  placed_.leftOffAt.push_back(spot);
  return false;
}

bool LabelPlacer::Put(const Measured& text, const Box& box, const TextStyle& style) {
  space_.AddBox(box);
  placed_.boxes.push_back(box);
  placed_.texts.push_back({text.text, box.centre, box.angle, style});
  return true;
}

}  // namespace q2::plat
