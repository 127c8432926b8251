#include "deed/description_parser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "deed/call_echo.h"
#include "deed/description_text.h"

namespace q2::deed {
namespace {

constexpr double kLink = 0.66;

tract::Tract Parsed(const std::string& text) {
  TractReading r = ParseDescription(text, "T");
  EXPECT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
  return r.tracts.empty() ? tract::Tract{} : r.tracts.front();
}

// One call as deeds and field books write it, with the azimuth and feet it stands for.
TEST(DescriptionParser, CallsAsDeedsWriteThem) {
  struct Case {
    const char* call;
    double azimuth;
    double feet;
  } cases[] = {
      {"N 45°30'15\" E 200 feet", 45.504166666666667, 200},
      {"S 44°30'15\" E 12 chains 50 links", 135.49583333333334, 825},
      {"N45-30-15E 100.00 ft", 45.504166666666667, 100},
      {"N 45 30 15 E 100'", 45.504166666666667, 100},
      {"N45.5E 100 ft", 45.5, 100},
      {"N 45 1/2 E 100 ft", 45.5, 100},
      {"N 45½ W 100 ft", 314.5, 100},
      {"North 45 degrees 30 minutes East 100 feet", 45.5, 100},
      {"South 12 deg. 15 min. West 3 rods", 192.25, 49.5},
      {"due north 200 ft", 0, 200},
      {"due West 200 ft", 270, 200},
      {"North 200 feet", 0, 200},
      {"East 1,320.50 feet", 90, 1320.5},
      {"N. 10° W. 66 ft.", 350, 66},
      {"S 0°00' E 10 ft", 180, 10},
      {"N 90° E 10 ft", 90, 10},
      {"S 89º59′59″ W 10 ft", 269.99972222222222, 10},
      {"N 45°30’ E 10 ft", 45.5, 10},
      {"N 45°30.5' E 10 ft", 45.508333333333333, 10},
      {"N 45° 30' 15'' E 10 ft", 45.504166666666667, 10},
      {"N 45d30m E 10 ft", 45.5, 10},
      {"N 45 E, a distance of 200.00 feet", 45, 200},
      {"N 45 E for a distance of 200.00 feet", 45, 200},
      {"S 45 W 200 1/2 feet", 225, 200.5},
      {"S 45 W 200 feet 6 inches", 225, 200.5},
      {"S 45 W 12.50 ch", 225, 825},
      {"S 45 W 12 ch 50 lk", 225, 825},
      {"S 45 W 12 chains and 50 links", 225, 825},
      {"S 45 W 50 links", 225, 50 * kLink},
      {"S 45 W 100 metres", 225, 100 * 3937.0 / 1200},
      {"S 45 W 100 m", 225, 100 * 3937.0 / 1200},
      {"S 45 W 10 poles", 225, 165},
      {"S 45 W 10 perches", 225, 165},
      {"S 45 W 10 yards", 225, 30},
      {"S 45 W 2 ropes", 225, 40},
      {"S 45 W 100 Texas varas", 225, 10000.0 / 36},
      {"S 45 W 100 New Mexico varas", 225, 274.24},
      {"N 45°30′ E 200.00′", 45.5, 200},
      {"S. 89° 59' 59\" W. 1,320.00 ft.", 269.99972222222222, 1320},
      {"N 0°00'00\" W 10 ft", 0, 10},
      {"N45°E200ft", 45, 200},
      {"NORTH 45 DEGREES EAST 200 FEET", 45, 200},
      {"N 45-30 E 10 ft", 45.5, 10},
      {"N 45° 30' 15.25\" E 10 ft", 45.504236111111111, 10},
      {"S 45 W 33 ft 6 in", 225, 33.5},
      {"S 45 W 200' 6\"", 225, 200.5},
      {"N 45 E 10 yds", 45, 30},
      {"N 45 E 1 chain 25 links", 45, 82.5},
      {"S 3 rods 4 links", 180, 49.5 + 4 * kLink},
  };
  for (const Case& c : cases) {
    tract::Tract t = Parsed(std::string("thence ") + c.call + " to a stone;");
    ASSERT_EQ(t.calls.size(), 1u) << c.call;
    EXPECT_NEAR(t.calls[0].azimuth, c.azimuth, 1e-9) << c.call;
    EXPECT_NEAR(t.calls[0].distance, c.feet, 1e-9) << c.call;
  }
}

// The words clerks lead into a call with, and the calls whose direction comes from the line
// before: each description and the azimuth and feet of every call it gives.
TEST(DescriptionParser, CallsAsClerksLeadIntoThem) {
  const double metre = 3937.0 / 1200;
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> calls;
  } cases[] = {
      {"thence N 10 E 100 feet; thence with the same bearing 50 feet;", {{10, 100}, {10, 50}}},
      {"thence N 10 E 100 feet; thence continuing on the same course a distance of 50 feet;",
       {{10, 100}, {10, 50}}},
      {"thence N 10 E 100 feet; thence by the same 20 poles;", {{10, 100}, {10, 330}}},
      {"THENCE 10.00 feet South; thence 20 feet East", {{180, 10}, {90, 20}}},
      {"thence S 10 W crossing a branch at 40 poles, in all 120 poles to a stake;", {{190, 1980}}},
      {"thence S 10 W at 40 poles a branch, at 120 poles a stake;", {{190, 1980}}},
      {"thence N 10 E parallel with the East line of said Quarter 814.81 feet to a point;",
       {{10, 814.81}}},
      {"thence N 10 E 100 feet; thence deflecting 20°45' to the left 50 feet;",
       {{10, 100}, {349.25, 50}}},
      {"thence N 10 E 100 feet; thence deflecting right 10° 50 feet", {{10, 100}, {20, 50}}},
      {"thence N 10 E 100 feet; thence with a deflection angle of 5° to the right, 50 feet",
       {{10, 100}, {15, 50}}},
      {"thence N 0 E 100 feet; thence at a right angle to the preceding line to the left 50 feet",
       {{0, 100}, {270, 50}}},
      {"thence N 0 E 100 feet; thence westerly at a right angle to the preceding line 50 feet",
       {{0, 100}, {270, 50}}},
      {"thence N 0 E 100 feet; thence with an interior angle of 90° 50 feet", {{0, 100}, {90, 50}}},
      {"COM AT A STONE; TH N 10 E 100 FT; TH S 80 E 50 FT", {{10, 100}, {100, 50}}},
      {"thence with the line of No. 2229 south 320 poles", {{180, 5280}}},
      {"thence South with the line of Smith 100 poles to a stake", {{180, 1650}}},
      {"thence along the North right-of-way line of Main Street N 89 E for a distance of 205.83 "
       "feet",
       {{89, 205.83}}},
      {"thence N 10 E 75.56 meters (247.90 feet)", {{10, 75.56 * metre}}},
      {"thence N 10 E 100 feet to the beginning of a curve; thence N 20 E 10 feet to the point of "
       "curvature (PC);",
       {{10, 100}, {20, 10}}},
  };
  for (const Case& c : cases) {
    tract::Tract t = Parsed(c.text);
    ASSERT_EQ(t.calls.size(), c.calls.size()) << c.text;
    for (std::size_t k = 0; k < c.calls.size(); ++k) {
      EXPECT_NEAR(t.calls[k].azimuth, c.calls[k].first, 1e-9) << c.text << " call " << k + 1;
      EXPECT_NEAR(t.calls[k].distance, c.calls[k].second, 1e-9) << c.text << " call " << k + 1;
    }
  }
}

TEST(DescriptionParser, ACallsTextSpanEndsAfterItsLastWord) {
  tract::Tract t = Parsed("thence N 10 E 100 feet to a stone;\nthence S 5 W\n  12 chains;");
  ASSERT_EQ(t.calls.size(), 2u);
  EXPECT_EQ(t.calls[0].endLine, 1);
  EXPECT_EQ(t.calls[0].endColumn, 23);
  EXPECT_EQ(t.calls[1].line, 2);
  EXPECT_EQ(t.calls[1].endLine, 3);
  EXPECT_EQ(t.calls[1].endColumn, 12);
}

TEST(DescriptionParser, RefusalsNameTheLineColumnAndWhatWasExpected) {
  struct Case {
    const char* text;
    int line;
    int column;
    const char* expected;
  } cases[] = {
      {"thence N 45 E 200 feat to a stone", 1, 19, "a unit of length"},
      {"thence N 45°30' 200 feet", 1, 17, "E or W to end the bearing"},
      {"thence S 95° E 10 ft", 1, 10, "at most 90°"},
      {"thence N 45°75' E 10 ft", 1, 10, "below 60"},
      {"Beginning at a stone;\nthence N [illegible] E 200 feet;", 2, 10,
       "the angle of the bearing"},
      {"thence N ?? E 200 feet;", 1, 10, "the angle of the bearing"},
      // The OCR's % for a degree sign right after the direction: no line runs past it.
      {"thence north 2% along the fence 100 feet;", 1, 8, "a call"},
      {"Beginning at a stone;\nthence N forty-five degrees 200 feet;", 2, 29, "E or W"},
      {"thence N 45 E", 1, 14, "a distance"},
      {"a stone by the road", 1, 1, "at least one call"},
      {"thence N 45 E 200 varas", 1, 19, "Texas, New Mexico or California varas"},
      {"Declination: 2°30'\nthence N 45 E 10 ft", 1, 19, "E or W after the declination"},
      {"thence N 45 E 10 ft\x01", 1, 20, "not a control character"},
      {"thence along a curve having a radius of 100 ft and an arc of 50 ft", 1, 16,
       "to the right or to the left"},
      {"thence along a curve to the right having a radius of 100 ft", 1, 60, "arc length"},
      {"thence along a curve to the left with a radius of 100 ft and an arc of 50 ft", 1, 16,
       "chord bearing of a curve that begins"},
      {"thence N 45°30'15 E 10 ft", 1, 16, "E or W to end the bearing"},
      {"thence Nroth 45 E 200 ft", 1, 8, "a call"},
      {"thence S 45 W 200 feet; thence; thence N 1 E 1 ft", 1, 31, "a call"},
      {"Title: a\nTitle: b\nthence N 1 E 1 ft", 2, 1, "each header line once"},
      {"Bearings: sideways\nthence N 1 E 1 ft", 1, 11, "azimuths or quadrants"},
      {"Units: furlongs\nthence N 1 E 1 ft", 1, 8, "a unit of length"},
      {"Bearings: azimuths\nthence 361° 10 ft", 2, 8, "an azimuth of at most 360°"},
      {"thence along a curve to the right, radius 10 ft, chord 30 ft", 1, 61, "diameter"},
      {"thence N 0 E 100 feet; thence at a right angle to the preceding line 50 feet", 1, 31,
       "to the right or to the left after a right angle"},
      {"thence N 1 E 1 ft; thence along a curve to the right, radius 100 ft, arc 50 ft, chord "
       "40 ft",
       1, 35, "curve data that agree"},
      // A concave side along the travel gives no turn; one against the turn written is wrong.
      {"thence N 0 E 100 ft; thence along a curve concave to the north, radius 100 ft, arc 50 ft",
       1, 43, "a concave side across"},
      {"thence N 0 E 100 ft; thence along a curve to the right, concave westerly, radius 100 "
       "ft, arc 50 ft",
       1, 57, "agrees with the turn written (to the right)"},
      {"thence N 0 E 100 ft; thence 50 ft along a curve, radius 100 ft, arc 50 ft", 1, 29,
       "one arc length"},
      {"thence N 0 E 100 ft; thence along a curve concave to the sky, radius 100 ft", 1, 58,
       "the compass direction"},
      {"thence N 0 E 100 ft to the beginning of a curve to the left having a radius of 100 ft; "
       "thence along said curve to the left, radius 120 ft, arc 50 ft",
       1, 106, "the same data for the curve as where it begins"},
  };
  for (const Case& c : cases) {
    TractReading r = ParseDescription(c.text, "T");
    ASSERT_TRUE(r.tracts.empty()) << c.text;
    EXPECT_EQ(r.refusal.line, c.line) << c.text << " " << RefusalText("T", r.refusal);
    EXPECT_EQ(r.refusal.column, c.column) << c.text << " " << RefusalText("T", r.refusal);
    EXPECT_NE(r.refusal.expected.find(c.expected), std::string::npos)
        << c.text << " " << RefusalText("T", r.refusal);
  }
}

TEST(DescriptionParser, ARefusalQuotesAShortPieceOfWhatItFound) {
  TractReading r = ParseDescription("thence N 45 E 200 " + std::string(5000, 'x'), "T");
  ASSERT_TRUE(r.tracts.empty());
  EXPECT_EQ(r.refusal.found, std::string(40, 'x') + "...");
}

TEST(DescriptionParser, HeaderLinesAndRemarks) {
  tract::Tract t = Parsed(
      "Title: Lot 7, Block C\r\n"
      "Date: 1852-04-12\r\n"
      "Location: Travis County, Texas\r\n"
      "Basis of bearings: magnetic\r\n"
      "Declination: 2°30' W\r\n"
      "\r\n"
      "Beginning at an iron pin on the south side of Mill Road; thence N 45°30' E 200 varas\r\n"
      "to a stone; thence S 44°30'15\" E 12 chains 50 links along the line of Smith;\r\n"
      "thence to the point of beginning, N 10 W 5 ft.\r\n");
  EXPECT_EQ(t.title, "Lot 7, Block C");
  EXPECT_EQ(t.date, "1852-04-12");
  EXPECT_EQ(t.location, "Travis County, Texas");
  EXPECT_EQ(t.basis, "magnetic");
  ASSERT_TRUE(t.declination);
  EXPECT_DOUBLE_EQ(t.declination->east, -2.5);
  EXPECT_EQ(t.declination->source, "Declination: line 5");
  ASSERT_EQ(t.calls.size(), 3u);
  EXPECT_NEAR(t.calls[0].distance, 200 * 100.0 / 36, 1e-9);  // Texas varas from the location
  EXPECT_EQ(t.calls[0].remark,
            "Beginning at an iron pin on the south side of Mill Road; thence ... to a stone");
  EXPECT_EQ(t.calls[1].remark, "thence ... along the line of Smith");
  EXPECT_EQ(t.calls[2].remark, "thence to the point of beginning, ... .");
  EXPECT_EQ(t.calls[0].bearingText, "N 45°30' E");
  EXPECT_EQ(t.calls[0].distanceText, "200 varas");
  EXPECT_EQ(t.calls[1].line, 8);
  EXPECT_EQ(t.calls[1].column, 20);
  EXPECT_EQ(t.beginning, "1");
  EXPECT_EQ(t.calls[2].from, "3");
  EXPECT_EQ(t.calls[2].to, "4");
}

TEST(DescriptionParser, MoreOrLessAndSentencesStayWithTheirCall) {
  tract::Tract t = Parsed(
      "thence N 45 E 200 feet, more or less, to a stone. Thence S 45 E 10 ft to an oak, thence "
      "due west 5 ft");
  ASSERT_EQ(t.calls.size(), 3u);
  EXPECT_EQ(t.calls[0].remark, "thence ... more or less, to a stone.");
  EXPECT_EQ(t.calls[1].remark, "Thence ... to an oak");
  EXPECT_EQ(t.calls[2].remark, "thence ...");
}

TEST(DescriptionParser, FieldBookOfAzimuthsWithABareUnit) {
  tract::Tract t = Parsed(
      "Bearings: azimuths\nUnits: chains\n"
      "45.5 10.00\n135°30' 10.00 to an oak\n225-30-00 10\n315.5 10\n");
  ASSERT_EQ(t.calls.size(), 4u);
  EXPECT_DOUBLE_EQ(t.calls[1].azimuth, 135.5);
  EXPECT_DOUBLE_EQ(t.calls[2].azimuth, 225.5);
  EXPECT_DOUBLE_EQ(t.calls[3].distance, 660);
  EXPECT_EQ(t.calls[1].remark, "... to an oak");
}

TEST(DescriptionParser, CurvesReduceToTheirChord) {
  // Radius 300, arc 150: delta = 0.5 rad = 28°38'52.4", chord 2 R sin(delta / 2).
  const double delta = 0.5 * 180 / M_PI;
  const double chord = 600 * std::sin(0.25);
  tract::Tract t = Parsed(
      "thence N 0° E 100 feet; thence along a curve to the right having a radius of 300.00 feet "
      "and an arc length of 150.00 feet; thence along a non-tangent curve to the left, radius "
      "300 ft, central angle 28°38'52\", the chord of which bears S 30°00' W 148.44 feet; "
      "thence along a curve to the right with a radius of 300 feet and a chord length of "
      "148.44 feet;");
  ASSERT_EQ(t.calls.size(), 4u);
  ASSERT_TRUE(t.calls[1].curve);
  EXPECT_TRUE(t.calls[1].curve->right);
  EXPECT_NEAR(t.calls[1].curve->delta, delta, 1e-9);
  EXPECT_NEAR(t.calls[1].distance, chord, 1e-9);
  EXPECT_NEAR(t.calls[1].azimuth, delta / 2, 1e-9);  // tangent to the line before
  EXPECT_NEAR(t.calls[2].azimuth, 210, 1e-9);        // its own chord bearing
  EXPECT_NEAR(t.calls[2].distance, 148.44, 1e-9);    // the chord as written
  EXPECT_FALSE(t.calls[2].curve->right);
  // Tangent to the end of the left curve: 210 - delta / 2, then right by delta / 2.
  EXPECT_NEAR(t.calls[3].azimuth, 210 - t.calls[2].curve->delta / 2 + t.calls[3].curve->delta / 2,
              1e-9);
}

TEST(DescriptionParser, DescriptionInCodePage437) {
  // 0xF8 is the degree sign in code page 437.
  tract::Tract t = Parsed(
      "thence N 45\xF8"
      "30' E 200 ft;");
  ASSERT_EQ(t.calls.size(), 1u);
  EXPECT_DOUBLE_EQ(t.calls[0].azimuth, 45.5);
  EXPECT_EQ(t.calls[0].bearingText, "N 45°30' E");
  // A UTF-8 description with one DOS degree sign pasted into it reads whole.
  tract::Tract mixed = Parsed("thence N 45°30' E 200 ft; thence S 10\xF8 W 10 ft;");
  ASSERT_EQ(mixed.calls.size(), 2u);
  EXPECT_DOUBLE_EQ(mixed.calls[0].azimuth, 45.5);
  EXPECT_DOUBLE_EQ(mixed.calls[1].azimuth, 190);
}

// The bytes of `text` in UTF-16, after its byte-order mark unless `mark` is false.
std::string Utf16(std::u16string_view text, bool little, bool mark = true) {
  std::string bytes = !mark ? "" : little ? "\xFF\xFE" : "\xFE\xFF";
  for (char16_t unit : text) {
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    bytes += little ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// A Windows editor's "Unicode" text, UTF-16 with its byte-order mark, either way round.
TEST(DescriptionParser, DescriptionInUtf16) {
  struct Case {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {Utf16(u"thence N 45\u00B030' E 200 ft;", true), "thence N 45°30' E 200 ft;"},
      {Utf16(u"thence N 45\u00B030' E 200 ft;", false), "thence N 45°30' E 200 ft;"},
      {Utf16(u"\U0001F333 \u011A", true), "\xF0\x9F\x8C\xB3 \xC4\x9A"},  // a pair; 1A in a unit
      {Utf16(u"a\xD800"
             u"b",
             true),
       "a\uFFFDb"},                            // an unpaired surrogate
      {Utf16(u"ab", true) + "c", "ab\uFFFD"},  // a lone last byte
      {Utf16(u"ab\x1A junk", true), "ab"},     // a Ctrl-Z ends it
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(IsDescriptionUtf8(c.bytes));
    EXPECT_EQ(DescriptionUtf8(c.bytes), c.utf8);
  }
  for (const std::string& bytes :
       {cases[0].bytes, Utf16(u"thence N 45\u00B030\u2019 E 200 ft;\r\n", true, false),
        Utf16(u"thence N 45\u00B030' E 200 ft;\r\n", false, false)}) {
    TractReading reading = ParseDescription(bytes, "T");
    ASSERT_EQ(reading.tracts.size(), 1u) << reading.refusal.expected;
    EXPECT_DOUBLE_EQ(reading.tracts[0].calls[0].azimuth, 45.5);
    EXPECT_EQ(reading.tracts[0].calls[0].column, 8);
  }
}

// Without its byte-order mark, UTF-16 is read only where it is plain: its NULs all on one side
// of their pairs, its units text with no control character; other bytes with a NUL stay as
// they are, and the NUL is refused where it stands.
TEST(DescriptionParser, Utf16WithoutItsMarkIsReadWhereItIsPlain) {
  struct Case {
    std::string bytes;
    std::string utf8;  // empty: not UTF-16, and refused at a NUL
  };
  const Case cases[] = {
      {Utf16(u"N 45\u00B0 E\r\n", true, false), "N 45° E\r\n"},
      {Utf16(u"N 45\u00B0 E\r\n", false, false), "N 45° E\r\n"},
      {Utf16(u"N\U0001F333\u2019", true, false), "N\xF0\x9F\x8C\xB3\u2019"},  // a pair
      {Utf16(u"ab\x1A", true, false) + "junk", "ab"},                         // a Ctrl-Z ends it
      {Utf16(u"N 45 E", true, false).substr(1), ""},  // an odd number of bytes
      {std::string("N\0\0E", 4), ""},                 // NULs on both sides
      {Utf16(u"N\x01 E", true, false), ""},           // a control character
      {Utf16(u"N\xD800 E", true, false), ""},         // an unpaired surrogate
      {Utf16(u"N\x85 E", false, false), ""},          // a C1 control
  };
  for (const Case& c : cases) {
    if (!c.utf8.empty()) {
      EXPECT_FALSE(IsDescriptionUtf8(c.bytes)) << c.utf8;
      EXPECT_EQ(DescriptionUtf8(c.bytes), c.utf8);
      continue;
    }
    TractReading refused = ParseDescription(c.bytes, "T");
    EXPECT_TRUE(refused.tracts.empty());
    EXPECT_EQ(refused.refusal.found, "U+0000") << refused.refusal.found;
  }
}

// A description that is its own UTF-8 is read where it lies; every other one is converted
// first, and the two ways read alike.
TEST(DescriptionParser, OnlyAnOwnUtf8DescriptionIsReadUnconverted) {
  struct Case {
    std::string bytes;
    bool own;
  };
  const Case cases[] = {
      {"thence N 45 E 200 ft;", true},
      {"thence N 45\xC2\xB0 E 200 ft;", true},           // a UTF-8 degree sign
      {"thence N 45 E 200 ft; \xF0\x9F\x8C\xB3", true},  // four bytes
      {"\xEF\xBB\xBFthence N 45 E 200 ft;", false},      // a byte-order mark
      {"thence N 45 E 200 ft;\x1A junk", false},         // a Ctrl-Z and what follows
      {"thence N 45\xF8 E 200 ft;", false},              // code page 437
      {"thence N 45 E 200 ft; \xC0\xB0", false},         // an overlong form
      {"thence N 45 E 200 ft; \xED\xA0\x80", false},     // a surrogate
      {"thence N 45 E 200 ft; \xE2\x80", false},         // cut short at the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDescriptionUtf8(c.bytes), c.own) << c.bytes;
    EXPECT_EQ(DescriptionUtf8(c.bytes) == c.bytes, c.own) << c.bytes;
    TractReading asGiven = ParseDescription(c.bytes, "T");
    TractReading converted = ParseDescription(DescriptionUtf8(c.bytes), "T");
    ASSERT_EQ(asGiven.tracts.size(), 1u) << c.bytes;
    ASSERT_EQ(converted.tracts.size(), 1u) << c.bytes;
    EXPECT_EQ(asGiven.tracts[0].calls[0].remark, converted.tracts[0].calls[0].remark);
    EXPECT_EQ(asGiven.tracts[0].calls[0].bearingText, converted.tracts[0].calls[0].bearingText);
  }
}

TEST(DescriptionParser, WordsThatAreNoCallStayInTheRemarks) {
  tract::Tract t = Parsed(
      "Being the N 1/2 of Lot 3; thence N 10 E 100 ft to a point of curve; thence along said "
      "curve to the left having a radius of 50 ft and an arc length of 20 ft to a pin.");
  ASSERT_EQ(t.calls.size(), 2u);
  EXPECT_EQ(t.calls[0].remark, "Being the N 1/2 of Lot 3; thence ... to a point of curve");
  EXPECT_EQ(t.calls[1].remark, "thence along said ... to a pin.");
}

TEST(CallEcho, InTheDeedsOwnNotation) {
  struct Case {
    const char* call;
    const char* echo;
  } cases[] = {
      {"S 44°30'15\" E 12 chains 50 links", "S 44°30'15\" E  825.00 ft (12 ch 50 lk)"},
      {"N45.5E 200 feet", "N 45.5° E  200.00 ft"},
      {"N 45 E 200.125 ft", "N 45°00'00\" E  200.125 ft"},
      {"N 45°30'15.5\" W 100 metres", "N 45°30'15.5\" W  328.08 ft (100.00 m)"},
      {"due south 3 rods", "S 0°00'00\" E  49.50 ft (3.00 rd)"},
      // Two units, or a fraction, in the decimals that read back to the feet shown.
      {"N 10 E 3 yd 4 ft", "N 10°00'00\" E  13.00 ft (4.333 yd)"},
      {"N 10 E 3 chains 4 feet", "N 10°00'00\" E  202.00 ft (3 ch 6.06 lk)"},
      {"N 10 E 100 1/3 chains", "N 10°00'00\" E  6622.00 ft (100.3333 ch)"},
      {"N 10 E 2 miles 3 chains", "N 10°00'00\" E  10758.00 ft (2.0375 mi)"},
  };
  for (const Case& c : cases) {
    tract::Tract t = Parsed(std::string("thence ") + c.call + ";");
    ASSERT_EQ(t.calls.size(), 1u) << c.call;
    EXPECT_EQ(EchoCall(t.calls[0]), c.echo) << c.call;
  }
}

TEST(CallEcho, EveryEchoReadsBackToTheSameCall) {
  tract::Tract t = Parsed(
      "thence N 45°30'15\" E 12 ch 50 lk; thence N45.25W 100 m; thence along a curve to the "
      "right having a radius of 300.00 feet and an arc length of 150.00 feet; thence S 3 W 2 "
      "Texas varas; thence N 10 E 7 rods 3 feet; thence S 5 W 2 miles 3 chains; thence along a "
      "curve to the right (chord bears east 3 yd 4 ft, radius 25 ft); thence along a curve to "
      "the right having a radius of 99999999 feet and a central angle of 57°17'44.8\";");
  std::string echoed;
  for (const tract::Call& call : t.calls) echoed += "thence " + EchoCall(call) + ";\n";
  tract::Tract again = Parsed(echoed);
  ASSERT_EQ(again.calls.size(), t.calls.size()) << echoed;
  for (std::size_t k = 0; k < t.calls.size(); ++k) {
    EXPECT_NEAR(again.calls[k].azimuth, t.calls[k].azimuth, 0.5 / 3600) << echoed;
    EXPECT_NEAR(again.calls[k].distance, t.calls[k].distance, 0.005) << echoed;
  }
}

}  // namespace
}  // namespace q2::deed
