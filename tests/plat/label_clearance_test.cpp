// The labels of a laid-out plat, measured on its sheet: none touches another label or any
// line, arc or mark of the sheet, no leader crosses another leader, a side of a tract or a
// label other than its own, a corner's name set off with no leader is nearer its corner than
// any other, and every text reads from the bottom or the right, on tracts of many shapes
// at many scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "plat/call_labels.h"
#include "plat/label_placer.h"
#include "plat/plat_layout.h"
#include "plat/plat_symbols.h"
#include "plat_test_support.h"

namespace q2::plat {
namespace {

using testing::Blob;
using testing::FixedMeasure;
using testing::Square;
using testing::Strip;

Box Widened(Box box, double more) {
  box.halfWidth += more;
  box.halfHeight += more;
  return box;
}

// What of the sheet `box` touches, for the failure message; empty when nothing.
std::string Touched(const Sheet& sheet, const Box& box) {
  for (const Stroke& stroke : sheet.strokes) {
    Box wide = Widened(box, stroke.width / 2);
    std::size_t n = stroke.spots.size();
    for (std::size_t i = 0; i + 1 < n + (stroke.closed ? 1 : 0); ++i)
      if (Crosses(wide, stroke.spots[i], stroke.spots[(i + 1) % n]))
        return "a stroke from (" + std::to_string(stroke.spots[i].x) + ", " +
               std::to_string(stroke.spots[i].y) + ")";
  }
  for (const Arc& arc : sheet.arcs) {
    std::vector<Spot> spots = ArcSpots(arc);
    Box wide = Widened(box, arc.width / 2);
    for (std::size_t i = 0; i + 1 < spots.size(); ++i)
      if (Crosses(wide, spots[i], spots[i + 1]))
        return "an arc about (" + std::to_string(arc.centre.x) + ", " +
               std::to_string(arc.centre.y) + ")";
  }
  for (const Fill& fill : sheet.fills)
    for (std::size_t i = 0; i < fill.spots.size(); ++i)
      if (Crosses(box, fill.spots[i], fill.spots[(i + 1) % fill.spots.size()])) return "a fill";
  return "";
}

// True when the segments a-b and c-d share a point.
bool Meet(Spot a, Spot b, Spot c, Spot d) {
  auto turn = [](Spot p, Spot q, Spot r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  double d1 = turn(c, d, a), d2 = turn(c, d, b), d3 = turn(a, b, c), d4 = turn(a, b, d);
  return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) &&
         ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0);
}

// The sides of the tracts drawn, as segments (an arc as its chords of 5 degrees or less).
std::vector<std::array<Spot, 2>> Sides(const Plat& plat) {
  std::vector<std::array<Spot, 2>> sides;
  for (const CallMark& call : plat.calls) {
    if (!call.arc) {
      sides.push_back({call.from, call.to});
      continue;
    }
    std::vector<Spot> spots = ArcSpots(*call.arc);
    for (std::size_t i = 1; i < spots.size(); ++i) sides.push_back({spots[i - 1], spots[i]});
  }
  return sides;
}

// What a leader of the sheet wrongly meets: another leader, a side of a tract (unless it
// leads to a tract's name, which stands off its tract when the tract is too small for it),
// a label other than the one at its end, or itself (a leader that bends once folds back on
// its first part); empty when nothing.
std::string LeaderFault(const Plat& plat, const std::vector<std::string>& names) {
  std::vector<std::array<Spot, 2>> sides = Sides(plat);
  // Every part of every leader, and the leader it belongs to.
  std::vector<std::array<Spot, 2>> parts;
  std::vector<std::size_t> of;
  for (std::size_t i = 0; i < plat.leaders.size(); ++i) {
    const std::vector<Spot>& spots = plat.leaders[i].spots;
    if (spots.size() < 2 || spots.size() > 3)
      return "a leader of " + std::to_string(spots.size()) + " spots";
    for (std::size_t k = 1; k < spots.size(); ++k) {
      parts.push_back({spots[k - 1], spots[k]});
      of.push_back(i);
    }
  }
  for (std::size_t i = 0; i < plat.leaders.size(); ++i) {
    const std::vector<Spot>& spots = plat.leaders[i].spots;
    Spot b = spots.back();
    // Its own label: the one whose box its end is nearest.
    std::size_t own = 0;
    double nearest = 1e300;
    for (std::size_t k = 0; k < plat.labels.size(); ++k) {
      const Box& box = plat.labels[k];
      double c = std::cos(box.angle), s = std::sin(box.angle);
      double x = (b.x - box.centre.x) * c + (b.y - box.centre.y) * s;
      double y = -(b.x - box.centre.x) * s + (b.y - box.centre.y) * c;
      double d = std::hypot(std::max(0.0, std::fabs(x) - box.halfWidth),
                            std::max(0.0, std::fabs(y) - box.halfHeight));
      if (d < nearest) nearest = d, own = k;
    }
    const std::string& text = plat.sheet.texts[own].text;
    if (spots.size() == 3) {
      // The bend shows: the first part turns off the level arm by a clear angle.
      double ax = spots[1].x - spots[0].x, ay = spots[1].y - spots[0].y;
      double bx = spots[2].x - spots[1].x, by = spots[2].y - spots[1].y;
      double cross = std::fabs(ax * by - ay * bx) / std::hypot(ax, ay) / std::hypot(bx, by);
      if (cross < 0.3 || (ax * bx + ay * by < 0 && cross < 0.9))
        return "the leader of " + text + " bends too little or folds back";
    }
    for (std::size_t p = 0; p < parts.size(); ++p) {
      if (of[p] != i) continue;
      Spot a = parts[p][0], e = parts[p][1];
      for (std::size_t q = 0; q < parts.size(); ++q)
        if (of[q] != i && Meet(a, e, parts[q][0], parts[q][1]))
          return "the leader of " + text + " crosses another leader";
      bool name = std::find(names.begin(), names.end(), text) != names.end();
      for (const auto& side : sides)
        if (!name && Meet(a, e, side[0], side[1]))
          return "the leader of " + text + " crosses a side at (" + std::to_string(side[0].x) +
                 ", " + std::to_string(side[0].y) + ")";
      for (std::size_t k = 0; k < plat.labels.size(); ++k)
        if (k != own && Crosses(plat.labels[k], a, e))
          return "the leader of " + text + " crosses " + plat.sheet.texts[k].text;
    }
  }
  return "";
}

// The name of a corner set off from its mark with no leader, however close, that is nearer
// another corner than its own, or has a side between them; empty when none.
std::string StrayName(const Plat& plat) {
  std::vector<std::array<Spot, 2>> sides = Sides(plat);
  for (std::size_t k = 0; k < plat.labels.size(); ++k) {
    const Box& box = plat.labels[k];
    bool led = std::any_of(plat.leaders.begin(), plat.leaders.end(), [&](const Stroke& leader) {
      const Spot& end = leader.spots.back();
      return std::fabs(end.x - box.centre.x) <= box.halfWidth + 1 &&
             std::fabs(end.y - box.centre.y) <= box.halfHeight + 1;
    });
    const CallMark* own = nullptr;
    for (const CallMark& call : plat.calls)
      if (!call.tie && call.written->to == plat.sheet.texts[k].text &&
          (!own || std::hypot(box.centre.x - call.to.x, box.centre.y - call.to.y) <
                       std::hypot(box.centre.x - own->to.x, box.centre.y - own->to.y)))
        own = &call;  // of corners of one name, the nearest
    if (led || !own) continue;
    double distance = std::hypot(box.centre.x - own->to.x, box.centre.y - own->to.y);
    for (const CallMark& call : plat.calls)
      if (call.written->to != own->written->to &&
          std::hypot(box.centre.x - call.to.x, box.centre.y - call.to.y) < distance - 1e-6)
        return plat.sheet.texts[k].text + " is nearer the corner " + call.written->to;
    // A side between them, one that runs from the corner or through it aside.
    for (const auto& side : sides) {
      double dx = side[1].x - side[0].x, dy = side[1].y - side[0].y;
      double off = std::fabs((own->to.x - side[0].x) * dy - (own->to.y - side[0].y) * dx) /
                   std::hypot(dx, dy);
      if (off > 1e-6 && Meet(own->to, box.centre, side[0], side[1]))
        return plat.sheet.texts[k].text + " has a side between it and its corner";
    }
  }
  return "";
}

struct Case {
  const char* name;
  std::vector<tract::Tract> tracts;
  const char* scale;  // nullptr: fit
  const char* paper = "letter";
  int mostLeftOff = 0;  // names and numbers that may be left off for want of room
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // A corner every 7 points of paper: the lines are known by their corners, every name placed.
  cases.push_back({"100 calls at fit", {Blob(100, 3000)}, nullptr, "letter"});
  cases.push_back({"100 calls at fit on a4", {Blob(100, 3000)}, nullptr, "a4"});
  cases.push_back({"100 calls at fit on tabloid", {Blob(100, 3000)}, nullptr, "tabloid"});
  cases.push_back({"100 calls at 1 in = 1000 ft", {Blob(100, 3000)}, "1in=1000ft", "letter"});
  // A corner every 2 points: some find no room on the drawing, since no leader may cross a
  // line (leaders bend there); a detail at the scale that fits holds them.
  cases.push_back({"100 calls at 1 in = 2000 ft", {Blob(100, 3000)}, "1in=2000ft", "letter"});
  // Two rows of corners, every other one 7 and 12 points apart, a long side across them all.
  for (const char* scale : {static_cast<const char*>(nullptr), "1in=600ft"})
    cases.push_back({"zig-zag", {testing::ZigZag(99)}, scale});
  cases.push_back({"40 calls at fit", {Blob(40, 500)}, nullptr});
  for (double azimuth : {90.0, 89.0, 0.0, 1.0, 359.0, 45.0, 135.0, 178.0})
    for (const char* scale : {static_cast<const char*>(nullptr), "1in=2000ft"})
      cases.push_back({"strip", {Strip(20, 6000, azimuth)}, scale});
  for (const char* scale : {"1in=30ft", "1in=50ft", "1in=100ft", "1in=400ft", "1in=2000ft"})
    cases.push_back({"square", {Square(200)}, scale});
  cases.push_back({"saw-tooth", {testing::Crowded(40)}, nullptr});
  cases.push_back({"curved lot", {testing::CurvedLot()}, nullptr});
  cases.push_back({"curved lot at 1 in = 200 ft", {testing::CurvedLot()}, "1in=200ft"});
  // Ties, witnesses, monuments, exceptions and misclosures add marks and texts of their own.
  for (const char* scale : {static_cast<const char*>(nullptr), "1in=100ft", "1in=400ft"})
    cases.push_back({"tied square", {testing::TiedSquare(200, 300, "the quarter corner")}, scale});
  tract::Tract open = Square(200);
  open.calls[3].distance = 180;
  cases.push_back({"open square", {open}, nullptr});
  tract::Tract whole = Square(400), taken = Square(100);
  whole.name = "TRACT ONE";
  taken.exceptFrom = 0;
  for (const char* scale : {static_cast<const char*>(nullptr), "1in=200ft"})
    cases.push_back({"tract and exception", {whole, taken}, scale});
  // Tracts drawn apart whose corners' names repeat from one to the next.
  cases.push_back({"two blobs", {Blob(60, 3000), Blob(40, 3000)}, nullptr});
  cases.push_back({"two blobs on a4", {Blob(60, 3000), Blob(40, 3000)}, nullptr, "a4"});
  return cases;
}

TEST(LabelClearance, NoLabelTouchesAnotherALineOrAMarkAndEveryTextReads) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.name) + " " + (c.scale ? c.scale : "fit") + " " +
                 std::to_string(c.tracts[0].calls[0].azimuth));
    PlatOptions options;
    options.paper = PaperNamed(c.paper);
    if (c.scale) options.scale = PlatScaleNamed(c.scale);
    FixedMeasure measure;
    Plat plat;
    std::string error;
    ASSERT_EQ(LayOutPlat(c.tracts, options, {}, measure, plat, error), PlatOutcome::kLaidOut)
        << error;
    EXPECT_LE(plat.leftOff, c.mostLeftOff);
    ASSERT_LE(plat.labels.size(), plat.sheet.texts.size());
    for (std::size_t i = 0; i < plat.labels.size(); ++i) {
      const std::string& text = plat.sheet.texts[i].text;
      for (std::size_t j = i + 1; j < plat.labels.size(); ++j)
        EXPECT_FALSE(Overlap(plat.labels[i], plat.labels[j]))
            << text << " and " << plat.sheet.texts[j].text;
      std::string touched = Touched(plat.sheet, plat.labels[i]);
      EXPECT_EQ(touched, "") << text;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.tracts.size(); ++i) names.push_back(TractTitle(c.tracts[i], i));
    EXPECT_EQ(LeaderFault(plat, names), "");
    EXPECT_EQ(StrayName(plat), "");
    for (const Text& text : plat.sheet.texts)
      EXPECT_TRUE(Readable(text.angle)) << text.text << " at " << text.angle;
  }
}

TEST(ReadableAngle, TextReadsFromTheBottomOrTheRight) {
  constexpr double kDegree = M_PI / 180;
  struct Turn {
    double direction, readable;  // degrees clockwise from the sheet's x axis
  } cases[] = {
      {0, 0},     {180, 0},   {45, 45}, {225, 45},  {-90, -90},   {90, -90},
      {89, -91},  {-91, -91},  // a line leaning west reads from the right, bottom to top
      {-89, -89}, {91, -89},  {59, 59}, {61, -119}, {-120, -120}, {-121, 59},
  };
  for (const Turn& c : cases) {
    EXPECT_NEAR(ReadableAngle(c.direction * kDegree), c.readable * kDegree, 1e-12) << c.direction;
    EXPECT_TRUE(Readable(ReadableAngle(c.direction * kDegree))) << c.direction;
  }
  EXPECT_FALSE(Readable(90 * kDegree));
  EXPECT_FALSE(Readable(180 * kDegree));
}

}  // namespace
}  // namespace q2::plat
