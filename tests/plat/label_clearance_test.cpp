// The labels of a laid-out plat, measured on its sheet: none touches another label or any
// line, arc or mark of the sheet, and every text reads from the bottom or the right, on
// tracts of many shapes at many scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/label_placer.h"
#include "plat/plat_layout.h"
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

struct Case {
  const char* name;
  std::vector<tract::Tract> tracts;
  const char* scale;  // nullptr: fit
  const char* paper = "letter";
  int mostLeftOff = 0;  // names and numbers that may be left off for want of room
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // A corner every 7 points of paper: a few of the 200 names and numbers find no room.
  cases.push_back({"100 calls at fit", {Blob(100, 3000)}, nullptr, "letter", 15});
  cases.push_back({"100 calls at fit on a4", {Blob(100, 3000)}, nullptr, "a4", 15});
  cases.push_back({"100 calls at fit on tabloid", {Blob(100, 3000)}, nullptr, "tabloid"});
  cases.push_back({"100 calls at 1 in = 1000 ft", {Blob(100, 3000)}, "1in=1000ft", "letter", 15});
  cases.push_back({"100 calls at 1 in = 2000 ft", {Blob(100, 3000)}, "1in=2000ft", "letter", 100});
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
