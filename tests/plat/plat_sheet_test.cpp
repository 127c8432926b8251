// What a plat's sheet shows of its tracts: the monuments of the corners with a legend, the
// point of beginning, ties, witnesses, the misclosure, exceptions, several tracts, computed
// sides; and the title block and the north arrows that frame them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plat/label_space.h"
#include "plat/monuments.h"
#include "plat/plat_layout.h"
#include "plat_test_support.h"

namespace q2::plat {
namespace {

using testing::FixedMeasure;
using testing::HasText;
using testing::Square;
using testing::TextOf;
using testing::TiedSquare;

Plat LaidOut(const std::vector<tract::Tract>& tracts, PlatOptions options = {},
             const std::vector<PlatSummary>& summaries = {}) {
  FixedMeasure measure;
  Plat plat;
  std::string error;
  EXPECT_EQ(LayOutPlat(tracts, options, summaries, measure, plat, error), PlatOutcome::kLaidOut)
      << error;
  return plat;
}

int Dashed(const Sheet& sheet) {
  return static_cast<int>(std::count_if(sheet.strokes.begin(), sheet.strokes.end(),
                                        [](const Stroke& s) { return s.dashed; }));
}

TEST(Monuments, AsTheCallsNameThem) {
  struct Case {
    const char* remark;
    Monument end;
    Monument beginning;
  } cases[] = {
      {"Beginning at an iron pin at the corner of Mill Road; thence ... to an iron pipe",
       Monument::kIronPin, Monument::kIronPin},
      {"thence ... to a stake, from which a white oak bears N 10 W 15 links", Monument::kStake,
       Monument::kNone},
      {"thence ... along the fence TO A STONE PILE", Monument::kStone, Monument::kNone},
      {"thence ... to a hickory", Monument::kTree, Monument::kNone},
      {"Beginning at a stone; thence ... to a point in the road", Monument::kNone,
       Monument::kStone},
      {"thence ... to the point of beginning", Monument::kNone, Monument::kNone},
      {"thence ... to a crash barrier", Monument::kNone, Monument::kNone},  // "ash" in a word
      {"thence ... to a pin, thence ... to a stone", Monument::kStone, Monument::kNone},
  };
  for (const Case& c : cases) {
    tract::Call call;
    call.remark = c.remark;
    EXPECT_EQ(EndMonument(call), c.end) << c.remark;
    EXPECT_EQ(BeginningMonument(call), c.beginning) << c.remark;
  }
}

TEST(PlatSheet, CornersCarryTheirMonumentsWithALegendAndTheBeginningIsMarked) {
  Plat plat = LaidOut({TiedSquare(200, 100, "the south quarter corner")});
  for (const char* text : {"LEGEND", "Iron pin", "Stone", "Stake", "Tree", "No monument named",
                           "Witness of a corner", "Tie to the beginning", "P.O.B."})
    EXPECT_TRUE(HasText(plat.sheet, text)) << text;
  EXPECT_FALSE(HasText(plat.sheet, "Exception"));
  EXPECT_FALSE(HasText(plat.sheet, "Misclosure"));
  // The "P.O.B." stands by the beginning corner A, the south-west one.
  const Text* pob = TextOf(plat.sheet, "P.O.B.");
  const Text* a = TextOf(plat.sheet, "A");
  ASSERT_TRUE(pob && a);
  EXPECT_LT(std::hypot(pob->centre.x - a->centre.x, pob->centre.y - a->centre.y), 40);
}

// Every text of the sheet stays within its box: none crosses the border of the sheet, of the
// strip below the drawing or of the arrow's, the legend's or the title's box, on upright and
// turned paper at scales whose captions are long.
TEST(PlatSheet, NoTextCrossesABorder) {
  tract::Tract open = TiedSquare(200, 300, "the south quarter corner");
  open.calls[3].distance = 180;  // a misclosure too: every row of the legend
  // With an exception and a declination as well, the legend, the magnetic arrow and a long
  // scale's caption crowd the strip of upright letter paper: the title block gives way.
  tract::Tract turned = open, taken = Square(50);
  turned.declination = tract::Declination{6.07, "given"};
  taken.exceptFrom = 0;
  for (bool landscape : {false, true})
    for (const char* scale : {"1in=100ft", "1in=2000ft", "1in=20000ft"}) {
      SCOPED_TRACE(std::string(scale) + (landscape ? " landscape" : " upright"));
      PlatOptions options;
      options.scale = PlatScaleNamed(scale);
      options.landscape = landscape;
      Plat plat = std::string(scale) == "1in=20000ft" ? LaidOut({turned, taken}, options)
                                                      : LaidOut({open}, options);
      FixedMeasure measure;
      for (const Text& text : plat.sheet.texts) {
        TextMetrics metrics = measure.Measure(text.text, text.style);
        Box box{text.centre, metrics.width / 2, (metrics.ascent + metrics.descent) / 2, text.angle};
        for (const Stroke& stroke : plat.sheet.strokes) {
          if (stroke.width < 0.8) continue;  // borders are drawn 0.8 points wide or more
          std::size_t n = stroke.spots.size();
          for (std::size_t i = 0; i + 1 < n + (stroke.closed ? 1 : 0); ++i)
            EXPECT_FALSE(Crosses(box, stroke.spots[i], stroke.spots[(i + 1) % n]))
                << text.text << " crosses a border";
        }
      }
    }
}

TEST(PlatSheet, ATieIsDashedWithItsBearingDistanceAndMark) {
  Plat plat = LaidOut({TiedSquare(200, 100, "the south quarter corner")});
  EXPECT_GE(Dashed(plat.sheet), 2);  // the tie and the witness's leader
  for (const char* text : {"North", "100 feet", "the south quarter corner"})
    EXPECT_TRUE(HasText(plat.sheet, text)) << text;
  // The mark lies 100 ft south of A: below it, as far as the side of 200 ft is half long.
  const Text* mark = TextOf(plat.sheet, "the south quarter corner");
  const Text* a = TextOf(plat.sheet, "A");
  ASSERT_TRUE(mark && a);
  EXPECT_GT(mark->centre.y, a->centre.y + 20);
}

TEST(PlatSheet, AWitnessIsAMarkWithALeaderAndItsBearingAndDistance) {
  Plat plat = LaidOut({TiedSquare(200, 100, "the south quarter corner")});
  EXPECT_TRUE(HasText(plat.sheet, "a white oak N 45 E 20 feet"));
}

TEST(PlatSheet, AMisclosureIsDrawnAndLabelled) {
  tract::Tract open = Square(200);
  open.calls[3].distance = 199;  // ends 1 ft east of the beginning
  PlatOptions options;
  options.scale = PlatScaleNamed("1in=1ft");
  options.scale = PlatScaleNamed("1in=50ft");
  Plat plat = LaidOut({open}, options);
  EXPECT_TRUE(HasText(plat.sheet, "Misclosure 1.00 ft"));
  EXPECT_TRUE(HasText(plat.sheet, "Misclosure"));  // in the legend
  // The gap: a stroke of 1 ft at 1 in = 50 ft, 1.44 points, running east-west.
  bool gap = std::any_of(plat.sheet.strokes.begin(), plat.sheet.strokes.end(), [](const Stroke& s) {
    return s.spots.size() == 2 && std::fabs(std::fabs(s.spots[1].x - s.spots[0].x) - 1.44) < 1e-6 &&
           std::fabs(s.spots[1].y - s.spots[0].y) < 1e-6;
  });
  EXPECT_TRUE(gap);
  EXPECT_FALSE(HasText(LaidOut({Square(200)}, options).sheet, "Misclosure 0.00 ft"));
}

TEST(PlatSheet, SeveralTractsEachWithItsNameApartOrPlacedByTheirCommonMark) {
  tract::Tract one = TiedSquare(200, 100, "the quarter corner");
  one.name = "TRACT ONE";
  tract::Tract two = TiedSquare(100, 400, "the quarter corner");  // the same mark, farther on
  two.name = "TRACT TWO";
  Plat together = LaidOut({one, two});
  EXPECT_EQ(together.drawn, 2);
  EXPECT_FALSE(together.apart);
  EXPECT_TRUE(HasText(together.sheet, "TRACT ONE") && HasText(together.sheet, "TRACT TWO"));
  // One mark: tract two's beginning 300 ft north of tract one's, straight above it.
  std::vector<const Text*> pobs;
  for (const Text& t : together.sheet.texts)
    if (t.text == "P.O.B.") pobs.push_back(&t);
  ASSERT_EQ(pobs.size(), 2u);
  two.ties[0].mark = "another mark";
  Plat apart = LaidOut({one, two});
  EXPECT_TRUE(apart.apart);
  EXPECT_TRUE(HasText(apart.sheet, "TRACT ONE") && HasText(apart.sheet, "TRACT TWO"));
  Plat alone = LaidOut({two});
  EXPECT_EQ(alone.drawn, 1);
  EXPECT_TRUE(HasText(alone.sheet, "TRACT TWO"));  // a name of its own is on the sheet
}

TEST(PlatSheet, AnExceptionIsHatchedAndNamed) {
  tract::Tract whole = Square(400);
  whole.name = "TRACT ONE";
  tract::Tract taken = TiedSquare(100, 1, "");
  taken.ties.clear();
  taken.witnesses.clear();
  taken.exceptFrom = 0;
  taken.name = "Parcel B";
  // Hatching: thin strokes at 45 degrees within the square.
  auto hatching = [](const Plat& plat) {
    return std::count_if(plat.sheet.strokes.begin(), plat.sheet.strokes.end(), [](const Stroke& s) {
      return s.width == 0.3 && s.spots.size() == 2 &&
             std::fabs(std::fabs(s.spots[1].x - s.spots[0].x) -
                       std::fabs(s.spots[1].y - s.spots[0].y)) < 1e-6;
    });
  };
  Plat plat = LaidOut({whole, taken});
  EXPECT_TRUE(HasText(plat.sheet, "Parcel B (excepted)"));
  EXPECT_TRUE(HasText(plat.sheet, "Exception"));  // in the legend
  EXPECT_GT(hatching(plat), 10);
  // Taken alone (--tract N), it is still an exception.
  taken.exceptFrom.reset();
  taken.exceptionOf = 1;
  Plat alone = LaidOut({taken});
  EXPECT_TRUE(HasText(alone.sheet, "Parcel B (excepted)"));
  EXPECT_TRUE(HasText(alone.sheet, "Exception"));
  EXPECT_GT(hatching(alone), 10);
}

TEST(PlatSheet, AComputedSideIsLabelledComputed) {
  tract::Tract t = Square(200);
  t.calls[3].computed = true;
  t.calls[3].bearingText = "direct";
  PlatOptions options;
  options.scale = PlatScaleNamed("1in=30ft");
  Plat plat = LaidOut({t}, options);
  EXPECT_TRUE(HasText(plat.sheet, "S 90°00'00\" W"));
  EXPECT_TRUE(HasText(plat.sheet, "200.00 ft (computed)"));
  EXPECT_FALSE(HasText(plat.sheet, "direct"));
}

TEST(PlatSheet, TitleBlockLinesWrapAtAReadableSizeAndAreNeverCut) {
  tract::Tract t = Square(200);
  t.title =
      "All that certain lot, piece or parcel of land situate, lying and being in the "
      "Township of Mill Creek, County of Hunterdon, known as Lot 7 in Block C";
  t.location = std::string(150, 'x');  // one word longer than the block
  PlatSummary summary{"1:26,600", 43560.0};
  Plat plat = LaidOut({t}, {}, {summary});
  double titleLeft = plat.sheet.width - 36 - 260;
  std::string title, location;
  for (const Text& text : plat.sheet.texts) {
    if (text.centre.x < titleLeft || text.centre.y < plat.sheet.height - 36 - 200) continue;
    EXPECT_GE(text.style.size, 6.5) << text.text;
    FixedMeasure measure;
    EXPECT_LE(measure.Measure(text.text, text.style).width, 250) << text.text;
    EXPECT_EQ(text.text.find("…"), std::string::npos) << text.text;
    if (text.style.size == 10) title += (title.empty() ? "" : " ") + text.text;
    if (text.text.find_first_not_of('x') == std::string::npos ||
        text.text.rfind("Location:", 0) == 0)
      location += text.text;
  }
  EXPECT_EQ(title, t.title);
  EXPECT_EQ(location, "Location:" + t.location);  // broken at the blank and within the word
}

TEST(PlatSheet, TheMagneticArrowStandsBesideTheTrueOne) {
  for (double east : {5.5, -20.0, 0.5}) {
    tract::Tract t = Square(200);
    t.declination = tract::Declination{east, "given"};
    Plat plat = LaidOut({t});
    // The arrows: the long strokes of two spots in the strip's left corner.
    std::vector<const Stroke*> arrows;
    for (const Stroke& s : plat.sheet.strokes)
      if (s.spots.size() == 2 && s.spots[0].x < 36 + 110 &&
          s.spots[0].y > plat.sheet.height - 136 &&
          std::hypot(s.spots[1].x - s.spots[0].x, s.spots[1].y - s.spots[0].y) > 30)
        arrows.push_back(&s);
    ASSERT_EQ(arrows.size(), 2u) << east;
    Box trueArrow{{arrows[0]->spots[0].x, (arrows[0]->spots[0].y + arrows[0]->spots[1].y) / 2},
                  1,
                  std::fabs(arrows[0]->spots[0].y - arrows[0]->spots[1].y) / 2 + 10,
                  0};
    EXPECT_FALSE(Crosses(trueArrow, arrows[1]->spots[0], arrows[1]->spots[1])) << east;
    EXPECT_TRUE(HasText(plat.sheet, "MN"));
  }
}

// The figures under the scale bar, left to right: the texts of its own small size on the row
// of the one that ends in the unit.
std::vector<const Text*> BarFigures(const Sheet& sheet, const std::string& unit) {
  const Text* last = nullptr;
  for (const Text& text : sheet.texts)
    if (text.style.size == 6 && text.text.ends_with(" " + unit)) last = &text;
  std::vector<const Text*> figures;
  if (!last) return figures;
  for (const Text& text : sheet.texts)
    if (text.style.size == 6 && text.centre.y == last->centre.y) figures.push_back(&text);
  std::sort(figures.begin(), figures.end(),
            [](const Text* a, const Text* b) { return a->centre.x < b->centre.x; });
  return figures;
}

TEST(PlatSheet, TheFiguresOfTheScaleBarNeverTouch) {
  struct Case {
    const char* scale;
    const char* paper;
    const char* units;  // nullptr: feet
  } cases[] = {
      {"1in=20ft", "letter", nullptr}, {"1in=10ft", "letter", nullptr},
      {"1in=30ft", "letter", nullptr}, {"1in=50ft", "letter", nullptr},
      {"1in=20ft", "a4", nullptr},     {"1in=20ft", "tabloid", nullptr},
      {"1:240", "letter", nullptr},    {"1in=20ft", "letter", "m"},
      {"1in=100ft", "letter", "ch"},   {"1in=2000ft", "letter", nullptr},
  };
  FixedMeasure measure;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " " + c.paper + " " + (c.units ? c.units : "ft"));
    PlatOptions options;
    options.scale = PlatScaleNamed(c.scale);
    options.paper = PaperNamed(c.paper);
    if (c.units) options.units = tract::LengthUnitNamed(c.units);
    // A tied square's legend of many rows leaves the bar the least room.
    Plat plat = LaidOut({TiedSquare(40, 20, "a stone")}, options);
    const std::string unit = c.units ? options.units->symbol : "ft";
    std::vector<const Text*> figures = BarFigures(plat.sheet, unit);
    ASSERT_GE(figures.size(), 2u);
    EXPECT_EQ(figures.front()->text, "0");
    for (std::size_t i = 1; i < figures.size(); ++i) {
      const Text& a = *figures[i - 1];
      const Text& b = *figures[i];
      double aRight = a.centre.x + measure.Measure(a.text, a.style).width / 2;
      double bLeft = b.centre.x - measure.Measure(b.text, b.style).width / 2;
      EXPECT_GE(bLeft - aRight, 1) << a.text << " and " << b.text;
    }
  }
}

}  // namespace
}  // namespace q2::plat
