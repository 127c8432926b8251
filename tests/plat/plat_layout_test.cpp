#include "plat/plat_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "plat/call_labels.h"
#include "plat/plat_tables.h"
#include "plat/plat_texts.h"
#include "plat_test_support.h"

namespace q2::plat {
namespace {

using testing::CurvedLot;
using testing::FixedMeasure;
using testing::HasText;
using testing::Square;

// The strokes of two spots that are `points` long.
int StrokesOfLength(const Sheet& sheet, double points) {
  int count = 0;
  for (const Stroke& s : sheet.strokes)
    if (s.spots.size() == 2 &&
        std::abs(std::hypot(s.spots[1].x - s.spots[0].x, s.spots[1].y - s.spots[0].y) - points) <
            1e-9)
      ++count;
  return count;
}

void ExpectLabelsApart(const Plat& plat) {
  for (std::size_t i = 0; i < plat.labels.size(); ++i)
    for (std::size_t j = i + 1; j < plat.labels.size(); ++j)
      EXPECT_FALSE(Overlap(plat.labels[i], plat.labels[j]))
          << plat.sheet.texts[i].text << " and " << plat.sheet.texts[j].text;
  EXPECT_EQ(plat.leftOff, 0);
}

// The plat of `tracts` laid out with `options`, texts measured by FixedMeasure.
Plat LaidOutAll(std::span<const tract::Tract> tracts, const PlatOptions& options) {
  FixedMeasure measure;
  Plat plat;
  std::string error;
  EXPECT_EQ(LayOutPlat(tracts, options, {}, measure, plat, error), PlatOutcome::kLaidOut) << error;
  return plat;
}

Plat LaidOut(const tract::Tract& tract, const PlatOptions& options,
             const PlatSummary& summary = {}) {
  FixedMeasure measure;
  Plat plat;
  std::string error;
  EXPECT_EQ(LayOutPlat({&tract, 1}, options, {&summary, 1}, measure, plat, error),
            PlatOutcome::kLaidOut)
      << error;
  return plat;
}

TEST(LayOutPlat, AHundredFeetIsAnInchAtTheScaleAskedFor) {
  PlatOptions options;
  options.scale = PlatScaleNamed("1in=100ft");
  Plat plat = LaidOut(Square(200), options);
  EXPECT_EQ(plat.scale.text, "1 in = 100 ft");
  EXPECT_FALSE(plat.landscape);
  EXPECT_EQ(StrokesOfLength(plat.sheet, 144), 4);  // the four sides, 2 in each
  EXPECT_EQ(plat.numberedLines, 0);
  for (const char* text : {"A", "B", "C", "D", "N 0°00'00\" E", "N 90°00'00\" E", "S 0°00'00\" E",
                           "S 90°00'00\" W", "200.00 ft"})
    EXPECT_TRUE(HasText(plat.sheet, text)) << text;
  EXPECT_EQ(plat.labels.size(), 4u + 8u + 1u);  // names, bearings and distances, P.O.B.
  ExpectLabelsApart(plat);
}

TEST(LayOutPlat, NamesOfOnePlaceShareALabel) {
  tract::Tract t = Square(200);
  t.calls[3].to = "E";  // the closing corner named anew
  Plat plat = LaidOut(t, {});
  EXPECT_TRUE(HasText(plat.sheet, "A, E"));
  EXPECT_FALSE(HasText(plat.sheet, "E"));
  EXPECT_EQ(plat.labels.size(), 4u + 8u + 1u);  // names, bearings and distances, P.O.B.
}

TEST(LayOutPlat, FitTakesTheLargestEngineeringScaleAndTheBetterOrientation) {
  struct Case {
    double north, east;
    const char* scale;
    bool landscape;
  } cases[] = {
      {200, 200, "1 in = 30 ft", false},  // 200 ft in 6.7 by 7.8 in of drawing
      {100, 900, "1 in = 100 ft", true},  // 9.2 in wide turned, 6.7 upright
      {5000, 3000, "1 in = 1000 ft", false},
  };
  for (const Case& c : cases) {
    tract::Tract t = Square(c.north);
    t.calls[1].distance = t.calls[3].distance = c.east;
    Plat plat = LaidOut(t, {});
    EXPECT_EQ(plat.scale.text, c.scale) << c.north << " by " << c.east;
    EXPECT_EQ(plat.landscape, c.landscape) << c.north << " by " << c.east;
  }
}

TEST(LayOutPlat, BearingsAndDistancesAsWrittenOrInTheNotationAsked) {
  tract::Tract t = Square(200);
  t.calls[0].bearingText = "due north";
  t.calls[0].distanceText = "12 chains 12 links";
  Plat written = LaidOut(t, {});
  EXPECT_TRUE(HasText(written.sheet, "due north"));
  EXPECT_TRUE(HasText(written.sheet, "12 chains 12 links"));
  PlatOptions options;
  options.angles = tract::AngleNotationNamed("azimuth");
  options.units = tract::LengthUnitNamed("m");
  Plat asked = LaidOut(t, options);
  EXPECT_TRUE(HasText(asked.sheet, "0°00'00\""));
  EXPECT_TRUE(HasText(asked.sheet, "60.96 m"));
  EXPECT_FALSE(HasText(asked.sheet, "due north"));
}

TEST(LayOutPlat, CrowdedLinesGetNumbersAndALineTable) {
  Plat plat = LaidOut(testing::Crowded(24), {});
  ASSERT_GT(plat.numberedLines, 0);
  EXPECT_FALSE(plat.byCorners);
  EXPECT_TRUE(HasText(plat.sheet, "LINE TABLE"));
  for (int i = 1; i <= plat.numberedLines; ++i)
    EXPECT_EQ(std::count_if(plat.sheet.texts.begin(), plat.sheet.texts.end(),
                            [&](const Text& t) { return t.text == "L" + std::to_string(i); }),
              2)  // beside its line and in the table
        << i;
  ExpectLabelsApart(plat);
}

// A plan too crowded for line numbers knows its lines by their corners: the table's rows
// read "12–13", every corner is named on the drawing, and no line has a number; nothing is
// left off at fit on letter. Tracts whose corners' names repeat from one to the next have
// their rows under their titles, a tract's together, each block of the table opening with
// the title of the tract its rows belong to.
TEST(LayOutPlat, ACrowdedPlanKnowsItsLinesByTheirCornersAndLeavesNothingOff) {
  tract::Tract north = testing::Blob(60, 3000), south = testing::Blob(40, 3000);
  north.name = "NORTH LOT";
  south.name = "SOUTH LOT";
  struct Case {
    const char* name;
    std::vector<tract::Tract> tracts;
  } cases[] = {{"blob", {testing::Blob(100, 3000)}},
               {"zig-zag", {testing::ZigZag(99)}},
               {"two blobs", {north, south}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixedMeasure measure;
    Plat plat;
    std::string error;
    ASSERT_EQ(LayOutPlat(c.tracts, {}, {}, measure, plat, error), PlatOutcome::kLaidOut) << error;
    EXPECT_EQ(plat.leftOff, 0);
    ASSERT_TRUE(plat.byCorners);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < plat.labels.size(); ++i) labels.push_back(plat.sheet.texts[i].text);
    int keys = 0;
    std::vector<std::string> headings;  // the tracts' titles in the table, in the order read
    for (std::size_t t = plat.labels.size(); t < plat.sheet.texts.size(); ++t)
      if (plat.sheet.texts[t].text.ends_with(" LOT")) headings.push_back(plat.sheet.texts[t].text);
    for (const Text& text : plat.sheet.texts) {
      EXPECT_FALSE(text.text.size() > 1 && text.text[0] == 'L' && std::isdigit(text.text[1]))
          << text.text;
      std::size_t dash = text.text.find("\u2013");
      if (dash == std::string::npos) continue;
      ++keys;
      for (const std::string& corner : {text.text.substr(0, dash), text.text.substr(dash + 3)})
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const std::string& label) {
          return label == corner || label.starts_with(corner + ", ") ||
                 label.ends_with(", " + corner);
        })) << corner;
    }
    EXPECT_EQ(keys, plat.numberedLines);
    std::vector<std::string> titled;
    if (c.tracts.size() > 1) titled = {"NORTH LOT", "SOUTH LOT"};
    EXPECT_EQ(headings, titled);
    int blocks = 0;
    for (const Text& title : plat.sheet.texts) {
      if (!title.text.starts_with("LINE TABLE")) continue;
      ++blocks;
      auto opening =
          std::find_if(plat.sheet.texts.begin(), plat.sheet.texts.end(), [&](const Text& t) {
            return std::fabs(t.centre.x - title.centre.x) < 0.01 &&
                   std::fabs(t.centre.y - title.centre.y - 2 * kTableRow) < 0.01;
          });
      // What stands across the block's first row: a tract's title, or nothing of the sort.
      std::string across = opening == plat.sheet.texts.end() ? "" : opening->text;
      EXPECT_EQ(across.find(" LOT") != std::string::npos, !titled.empty()) << across;
      EXPECT_EQ(across.ends_with(" (cont.)"), !titled.empty() && title.text.ends_with(" (cont.)"))
          << across;
    }
    EXPECT_TRUE(titled.empty() || blocks > 1) << blocks;
  }
}

// What the first sheet has no room for goes on over further sheets of the same paper:
// every line and curve stands once in the tables of all the sheets, in order, nothing is
// left off, the first sheet's title block says how many sheets there are and which tables
// go on, and each further sheet's small title block says which it is and what it holds.
TEST(LayOutPlat, TablesTooLongForTheSheetGoOnOverFurtherSheets) {
  tract::Tract curved = testing::Blob(150, 3000);
  for (std::size_t i = 0; i < curved.calls.size(); i += 10) {
    tract::Curve curve;
    curve.radius = 5000;
    curve.delta = 2 * std::asin(curved.calls[i].distance / 2 / 5000) * 180 / M_PI;
    curve.arc = curve.radius * curve.delta * M_PI / 180;
    curve.chord = curved.calls[i].distance;
    curved.calls[i].curve = curve;
  }
  struct Case {
    const char* name;
    tract::Tract tract;
    const char* paper;
    const char* scale;  // nullptr: fit
    std::size_t sheets;
    const char* tables;  // what the first sheet says goes on
  } cases[] = {
      {"150 calls on letter", testing::Blob(150, 3000), "letter", nullptr, 2, "the line table"},
      {"150 calls on a4 at 1 in = 500 ft", testing::Blob(150, 3000), "a4", "1in=500ft", 2,
       "the line table"},
      {"150 calls and curves on legal", curved, "legal", nullptr, 3, "the line and curve tables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlatOptions options;
    options.paper = PaperNamed(c.paper);
    if (c.scale) options.scale = PlatScaleNamed(c.scale);
    Plat plat = LaidOutAll(std::span<const tract::Tract>(&c.tract, 1), options);
    EXPECT_EQ(plat.leftOff, 0);
    ASSERT_EQ(plat.further.size() + 1, c.sheets);
    std::string sheets = std::to_string(c.sheets);
    // The title block's lines wrap: its words read as one.
    std::string words;
    for (const Text& t : plat.sheet.texts) words += t.text + " ";
    std::string note = "Sheet 1 of " + sheets + ": " + c.tables + " continue" +
                       (std::string(c.tables).ends_with("s") ? "" : "s") + " on sheet" +
                       (c.sheets == 2 ? " 2 " : "s 2 and 3 ");
    EXPECT_NE(words.find(note), std::string::npos) << note;
    // The keys of the rows of every sheet's tables, in the order read.
    std::vector<std::string> lines, curves;
    auto read = [&](const Sheet& sheet, std::size_t from) {
      for (std::size_t t = from; t < sheet.texts.size(); ++t) {
        const std::string& text = sheet.texts[t].text;
        if (text.find("\u2013") != std::string::npos) lines.push_back(text);
        if (text.size() > 1 && text[0] == 'C' && std::isdigit(text[1]) &&
            sheet.texts[t].style.size < 7)
          curves.push_back(text);
      }
    };
    read(plat.sheet, plat.labels.size());
    EXPECT_EQ(static_cast<int>(lines.size()) + plat.continuedLines, plat.numberedLines);
    for (std::size_t k = 0; k < plat.further.size(); ++k) {
      const Sheet& further = plat.further[k];
      EXPECT_EQ(further.width, plat.sheet.width);
      EXPECT_EQ(further.height, plat.sheet.height);
      EXPECT_TRUE(HasText(further, "Sheet " + std::to_string(k + 2) + " of " + sheets));
      EXPECT_TRUE(HasText(further, "Line table (continued)") ||
                  HasText(further, "Line and curve tables (continued)") ||
                  HasText(further, "Curve table (continued)"));
      EXPECT_TRUE(HasText(further, "LINE TABLE (cont.)") || HasText(further, "CURVE TABLE") ||
                  HasText(further, "CURVE TABLE (cont.)"));
      read(further, 0);
    }
    ASSERT_TRUE(plat.byCorners);
    std::vector<std::string> straight;
    for (const tract::Call& call : c.tract.calls)
      if (!call.curve) straight.push_back(call.from + "\u2013" + call.to);
    EXPECT_EQ(lines, straight);
    ASSERT_EQ(static_cast<int>(curves.size()), plat.curves);
    for (std::size_t i = 0; i < curves.size(); ++i)
      EXPECT_EQ(curves[i], "C" + std::to_string(i + 1));
  }
}

// Names and numbers the drawing has no room for stand on a detail: the crowded group of
// tracts alone on a further sheet at the larger scale that fits it, every corner of it named
// there, the first sheet's title block saying where the detail is and the detail's that it
// is one; nothing is left off.
TEST(LayOutPlat, WhatTheDrawingHasNoRoomForStandsOnADetail) {
  tract::Tract large = testing::Blob(100, 3000), small = testing::Blob(21, 200);
  large.name = "LARGE LOT";
  small.name = "SMALL LOT";
  struct Case {
    const char* name;
    std::vector<tract::Tract> tracts;
    const char* scale;  // nullptr: fit
    const char* detail;
    std::size_t corners;  // of the tract detailed
  } cases[] = {
      {"a small tract drawn apart from a large one", {large, small}, nullptr, "SMALL LOT", 21},
      {"100 calls at 1 in = 2000 ft", {testing::Blob(100, 3000)}, "1in=2000ft", "Tract 1", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlatOptions options;
    if (c.scale) options.scale = PlatScaleNamed(c.scale);
    Plat plat = LaidOutAll(c.tracts, options);
    EXPECT_EQ(plat.leftOff, 0);
    EXPECT_FALSE(plat.leftOffAt.empty());  // off the first sheet, on the detail
    ASSERT_EQ(plat.details.size(), 1u);
    EXPECT_TRUE(plat.details[0].starts_with(std::string(c.detail) + " at 1 in = "))
        << plat.details[0];
    ASSERT_GT(plat.further.size(), plat.continuedSheets);
    const Sheet& detail = plat.further[plat.continuedSheets];
    std::size_t number = plat.continuedSheets + 2;
    EXPECT_TRUE(plat.details[0].ends_with(" on sheet " + std::to_string(number)));
    std::string words, first;
    for (const Text& t : detail.texts) words += t.text + " ";
    for (const Text& t : plat.sheet.texts) first += t.text + " ";
    EXPECT_NE(first.find("Detail of " + std::string(c.detail) + " at "), std::string::npos);
    EXPECT_NE(words.find("Detail: drawn at " + plat.scale.text + " on sheet 1"), std::string::npos);
    EXPECT_NE(words.find("Sheet " + std::to_string(number) + " of " +
                         std::to_string(plat.further.size() + 1)),
              std::string::npos);
    // Every corner of the tract detailed is named on the detail, alone or with the names of
    // its place ("1, 21").
    for (std::size_t k = 1; k <= c.corners; ++k) {
      std::string name = std::to_string(k);
      EXPECT_TRUE(std::any_of(detail.texts.begin(), detail.texts.end(), [&](const Text& t) {
        return t.text == name || t.text.starts_with(name + ", ") || t.text.ends_with(", " + name);
      })) << name;
    }
  }
}

// On request a corner table gives each corner once, in the order of the calls, in feet (or
// the units asked for) north and east of the beginning corner; several tracts' corners
// stand under their titles, each group's from its first tract's beginning.
TEST(LayOutPlat, ACornerTableGivesEachCornerFromTheBeginning) {
  tract::Tract north = Square(200), south = Square(100);
  north.name = "NORTH LOT";
  south.name = "SOUTH LOT";
  struct Case {
    const char* name;
    std::vector<tract::Tract> tracts;
    const char* units;  // nullptr: as written
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"a square",
       {Square(200)},
       nullptr,
       {{"Corner", "North (ft)", "East (ft)"},
        {"A", "0.00", "0.00"},
        {"B", "200.00", "0.00"},
        {"C", "200.00", "200.00"},
        {"D", "0.00", "200.00"}}},
      {"a square in metres",
       {Square(200)},
       "m",
       {{"Corner", "North (m)", "East (m)"},
        {"A", "0.00", "0.00"},
        {"B", "60.96", "0.00"},
        {"C", "60.96", "60.96"},
        {"D", "0.00", "60.96"}}},
      {"two squares apart",
       {north, south},
       nullptr,
       {{"Corner", "North (ft)", "East (ft)"},
        {"NORTH LOT"},
        {"A", "0.00", "0.00"},
        {"B", "200.00", "0.00"},
        {"C", "200.00", "200.00"},
        {"D", "0.00", "200.00"},
        {"SOUTH LOT"},
        {"A", "0.00", "0.00"},
        {"B", "100.00", "0.00"},
        {"C", "100.00", "100.00"},
        {"D", "0.00", "100.00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlatOptions options;
    options.corners = true;
    if (c.units) options.units = tract::LengthUnitNamed(c.units);
    Plat plat = LaidOutAll(c.tracts, options);
    // The blocks of the table from the right (each a closed frame under its title), each
    // one's texts row by row, each row's cells from the left; a block's head and its carried
    // title read once.
    std::vector<const Text*> titles;
    for (std::size_t t = plat.labels.size(); t < plat.sheet.texts.size(); ++t)
      if (plat.sheet.texts[t].text.starts_with("CORNER TABLE"))
        titles.push_back(&plat.sheet.texts[t]);
    ASSERT_FALSE(titles.empty());
    std::sort(titles.begin(), titles.end(),
              [](const Text* a, const Text* b) { return a->centre.x > b->centre.x; });
    std::vector<std::vector<std::string>> rows;
    for (const Text* title : titles) {
      auto frame =
          std::find_if(plat.sheet.strokes.begin(), plat.sheet.strokes.end(), [&](const Stroke& s) {
            return s.closed && s.spots.size() == 4 &&
                   std::fabs(s.spots[0].y - title->centre.y - 5) < 0.01 &&
                   s.spots[0].x < title->centre.x && s.spots[1].x > title->centre.x;
          });
      ASSERT_NE(frame, plat.sheet.strokes.end());
      std::vector<const Text*> cells;
      for (const Text& text : plat.sheet.texts)
        if (text.centre.x > frame->spots[0].x && text.centre.x < frame->spots[1].x &&
            text.centre.y > frame->spots[0].y && text.centre.y < frame->spots[2].y)
          cells.push_back(&text);
      std::stable_sort(cells.begin(), cells.end(), [](const Text* a, const Text* b) {
        return std::tuple(a->centre.y, a->centre.x) < std::tuple(b->centre.y, b->centre.x);
      });
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 0 || cells[i]->centre.y != cells[i - 1]->centre.y) rows.emplace_back();
        rows.back().push_back(cells[i]->text);
      }
    }
    std::vector<std::string> head = rows.front();
    for (std::size_t r = rows.size(); r-- > 1;)
      if (rows[r] == head || rows[r][0].ends_with(" (cont.)"))
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
    EXPECT_EQ(rows, c.rows);
  }
}

// A line table whose distances are all written in one unit names it once, in the column's
// head; written in several, each distance keeps its own.
TEST(LayOutPlat, ATableColumnOfOneUnitNamesItInItsHead) {
  struct Case {
    const char* firstUnit;
    const char* head;
    const char* cell;  // of the line written 10 feet
  } cases[] = {{"feet", "Feet", "10"}, {"chains", "Distance", "10 feet"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstUnit);
    tract::Tract t = testing::Crowded(24);
    for (tract::Call& call : t.calls) call.distanceText = "10 feet";
    t.calls[0].distanceText = std::string("10 ") + c.firstUnit;
    t.calls.back().distanceText = "12.5 feet";
    Plat plat = LaidOut(t, {});
    ASSERT_EQ(plat.numberedLines, 25);
    EXPECT_TRUE(HasText(plat.sheet, c.head));
    EXPECT_TRUE(HasText(plat.sheet, c.cell));
    EXPECT_EQ(HasText(plat.sheet, "12.5"), std::string(c.head) == "Feet");
  }
}

TEST(LayOutPlat, ACurveIsAnArcWithARowOfTheCurveTable) {
  PlatOptions options;
  options.scale = PlatScaleNamed("1in=50ft");
  Plat plat = LaidOut(CurvedLot(), options);
  EXPECT_EQ(plat.curves, 1);
  auto arc = std::find_if(plat.sheet.arcs.begin(), plat.sheet.arcs.end(),
                          [](const Arc& a) { return a.radius > 10; });
  ASSERT_NE(arc, plat.sheet.arcs.end());
  EXPECT_NEAR(arc->radius, 144, 1e-9);  // 100 ft at 1 in = 50 ft
  EXPECT_TRUE(arc->clockwise);
  for (const char* text : {"CURVE TABLE", "C1", "100.00 ft", "157.08 ft", "90°00'00\" R",
                           "N 45°00'00\" E", "141.42 ft"})
    EXPECT_TRUE(HasText(plat.sheet, text)) << text;
  ExpectLabelsApart(plat);
}

TEST(LayOutPlat, TitleBlockStatesTheClosureAreaAndDeclination) {
  tract::Tract t = Square(208.71032);
  t.date = "March 3, 1852";
  t.declination = tract::Declination{5.5, "Declination: line"};
  Plat plat = LaidOut(t, {}, PlatSummary{"1:12,300", 43560.0});
  for (const char* text :
       {"Square lot", "File: square.txt", "Date: March 3, 1852", "Closure: 1:12,300",
        "Area: 43,560 sq ft (1.0000 acres)", "N", "MN", "MN 5°30' E"})
    EXPECT_TRUE(HasText(plat.sheet, text)) << text;
  // The first call, due north as written, is drawn 5.5 degrees east of north.
  const Stroke* first = nullptr;
  for (const Stroke& s : plat.sheet.strokes)
    if (s.spots.size() == 2 && std::abs(s.spots[1].y - s.spots[0].y) > 100)
      first = first ? first : &s;
  ASSERT_TRUE(first);
  double dx = first->spots[1].x - first->spots[0].x, dy = first->spots[0].y - first->spots[1].y;
  EXPECT_NEAR(std::atan2(dx, dy) * 180 / M_PI, 5.5, 1e-9);
}

TEST(LayOutPlat, RefusesWhatItCannotDraw) {
  FixedMeasure measure;
  Plat plat;
  std::string error;
  PlatOptions tooLarge;
  tooLarge.scale = PlatScaleNamed("1in=10ft");
  tooLarge.landscape = true;
  tract::Tract square = Square(200);
  EXPECT_EQ(LayOutPlat({&square, 1}, tooLarge, {}, measure, plat, error), PlatOutcome::kNoRoom);
  EXPECT_EQ(error,
            "at 1 in = 10 ft the tract (20.0 in by 20.0 in) is larger than the drawing room "
            "(9.2 in by 5.3 in)");
  tract::Tract none;
  EXPECT_EQ(LayOutPlat({&none, 1}, {}, {}, measure, plat, error), PlatOutcome::kUndrawable);
  EXPECT_EQ(error, "the tract has no calls to draw");
  tract::Tract huge = Square(1e308);
  huge.calls[1].distance = 1e308;
  huge.calls[0].azimuth = 45;
  huge.calls.push_back(testing::Line("A", "E", 45, 1e308));
  huge.calls.push_back(testing::Line("E", "F", 45, 1e308));
  EXPECT_EQ(LayOutPlat({&huge, 1}, {}, {}, measure, plat, error), PlatOutcome::kUndrawable);
  EXPECT_EQ(error, "the coordinates of the tract are too large to draw");
}

TEST(LayOutPlat, DamagedOrHostileValuesAreDrawnWithinBounds) {
  tract::Tract t = CurvedLot();
  t.title = std::string(2'000'000, 'T');  // a header line of a huge file
  t.calls[0].to = t.calls[1].from = std::string(100'000, 'B');
  t.calls[1].curve->radius = std::nan("");  // no radius: the arc through both ends
  t.calls[2].curve = t.calls[1].curve;
  t.calls[2].curve->radius = 0;
  Plat plat = LaidOut(t, {});
  for (const Text& text : plat.sheet.texts) EXPECT_LE(text.text.size(), 203u);
  for (const Arc& arc : plat.sheet.arcs) EXPECT_TRUE(std::isfinite(arc.radius) && arc.radius > 0);
  EXPECT_EQ(plat.curves, 2);
}

TEST(Shortened, CutsWholeCharacters) {
  EXPECT_EQ(Shortened("N 45°30' E", 5), "N 45°…");
  EXPECT_EQ(Shortened("N 45°30' E", 10), "N 45°30' E");
  EXPECT_EQ(Shortened("°°°", 2), "°°…");
}

TEST(LayOutPlat, ATractWithoutExtentIsDrawnAtTheLargestScale) {
  tract::Tract t;
  t.beginning = "A";
  t.calls = {testing::Line("A", "A", 0, 0)};
  Plat plat = LaidOut(t, {});
  EXPECT_EQ(plat.scale.text, "1 in = 1 ft");
  EXPECT_TRUE(HasText(plat.sheet, "A"));
}

}  // namespace
}  // namespace q2::plat
