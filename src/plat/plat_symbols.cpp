#include "plat/plat_symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace q2::plat {
namespace {

constexpr double kRound = 2 * std::numbers::pi;

void Circle(Sheet& sheet, Spot centre, double radius, double width) {
  sheet.arcs.push_back(Arc{centre, radius, 0, kRound, true, width});
}

// The spots of a circle of `radius`, for a filled one.
std::vector<Spot> Disc(Spot centre, double radius) {
  std::vector<Spot> spots;
  for (int i = 0; i < 16; ++i) {
    double turn = kRound * i / 16;
    spots.push_back({centre.x + radius * std::cos(turn), centre.y + radius * std::sin(turn)});
  }
  return spots;
}

}  // namespace

void DrawMonument(Sheet& sheet, Spot c, Monument monument) {
  const double r = kSymbolRadius - 0.3;  // the stroke's half width stays within the radius
  switch (monument) {
    case Monument::kIronPin:
      sheet.fills.push_back({Disc(c, r)});
      return;
    case Monument::kStone:
      sheet.fills.push_back({{{c.x - r * 0.85, c.y - r * 0.85},
                              {c.x + r * 0.85, c.y - r * 0.85},
                              {c.x + r * 0.85, c.y + r * 0.85},
                              {c.x - r * 0.85, c.y + r * 0.85}}});
      return;
    case Monument::kStake:
      sheet.strokes.push_back(
          {{{c.x, c.y - r}, {c.x + r * 0.9, c.y + r * 0.75}, {c.x - r * 0.9, c.y + r * 0.75}},
           0.5,
           true,
           false});
      return;
    case Monument::kTree:
      Circle(sheet, c, r, 0.5);
      sheet.strokes.push_back({{{c.x - r, c.y}, {c.x + r, c.y}}, 0.4, false, false});
      sheet.strokes.push_back({{{c.x, c.y - r}, {c.x, c.y + r}}, 0.4, false, false});
      return;
    case Monument::kNone:
      break;
  }
  Circle(sheet, c, r * 0.75, 0.6);
}

void DrawWitness(Sheet& sheet, Spot c, Monument monument) {
  if (monument != Monument::kNone) return DrawMonument(sheet, c, monument);
  double r = kSymbolRadius * 0.7;
  sheet.strokes.push_back({{{c.x - r, c.y - r}, {c.x + r, c.y + r}}, 0.4, false, false});
  sheet.strokes.push_back({{{c.x - r, c.y + r}, {c.x + r, c.y - r}}, 0.4, false, false});
}

std::vector<std::array<Spot, 2>> Hatching(const std::vector<Spot>& outline, double spacing) {
  std::vector<std::array<Spot, 2>> lines;
  if (outline.size() < 3 || !(spacing > 0)) return lines;
  // Lines x - y = k: along each, the crossings of the outline's edges, paired in order.
  double low = outline[0].x - outline[0].y, high = low;
  for (const Spot& s : outline) {
    low = std::min(low, s.x - s.y);
    high = std::max(high, s.x - s.y);
  }
  if ((high - low) / spacing > 10000) return lines;
  for (double k = low + spacing / 2; k < high; k += spacing) {
    std::vector<double> crossings;  // the x of each crossing
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Spot& a = outline[i];
      const Spot& b = outline[(i + 1) % outline.size()];
      double fa = a.x - a.y - k, fb = b.x - b.y - k;
      if ((fa < 0) == (fb < 0)) continue;
      double t = fa / (fa - fb);
      crossings.push_back(a.x + t * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      lines.push_back(
          {Spot{crossings[i], crossings[i] - k}, Spot{crossings[i + 1], crossings[i + 1] - k}});
  }
  return lines;
}

std::vector<std::array<Spot, 2>> Outside(const std::array<Spot, 2>& segment,
                                         const std::vector<Box>& boxes, double margin) {
  // The stretches [t0, t1] of the segment (0 at its start, 1 at its end) within each box,
  // clipped in the box's own axes.
  std::vector<std::array<double, 2>> inside;
  for (const Box& box : boxes) {
    double c = std::cos(box.angle), s = std::sin(box.angle);
    auto local = [&](Spot p) {
      double dx = p.x - box.centre.x, dy = p.y - box.centre.y;
      return Spot{dx * c + dy * s, -dx * s + dy * c};
    };
    Spot a = local(segment[0]), b = local(segment[1]);
    double t0 = 0, t1 = 1;
    const double halves[2] = {box.halfWidth + margin, box.halfHeight + margin};
    const double starts[2] = {a.x, a.y}, runs[2] = {b.x - a.x, b.y - a.y};
    for (int axis = 0; axis < 2 && t0 <= t1; ++axis) {
      if (runs[axis] == 0) {
        if (std::fabs(starts[axis]) > halves[axis]) t0 = 2;
        continue;
      }
      double enter = (-halves[axis] - starts[axis]) / runs[axis];
      double leave = (halves[axis] - starts[axis]) / runs[axis];
      if (enter > leave) std::swap(enter, leave);
      t0 = std::max(t0, enter);
      t1 = std::min(t1, leave);
    }
    if (t0 < t1) inside.push_back({t0, t1});
  }
  std::sort(inside.begin(), inside.end());
  std::vector<std::array<Spot, 2>> parts;
  auto at = [&](double t) {
    return Spot{segment[0].x + t * (segment[1].x - segment[0].x),
                segment[0].y + t * (segment[1].y - segment[0].y)};
  };
  double from = 0;
  for (const auto& stretch : inside) {
    if (stretch[0] > from) parts.push_back({at(from), at(stretch[0])});
    from = std::max(from, stretch[1]);
  }
  if (from < 1) parts.push_back({at(from), at(1)});
  return parts;
}

}  // namespace q2::plat
