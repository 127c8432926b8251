// The structure of descriptions as clerks write them: ties, witnesses, several tracts,
// exceptions, references to land, the unmeasured side to the beginning, and the warnings
// for words that no call took.
#include <gtest/gtest.h>

#include <cmath>

#include "deed/description_parser.h"

namespace q2::deed {
namespace {

TractReading Read(const std::string& text) {
  TractReading r = ParseDescription(text, "T");
  EXPECT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
  return r;
}

std::string Warnings(const TractReading& r) {
  std::string out;
  for (const Warning& w : r.warnings) out += WarningText("T", w) + "\n";
  return out;
}

TEST(DescriptionStructure, ACommencingTiePlacesTheBeginningAndIsNoSide) {
  TractReading r = Read(
      "Commencing at the south quarter corner of Section 12; thence N 89°30' E 660 feet; "
      "thence N 0°30' W 20 feet to the point of beginning; thence N 0°30' W 100 feet; thence "
      "N 89°30' E 100 feet; thence S 0°30' E 100 feet; thence S 89°30' W 100 feet to the "
      "point of beginning.");
  ASSERT_EQ(r.tracts.size(), 1u);
  const tract::Tract& t = r.tracts[0];
  ASSERT_EQ(t.ties.size(), 1u);
  EXPECT_EQ(t.ties[0].mark, "the south quarter corner of Section 12");
  ASSERT_EQ(t.ties[0].calls.size(), 2u);
  EXPECT_EQ(t.ties[0].calls[0].from, "T1");
  EXPECT_EQ(t.ties[0].calls[0].to, "T2");
  EXPECT_EQ(t.ties[0].calls[1].to, "1");
  EXPECT_DOUBLE_EQ(t.ties[0].calls[0].distance, 660);
  ASSERT_EQ(t.calls.size(), 4u);
  EXPECT_EQ(t.calls[0].from, "1");
  EXPECT_DOUBLE_EQ(t.calls[0].distance, 100);
  EXPECT_EQ(Warnings(r), "");
}

TEST(DescriptionStructure, APointOfBeginningNamedOnlyByTheLastSideIsNoTie) {
  TractReading r = Read(
      "Commencing at an iron pin; thence N 100 feet; thence E 100 feet; thence S 100 feet; "
      "thence W 100 feet to the point of beginning.");
  EXPECT_TRUE(r.tracts[0].ties.empty());
  EXPECT_EQ(r.tracts[0].calls.size(), 4u);
}

// Ties written in the beginning clause: each is one tie, and the sides follow it.
TEST(DescriptionStructure, TiesOfTheBeginningClause) {
  struct Case {
    const char* beginning;
    const char* mark;
    std::vector<std::pair<double, double>> calls;  // azimuth, feet
  } cases[] = {
      {"Beginning at a point which bears South a distance of 122.5 feet from the NE corner of "
       "Lot 4",
       "the NE corner of Lot 4",
       {{180, 122.5}}},
      // The words before the beginning clause may end in a ";" of their own.
      {"An alley in Block J, further described as follows; BEGINNING at a point which bears "
       "South a distance of 122.5 feet from the Northeast corner of Block J",
       "the Northeast corner of Block J",
       {{180, 122.5}}},
      {"Beginning at an iron pin, from whence the corner of Section 12 bears N 10 W 2 chains",
       "the corner of Section 12",
       {{170, 132}}},
      {"COM E 81 FT FR NW COR. BLK. 8, PLAT A, PLEASANT GROVE CITY SURVEY",
       "NW COR. BLK. 8, PLAT A, PLEASANT GROVE CITY SURVEY",
       {{90, 81}}},
      {"Beginning at a point 100 feet North and 50 feet East of the SW corner of Section 12",
       "the SW corner of Section 12",
       {{0, 100}, {90, 50}}},
      {"Begin at a point 30 feet North and 49 feet East of the Southwest corner of the said "
       "SW4 of the NW4 and run",
       "the Southwest corner of the said SW4 of the NW4",
       {{0, 30}, {90, 49}}},
      {"Beginning at a point 25.5 feet South and 40 feet West of the NE corner of Lot 3",
       "the NE corner of Lot 3",
       {{180, 25.5}, {270, 40}}},
      {"Beginning on the South line of the Northwest Quarter 1050.72 feet North 89 degrees 29 "
       "minutes 25 seconds West (assumed bearing) from the Southeast corner thereof",
       "the Southeast corner thereof",
       {{270 + 30 / 60.0 + 35 / 3600.0, 1050.72}}},
      {"Beginning at a point N 45 E 20 feet from the center of the road",
       "the center of the road",
       {{45, 20}}},
      // A distance leading the start word, its direction restated in parentheses.
      {"A part of the NW 1/4 of sec. 24, commencing at a point on the north line of said "
       "quarter section, 12.02 chains west (W) of the northeast (NE) corner of said quarter "
       "section",
       "the northeast (NE) corner of said quarter section",
       {{270, 793.32}}},
      {"commencing 8.33 chains south (S) of the northwest (NW) corner of lot No. 1",
       "the northwest (NW) corner of lot No. 1",
       {{180, 549.78}}},
      {"Commencing 96.8 rods North and 155 rods West from the Southeast corner of Section 11",
       "the Southeast corner of Section 11",
       {{0, 1597.2}, {270, 2557.5}}},
      // In parentheses, the degree sign an apostrophe: a tie, never the tract's first side.
      {"Beginning at a fence post (said beginning point being also located North 89'18'01\" "
       "West 2921.09 feet, more or less, to a pipe fence post from the East quarter corner of "
       "Section 32)",
       "the East quarter corner of Section 32",
       {{360 - (89 + 18 / 60.0 + 1 / 3600.0), 2921.09}}},
      // Two legs from the beginning to the mark: walked back from the mark, the last first.
      {"Beginning at a point in the South line of Lot 11, from whence the Southeast corner of "
       "Section 36 bears South 00°00'30\" West, 32 feet and South 89°59' East, 1605.07 feet",
       "the Southeast corner of Section 36",
       {{270 + 1 / 60.0, 1605.07}, {30 / 3600.0, 32}}},
      // A traverse from the corner to the mark, the tract begun again "from said corner".
      {"Beginning at corner No. 1, from which U.S.C. and G.S. bench mark, which is a bronze "
       "plate set in cement, bears by traverse as follows: S. 60° E., 145.4 ft.; S. 5° W., 30.5 "
       "ft., to line of mean high tide, thence across the townsite; S. 64½° E., 1.7 ft.; to "
       "bench mark",
       "U.S.C. and G.S. bench mark",
       {{295.5, 1.7}, {5, 30.5}, {300, 145.4}}},
      // A place "about 3 miles" off and a strip's width are no ties; a clause after the
      // beginning that goes on placing the corner is of it.
      {"Beginning at corner no. 1 in the village of Snag Point, about 3 miles northeast of the "
       "town of Dillingham; this corner is located on line 3-4 of U.S. survey no. 155, having "
       "a true bearing of N. 7°15' W., distant 10.08 chs. along said line 3-4, from corner no. "
       "4 of U.S. survey no. 1793",
       "corner no. 4 of U.S. survey no. 1793",
       {{352.75, 665.28}}},
      // A tract's text that opens by placing its corner, with no start word.
      {"The southeast corner of the United States military reservation is located 160 yards "
       "southeast of the southeast corner of cabin",
       "the southeast corner of cabin",
       {{135, 480}}},
      {"That a ten foot, North and South alley, beginning at a point 35 feet south of the "
       "Northeast corner of Lot 177",
       "the Northeast corner of Lot 177",
       {{180, 35}}},
      // Azimuths from south, "the azimuth and distance to MARK is A—D", the second leg from
      // the first mark ("and from said ...").
      {"Bearings: azimuths from south\nBeginning at a point marked by tack, from which the "
       "azimuth (measured clockwise from true south) and distance to concrete monument "
       "\"North Base\" is 338°33'15\"—1,501.38 feet; and from said \"North Base\" the azimuth "
       "and distance to triangulation station Punchbowl is 247°34'52.4\"—8,261.80 feet",
       "triangulation station Punchbowl",
       {{247 + 34 / 60.0 + 52.4 / 3600.0, 8261.8}, {338 + 33 / 60.0 + 15 / 3600.0, 1501.38}}},
      // Coordinates referred to a mark, and that mark's own referred to another: one tie
      // from the last mark, its legs first.
      {"BEGINNING at a pin, the coordinates of said point of beginning referred to station "
       "\"Punchbowl\" being 1,150.59 ft. south and 2,912.28 ft. east, and running",
       "station \"Punchbowl\"",
       {{180, 1150.59}, {90, 2912.28}}},
      {"BEGINNING at a pin, the coordinates of said point of beginning referred to a \"+\" in "
       "concrete monument being 287.30 feet north and 403.37 feet west, and the coordinates of "
       "said \"+\" in concrete monument referred to triangulation station \"Koko Head\" "
       "being 4,250.0 ft. north and 19,002.60 ft. west",
       "triangulation station \"Koko Head\"",
       {{0, 4250}, {270, 19002.6}, {0, 287.3}, {270, 403.37}}},
      // The mark tied in turn to another mark: one tie from the last, its calls first.
      {"COM AT PT IN FENCE, S 50'04\"W 139.64 FT FR NE COR BLK 14, WHICH BLK COR IS N 88 "
       "55'54\"W 29.94 FT & S 1 04'06\"W 27.25 FT FR SUR MONU",
       "SUR MONU",
       {{360 - (88 + 55 / 60.0 + 54 / 3600.0), 29.94},
        {180 + 1 + 4 / 60.0 + 6 / 3600.0, 27.25},
        {180 + 50 / 60.0 + 4 / 3600.0, 139.64}}},
  };
  for (const Case& c : cases) {
    std::string text = std::string(c.beginning) +
                       "; thence N 10 E 100 feet; thence S 80 E 100 feet; thence S 10 W 100 "
                       "feet; thence N 80 W 100 feet to the beginning.";
    TractReading r = Read(text);
    ASSERT_EQ(r.tracts.size(), 1u) << text;
    const tract::Tract& t = r.tracts[0];
    ASSERT_EQ(t.ties.size(), 1u) << text;
    EXPECT_EQ(t.ties[0].mark, c.mark) << text;
    ASSERT_EQ(t.ties[0].calls.size(), c.calls.size()) << text;
    for (std::size_t k = 0; k < c.calls.size(); ++k) {
      EXPECT_NEAR(t.ties[0].calls[k].azimuth, c.calls[k].first, 1e-9) << text;
      EXPECT_NEAR(t.ties[0].calls[k].distance, c.calls[k].second, 1e-9) << text;
    }
    EXPECT_EQ(t.ties[0].calls.back().to, "1") << text;
    EXPECT_EQ(t.calls.size(), 4u) << text;
    EXPECT_EQ(Warnings(r), "") << text;
  }
}

// "from said monument the azimuths and distances to stations are: NAME A—D; NAME A—D": each
// station ties the beginning through the monument, none is a side; a second tract begun "from
// said point of beginning" after its tie starts no fan of lines.
TEST(DescriptionStructure, StationsListedFromTheTiesMarkTieTheBeginningThroughIt) {
  const std::string square =
      "thence from said point of beginning, 90°00'—100.00 ft.; 180°00'—100.00 ft.; "
      "270°00'—100.00 ft.; 0°00'—100.00 ft. to the point of beginning.\n";
  TractReading r = Read(
      "Bearings: azimuths\nBeginning at monument no. 10, from which the azimuth and distance to "
      "monument no. 11 is 41°08'50\"—850.84 ft.; from said monument no. 11 the azimuths and "
      "distances to triangulation stations are:\nTantalus 177°29'54\"—24,149.2 ft.; "
      "Kalepeanoa 217°53'20\"—14,761.2 ft.;\n" +
      square +
      "EXCEPTING THEREFROM: Beginning at a point from which the azimuth and distance to "
      "monument no. 10 is 112°27'45\"—70.87 ft., " +
      square);
  ASSERT_EQ(r.tracts.size(), 2u);
  const tract::Tract& t = r.tracts[0];
  EXPECT_EQ(t.calls.size(), 4u);
  struct Leg {
    double azimuth, feet;
  };
  const std::vector<std::pair<std::string, std::vector<Leg>>> ties = {
      {"monument no. 11", {{41 + 8 / 60.0 + 50 / 3600.0, 850.84}}},
      {"Tantalus",
       {{177 + 29 / 60.0 + 54 / 3600.0, 24149.2}, {41 + 8 / 60.0 + 50 / 3600.0, 850.84}}},
      {"Kalepeanoa",
       {{217 + 53 / 60.0 + 20 / 3600.0, 14761.2}, {41 + 8 / 60.0 + 50 / 3600.0, 850.84}}},
  };
  ASSERT_EQ(t.ties.size(), ties.size());
  for (std::size_t n = 0; n < ties.size(); ++n) {
    EXPECT_EQ(t.ties[n].mark, ties[n].first);
    ASSERT_EQ(t.ties[n].calls.size(), ties[n].second.size()) << ties[n].first;
    for (std::size_t k = 0; k < ties[n].second.size(); ++k) {
      // Written from the beginning toward the mark: walked from the mark, reversed.
      EXPECT_NEAR(t.ties[n].calls[k].azimuth, std::fmod(ties[n].second[k].azimuth + 180, 360),
                  1e-9);
      EXPECT_NEAR(t.ties[n].calls[k].distance, ties[n].second[k].feet, 1e-9);
    }
  }
  EXPECT_EQ(r.tracts[1].calls.size(), 4u);
  EXPECT_EQ(r.tracts[1].ties.size(), 1u);
  EXPECT_EQ(Warnings(r), "");
}

// The last calls of a deed quoted alone, led by "thence" and ending at a beginning they never
// began at, are warned as a fragment; calls led by "thence" that close nothing are not.
TEST(DescriptionStructure, CallsQuotedFromTheEndOfADeedAreWarnedAsAFragment) {
  struct Case {
    const char* text;
    const char* warned;  // the words quoted; "" for none
  } cases[] = {
      {"\"Thence (from the white oak) north 23 west 16 poles to a stake; thence with it north 55 "
       "east 245 poles to the beginning, containing 89 acres.\"",
       "Thence (from the white oak)"},
      {"thence N 10 E 100 feet; thence S 80 E 50 feet; thence to the point of beginning.",
       "thence N"},
      {"thence N 10 E 100 feet to a stone; thence S 80 E 50 feet to a stake.", ""},
      {"Beginning at a stone; thence N 10 E 100 feet; thence S 80 E 50 feet to the beginning.", ""},
  };
  for (const Case& c : cases) {
    std::string warned = Warnings(Read(c.text));
    if (*c.warned == '\0')
      EXPECT_EQ(warned, "") << c.text;
    else
      EXPECT_NE(warned.find("'" + std::string(c.warned) +
                            "': the description begins at a call, from a corner its words do "
                            "not place"),
                std::string::npos)
          << c.text << "\n"
          << warned;
  }
}

// The words before the calls that make them a strip's center line; a center line named by a
// call or a corner makes nothing open.
TEST(DescriptionStructure, TheCenterLineOfAStripIsAnOpenLine) {
  const std::string calls =
      "Beginning at a stake; thence N 45 E 200 feet; thence N 10 E 150 feet; thence S 80 E 100 "
      "feet to the road.";
  struct Case {
    const char* words;
    const char* warned;  // the words quoted; "" for a boundary
  } cases[] = {
      {"A strip 10 feet wide, 5 feet on each side of the following described center line:",
       "5 feet on each side of the following described center line"},
      {"Being 7.5 feet on either side of a line described as follows:",
       "7.5 feet on either side of a line"},
      {"An easement, the centerline of which is described as follows:",
       "centerline of which is described as follows"},
      {"A strip lying on both sides of the center line:", "both sides of the center line"},
      {"A tract on the center line of Main Street, described as follows:", ""},
  };
  for (const Case& c : cases) {
    std::string text = std::string(c.words) + " " + calls;
    TractReading r = Read(text);
    ASSERT_EQ(r.tracts.size(), 1u) << text;
    bool open = *c.warned != '\0';
    EXPECT_EQ(r.tracts[0].centerLine, open) << text;
    EXPECT_EQ(r.tracts[0].calls.size(), 3u) << text;
    std::string warned = Warnings(r);
    if (open)
      EXPECT_NE(warned.find("'" + std::string(c.warned) +
                            "': these calls are a center line, not a boundary"),
                std::string::npos)
          << warned;
    else
      EXPECT_EQ(warned, "") << text;
  }
  TractReading road = Read(
      "Beginning at a stake; thence N 100 feet along the center line of the road, as follows "
      "the fence; thence E 100 feet; thence S 100 feet; thence W 100 feet to the beginning.");
  EXPECT_FALSE(road.tracts[0].centerLine);
}

TEST(DescriptionStructure, WitnessesOfCornersAreNoCalls) {
  TractReading r = Read(
      "Beginning at a stone, from which a white oak 12 in. bears N 10 W 15 links; thence N 10 "
      "E 100 feet to a stake, from which a W.O. 10 ins. diam. bears N 20 E 22 lks., and a "
      "hickory bears S 5 E 10 links; thence S 80 E 100 feet; thence S 10 W 100 feet; thence N "
      "80 W 100 feet to the beginning.");
  const tract::Tract& t = r.tracts[0];
  EXPECT_EQ(t.calls.size(), 4u);
  EXPECT_TRUE(t.ties.empty());
  ASSERT_EQ(t.witnesses.size(), 3u);
  EXPECT_EQ(t.witnesses[0].corner, "1");
  EXPECT_EQ(t.witnesses[0].what, "a white oak 12 in.");
  EXPECT_NEAR(t.witnesses[0].azimuth, 350, 1e-9);
  EXPECT_NEAR(t.witnesses[0].distance, 15 * 0.66, 1e-9);
  EXPECT_EQ(t.witnesses[0].bearingText, "N 10 W");
  EXPECT_EQ(t.witnesses[1].corner, "2");
  EXPECT_EQ(t.witnesses[1].what, "a W.O. 10 ins. diam.");
  EXPECT_EQ(t.witnesses[2].corner, "2");
  EXPECT_EQ(t.witnesses[2].what, "a hickory");
  EXPECT_NEAR(t.witnesses[2].azimuth, 175, 1e-9);
}

// Reference marks listed after "from which", each after "bears" and a ";": all the corner's
// witnesses, none a tie and none a side.
TEST(DescriptionStructure, AListOfReferenceMarksIsTheCornersWitnesses) {
  TractReading r = Read(
      "Beginning at corner no. 1, from which the northwest corner of Marsh Hotel bears S. 32° "
      "E., 138 ft. distant; the U. S. G. S. monument on Pilcher Mountain bears N. 20° E., "
      "approximately 4½ miles distant; and the south corner of schoolhouse bears N. 59° W., 683 "
      "ft. distant.\nThence from said corner no. 1, by metes and bounds, N. 48° W., 125 ft. to "
      "corner no. 2; N. 40° E., 200 ft. to corner no. 3; S. 48° E., 125 ft. to corner no. 4; "
      "S. 40° W., 200 ft. to corner no. 1, the place of beginning.");
  const tract::Tract& t = r.tracts[0];
  EXPECT_EQ(t.calls.size(), 4u);
  EXPECT_TRUE(t.ties.empty());
  ASSERT_EQ(t.witnesses.size(), 3u);
  const char* what[] = {"the northwest corner of Marsh Hotel",
                        "the U. S. G. S. monument on Pilcher Mountain",
                        "the south corner of schoolhouse"};
  double feet[] = {138, 4.5 * 5280, 683};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(t.witnesses[k].corner, "1");
    EXPECT_EQ(t.witnesses[k].what, what[k]);
    EXPECT_NEAR(t.witnesses[k].distance, feet[k], 1e-9);
  }
  EXPECT_EQ(Warnings(r), "");
}

// Bearing trees as field notes write them: after "brs." and another call of the clause, or
// without "bears" at all, a tree's size before its bearing and distance.
TEST(DescriptionStructure, BearingTreesWrittenWithoutWhichAreWitnesses) {
  struct Case {
    const char* corner;  // the words after "thence N 10 E 100 vrs. to a stake"
    const char* what;
  } cases[] = {
      {", pine 20 in. diam. brs. S. 2 vrs.", "pine 20 in. diam."},
      {" a pine 10 in. dia. N 20 E 4 vrs.", "a pine 10 in. dia."},
      {", P.O. 30 in. diam. mkd. J.B.K. bears E. 85 vrs", "P.O. 30 in. diam. mkd. J.B.K."},
  };
  for (const Case& c : cases) {
    std::string text = std::string(
                           "Location: Shelby County, Texas\nBeginning at a stake a gum 8 in. S 5 W "
                           "3 vrs.; thence N 10 E "
                           "100 vrs. to a stake") +
                       c.corner +
                       "; thence S 80 E 100 vrs.; thence S 10 W 100 vrs.; thence N 80 W 100 "
                       "vrs. to the beginning.";
    TractReading r = Read(text);
    ASSERT_EQ(r.tracts.size(), 1u) << text;
    const tract::Tract& t = r.tracts[0];
    EXPECT_EQ(t.calls.size(), 4u) << text;
    EXPECT_TRUE(t.ties.empty()) << text;
    ASSERT_EQ(t.witnesses.size(), 2u) << text;
    EXPECT_EQ(t.witnesses[0].corner, "1") << text;
    EXPECT_EQ(t.witnesses[0].what, "a gum 8 in.") << text;
    EXPECT_EQ(t.witnesses[1].corner, "2") << text;
    EXPECT_EQ(t.witnesses[1].what, c.what) << text;
  }
}

// A side as measured anew, in parentheses after the record side, is that side's remark.
TEST(DescriptionStructure, ASideMeasuredAnewInParenthesesIsItsRemark) {
  struct Case {
    const char* measured;  // after "thence N 10 E 100 feet"
    const char* remark;
  } cases[] = {
      {" (meas. N 10 01 E 100.2 feet)",
       "Beginning at a stake; thence ... (meas. N 10 01 E 100.2 feet)"},
      {" along a fence (North 10°06' East 100.33 feet along a wire fence)",
       "Beginning at a stake; thence ... along a fence (North 10°06' East 100.33 feet along a wire "
       "fence)"},
  };
  for (const Case& c : cases) {
    std::string text = std::string("Beginning at a stake; thence N 10 E 100 feet") + c.measured +
                       "; thence S 80 E 100 feet; thence S 10 W 100 feet; thence N 80 W 100 "
                       "feet to the beginning.";
    TractReading r = Read(text);
    ASSERT_EQ(r.tracts.size(), 1u) << text;
    const tract::Tract& t = r.tracts[0];
    ASSERT_EQ(t.calls.size(), 4u) << text;
    EXPECT_NEAR(t.calls[0].distance, 100, 1e-9) << text;
    EXPECT_NEAR(t.calls[0].azimuth, 10, 1e-9) << text;
    EXPECT_EQ(t.calls[0].remark, c.remark) << text;
    EXPECT_EQ(Warnings(r), "") << text;
  }
}

// "situated about 1,200 feet northwest of Central telegraph station": where the land lies, by
// a distance no one measured; no tie, and no word left unread.
TEST(DescriptionStructure, APlaceAboutADistanceOffIsNoTie) {
  const std::string square =
      "; thence 2,500 feet east; thence 1,250 feet south; thence 2,500 feet west; thence 1,250 "
      "feet north to the place of beginning.";
  for (const char* beginning :
       {"Beginning at the initial corner, which is the northwest corner, situated about 1,200 "
        "feet northwest of Central telegraph station",
        "Beginning at a post about 200 yards south of the mouth of Tonsina River",
        "Beginning at a stake, nearly 40 chains E. from the old cabin",
        "Beginning at a spruce about 3 miles northeast of the town"}) {
    std::string text = std::string(beginning) + square;
    TractReading r = Read(text);
    ASSERT_EQ(r.tracts.size(), 1u) << text;
    EXPECT_TRUE(r.tracts[0].ties.empty()) << text;
    EXPECT_EQ(r.tracts[0].calls.size(), 4u) << text;
    EXPECT_EQ(Warnings(r), "") << text;
  }
}

// The headings of a description of several tracts, each its own tract.
TEST(DescriptionStructure, SeveralTracts) {
  const std::string square =
      " Beginning at a stake; thence N 100 feet; thence E 100 feet; thence S 100 feet; thence "
      "W 100 feet to the beginning.";
  struct Case {
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"TRACT ONE:" + square + "\nTRACT TWO:" + square, {"TRACT ONE", "TRACT TWO"}},
      {"Parcel 1." + square + " Parcel 2." + square, {"Parcel 1", "Parcel 2"}},
      {"FIRST TRACT:" + square + " SECOND TRACT:" + square, {"FIRST TRACT", "SECOND TRACT"}},
      {"Tract No. 1" + square + " Tract No. 2" + square, {"Tract No. 1", "Tract No. 2"}},
      {square + " ALSO," + square, {"Tract 1", "Tract 2"}},
      {square + " ALSO:" + square, {"Tract 1", "Tract 2"}},
      // A closing side and its stated area, then the next tract's tie.
      {" Commencing at a stake; thence N 100 feet; thence E 100 feet; thence S 100 feet; thence "
       "west (W) to the place of beginning, containing 10 acres, and also commencing 8 chains "
       "south (S) of the northwest corner of lot No. 1, thence east 100 feet, thence south 100 "
       "feet, thence west 100 feet, thence north 100 feet to place of beginning.",
       {"Tract 1", "Tract 2"}},
      {square + " and also a strip of land described as follows:" + square, {"Tract 1", "Tract 2"}},
      {square + " Together with a strip of land described as follows:" + square,
       {"Tract 1", "Tract 2"}},
      {square + square, {"Tract 1", "Tract 2"}},
      // Lettered items of a list or table of tracts, the table's rules between its columns.
      {"(a) | Central.—" + square + " |\n(b) | Chestochena.—" + square + " |",
       {"(a) Central", "(b) Chestochena"}},
      {"(a) Central.—" + square + " (b) Copper Center.—" + square,
       {"(a) Central", "(b) Copper Center"}},
      {"(1) North Tract:" + square + "\n(2) South Tract." + square,
       {"(1) North Tract", "(2) South Tract"}},
  };
  for (const Case& c : cases) {
    TractReading r = Read(c.text);
    ASSERT_EQ(r.tracts.size(), c.names.size()) << c.text;
    for (std::size_t k = 0; k < c.names.size(); ++k) {
      EXPECT_EQ(r.tracts[k].name, c.names[k]) << c.text;
      EXPECT_EQ(r.tracts[k].calls.size(), 4u) << c.text;
      EXPECT_FALSE(r.tracts[k].exceptFrom) << c.text;
    }
    EXPECT_EQ(Warnings(r), "") << c.text;
  }
}

TEST(DescriptionStructure, AnExceptionIsATractTakenOutOfTheOneBeforeIt) {
  const std::string square =
      " Beginning at a stake; thence N 100 feet; thence E 100 feet; thence S 100 feet; thence "
      "W 100 feet to the beginning.";
  for (const char* heading :
       {"LESS AND EXCEPT", "SAVE AND EXCEPT", "EXCEPTING THEREFROM", "Excepting and reserving"}) {
    std::string text = "TRACT ONE:" + square + " TRACT TWO:" + square + " " + heading + ":" +
                       " Beginning at the NE corner of said tract; thence S 10 ft; thence W 10 "
                       "ft; thence N 10 ft; thence E 10 ft to the beginning.";
    TractReading r = Read(text);
    ASSERT_EQ(r.tracts.size(), 3u) << text;
    EXPECT_EQ(r.tracts[2].name, heading);
    ASSERT_TRUE(r.tracts[2].exceptFrom) << text;
    EXPECT_EQ(*r.tracts[2].exceptFrom, 1u) << text;
    EXPECT_EQ(r.tracts[2].calls.size(), 4u) << text;
  }
}

// An exception with nothing in it and no tract before it to be taken from is no tract: it is
// warned, never read as a tract of nothing.
TEST(DescriptionStructure, AnExceptionOfNothingBeforeAnyTractIsWarnedAndNoTract) {
  TractReading r = Read("except one, and 1s acre");
  for (const tract::Tract& t : r.tracts)
    EXPECT_TRUE(!t.name.empty() || t.statedArea || t.exceptFrom) << Warnings(r);
  EXPECT_NE(Warnings(r).find("an exception before any tract, with no calls and no area"),
            std::string::npos)
      << Warnings(r);
}

TEST(DescriptionStructure, AReferenceAloneIsATractWithoutCalls) {
  TractReading r = Read(
      "The NE 1/4 of the SW 1/4 of Section 12, T 3 N, R 4 W, containing 40 acres, more or "
      "less.");
  ASSERT_EQ(r.tracts.size(), 1u);
  EXPECT_TRUE(r.tracts[0].calls.empty());
  ASSERT_EQ(r.tracts[0].references.size(), 1u);
  EXPECT_EQ(r.tracts[0].references[0], "NE 1/4 of the SW 1/4 of Section 12, T 3 N, R 4 W");
  EXPECT_EQ(Warnings(r), "");
}

// Lots by front and depth, as acts of sale and town deeds write them: no calls, the measures
// as written, and the area only where the deed makes the lot a rectangle.
TEST(DescriptionStructure, LotsByFrontAndDepth) {
  constexpr double kArpent = 180 * 12.789 / 12;  // the French arpent, feet
  constexpr double kNone = -1;
  struct Case {
    const char* text;
    double front, depth, rear, area;  // feet, square feet; kNone where none
    const char* warnings;
  } cases[] = {
      {"A certain lot of ground, situated in the Parish of St. James, on the right descending "
       "bank of the Mississippi River 60 miles above the City of New Orleans, fronting 2 arpents "
       "on the Mississippi River converging back to the 40 arpent line, and measuring 1 ½ "
       "arpents in the rear.",
       2 * kArpent, 40 * kArpent, 1.5 * kArpent, kNone, ""},
      {"A certain tract of land fronting one arpent and a quarter of an arpent front on the lower "
       "Chenal of False River by a depth of fifty arpents more or less, forty of which back of "
       "the main road.",
       1.25 * kArpent, 50 * kArpent, kNone, kNone, ""},
      {"my dwelling, consisting of four \"arpents\" frontage and forty in depth, with all "
       "buildings",
       4 * kArpent, 40 * kArpent, kNone, kNone, ""},
      {"a tract of land of twenty arpens, more or less, in front, with the ordinary depth, on or "
       "near the bayou Yokely",
       20 * kArpent, 40 * kArpent, kNone, kNone, ""},
      {"Location: Pointe Coupee Parish, Louisiana\nA certain tract of land having one acre front "
       "on False River by a depth of Forty arpents with lines closing towards the rear.",
       191.994, 40 * 191.994, kNone, kNone,
       "T:2:32: warning: 'one acre front' is read as the same number of arpents: a front is a "
       "length, and Louisiana's acts in English write the arpent as an acre\n"},
      {"Location: St. Louis, Missouri\nA lot fronting 3 arpents on the Mississippi by forty "
       "arpents in depth.",
       3 * 192.5, 40 * 192.5, kNone, kNone, ""},
      {"A lot of ground fronting 50 feet on Main Street and running back 150 feet at right angles "
       "to said street.",
       50, 150, kNone, 7500, ""},
      {"A lot having a front of 25 feet on Grove Street and a depth of 100 feet, its side lines "
       "converging, at right angles to the street.",
       25, 100, kNone, kNone, ""},
      {"A lot 30 feet front by 120 feet deep, and 30 feet in the rear, rectangular.", 30, 120, 30,
       3600, ""},
  };
  for (const Case& c : cases) {
    TractReading r = Read(c.text);
    ASSERT_EQ(r.tracts.size(), 1u) << c.text;
    const tract::Tract& t = r.tracts[0];
    EXPECT_TRUE(t.calls.empty()) << c.text;
    ASSERT_TRUE(t.frontAndDepth) << c.text;
    const tract::FrontAndDepth& lot = *t.frontAndDepth;
    EXPECT_NEAR(lot.front.feet, c.front, 1e-9) << c.text;
    EXPECT_NEAR(lot.depth.feet, c.depth, 1e-9) << c.text;
    EXPECT_NEAR(lot.rear ? lot.rear->feet : kNone, c.rear, 1e-9) << c.text;
    EXPECT_NEAR(lot.area.value_or(kNone), c.area, 1e-9) << c.text;
    EXPECT_EQ(Warnings(r), c.warnings) << c.text;
  }
}

TEST(DescriptionStructure, AnUnmeasuredSideToTheBeginningIsComputed) {
  for (const char* closing :
       {"thence direct to the point of beginning.",
        "thence with the meanders of the river to "
        "the beginning.",
        "TH TO POB", "thence to the place of beginning, containing 2 acres."}) {
    std::string text =
        std::string("Beginning at a stake; thence N 300 feet; thence E 400 feet; ") + closing;
    TractReading r = Read(text);
    const tract::Tract& t = r.tracts[0];
    ASSERT_EQ(t.calls.size(), 3u) << text;
    EXPECT_TRUE(t.calls[2].computed) << text;
    EXPECT_FALSE(t.calls[1].computed) << text;
    EXPECT_NEAR(t.calls[2].distance, 500, 1e-9) << text;
    EXPECT_NEAR(t.calls[2].azimuth, 180 + std::atan2(4, 3) * 180 / M_PI, 1e-9) << text;
  }
}

TEST(DescriptionStructure, WordsNoCallTookAreWarned) {
  struct Case {
    const char* text;
    const char* warnings;
  } cases[] = {
      {"thence N 10 E 100 feet, 50 links to a stone;",
       "T:1:25: warning: '50 links' is not part of any call\n"},
      {"thence S 30 E eighty nine Chains to a stone [thirty links - written above]; thence "
       "North two feet",
       "T:1:46: warning: 'thirty links' is not part of any call\n"},
      {"Beginning at a stake; thence S 10 E 100 feet to the beginning, containing Fifty three "
       "poles;",
       ""},
      {"Beginning at a stake; thence N 10 E 100 feet; thence northerly along the creek 200 feet "
       "to a stake; thence S 10 W 50 feet;",
       "T:1:47: warning: 'thence northerly along the creek 200 feet to a stake' is no call: a "
       "direction without a bearing ('northerly') gives no bearing to draw the side on; the side "
       "is left out, and so are the closure and the area it would change\n"},
      {"The East 20 feet of Lot 17; thence N 10 E 100 feet;",
       "T:1:5: warning: 'East 20 feet of' is an offset or strip that only a plat can place; it "
       "is not read as a call\n"},
      // Where a call ends, said by an offset or a distance from something: the call has placed
      // the corner; not so after the call's clause has ended.
      {"thence N 10 E 100 feet to a point on said Bar 10 feet distant from South Bank of Ditch; "
       "thence S 5 E 10 feet",
       ""},
      {"thence N 10 E 100 feet; 10 feet distant from the bank; thence S 5 E 10 feet",
       "T:1:25: warning: '10 feet' is not part of any call\n"},
      // A side no tract that closes can have: longer than all the others together.
      {"Beginning at a post; thence N 16 W 9.00 chains; thence N 80 E 10.00 chains; thence S "
       "73 W 296 chains to the beginning.",
       "T:1:84: warning: 'S 73 W 296 chains' is longer than all the other sides together "
       "(1254.00 ft): no tract that closes has such a side; is a decimal point or a digit of its "
       "length lost?\n"},
      // A direction word after a person's initials is a name, not a call.
      {"Beginning at a bar distant North from the fence of H.T. West 34 feet; thence S 10 W 100 "
       "feet",
       "T:1:62: warning: '34 feet' is not part of any call\n"},
      // The point placed by its tie, described again: no length of its own.
      {"Beginning at a point distant N 1 W 1870 feet from the Section corner, which point is a "
       "bar and distant North from the fence of H.T. West 34 feet; thence S 10 W 100 feet",
       ""},
      {"thence N 89 E 700 feet to a point that is 50.00 feet West of the East line of said "
       "Quarter; thence N 0 W 10 feet",
       ""},
      // A number in a call's own words that the call does not use could be part of its bearing
      // or distance; one that names or counts something, or a distance at a point of the line,
      // stays in the remark.
      {"Beginning at a stake; thence north A1%emo along the line two chains;",
       "T:1:37: warning: '1%' in the words of the call 'A1%emo along the line' is not part of "
       "its bearing or distance\n"},
      {"thence N 10 E along Lots 7 and 8 and the Jones 1/3 league, crossing a branch at 40 poles, "
       "2 chains; thence S 10 W by the 3rd line two chains;",
       ""},
      // A line that goes on past a corner in one clause: its distance may be the whole line's.
      {"thence S 18 E 550 feet to his corner, continuing the same course 1109 feet to a stake;",
       "T:1:39: warning: 'continuing the same course 1109 feet' goes on from the line before it "
       "in one clause: whether its distance is the whole line's or the part past the corner is "
       "not said; it is read as a line of its own\n"},
      {"thence S 18 E 550 feet to his corner; thence continuing the same course 1109 feet; "
       "thence S 18 E 50 feet to his corner, continuing the same course 110 feet more;",
       ""},
      // The direction of a side to the beginning that its calls do not give.
      {"Beginning at a stake; thence N 100 feet; thence E 100 feet; thence north (N) to the "
       "place of beginning.",
       "T:1:68: warning: 'north': the side to the beginning, computed from the calls before it, "
       "runs at 225° from north, not in the direction written; a call before it may be misread "
       "or miswritten\n"},
      {"Beginning at a stake; thence N 100 feet; thence E 100 feet; thence southwesterly to the "
       "place of beginning.",
       ""},
      {"thence N 10 E 100 feet to a 1/2 inch iron rod on a 60 foot right-of-way in Lot 7, "
       "Block 3, recorded in Volume 123, Page 45 on the 3rd day of June, 1923;",
       ""},
      // The numbers of a record, a paragraph and a year, no distances.
      {"Tract I, recorded in File No. 203288-2023 of the Records; thence N 10 E 100 feet;", ""},
      {"253.110. All parts of the land: Beginning at a stake; thence N 10 E 100 feet;", ""},
      {"Beginning at a stake; thence N 10 E 100 perches to the beginning. The fourth day of June "
       "1696.\nper me, "
       "Thomas Addison Deputy Surveyor.",
       ""},
      // Where the land lies, and the bearing and length that name another deed's line.
      {"a Tract on the Lost River about Six Miles within the Boundary Line; Beginning at an Oak; "
       "thence S 10 E 100 poles;",
       ""},
      {"thence N 10 E 100 feet to the road (being part of the south sixty-four degrees east "
       "thir-\nteen hundred ninety feet line of Liber 18, folio 283); thence S 10 W 50 feet",
       ""},
  };
  for (const Case& c : cases) {
    TractReading r = Read(c.text);
    EXPECT_EQ(Warnings(r), c.warnings) << c.text;
  }
}

// Sides that cannot be read are refused at the words that stop them: a side to the beginning
// with a number no call took, and an offset that is all a "thence" says.
TEST(DescriptionStructure, SidesNoCallCanBeMadeOfAreRefused) {
  struct Case {
    const char* side;
    int column;  // of the side's words after "Beginning at a stake; thence N 10 E 100 feet; "
    const char* expected;
  } cases[] = {
      // A number whose unit is left out, in a deed whose other calls give two units.
      {"thence east 20 chains; thence north 19 to the place of beginning.", 37, "a unit of length"},
      {"thence South 15 feet West of and parallel to the north line, a distance of 120 feet;", 8,
       "offset"},
      // Letters run into a distance may be its lost digits ("lt501.38" for 1,501.38).
      {"thence S 80 E along the fence lt501.38 feet;", 15, "distance"},
      // The size of the corner's post is no distance of the side to it.
      {"thence S. 18° E. to corner no. 4, which is a spruce post 5 ft. long, set 18 in. in "
       "ground; thence S 80 W 100 feet",
       18, "distance"},
      // Where the post stands is no distance of the side to it.
      {"thence due west to a post about, 20 feet from high water; thence S 80 W 100 feet", 17,
       "distance"},
  };
  for (const Case& c : cases) {
    const std::string before = "Beginning at a stake; thence N 10 E 100 feet; ";
    TractReading r = ParseDescription(before + c.side, "T");
    ASSERT_TRUE(r.tracts.empty()) << c.side;
    EXPECT_EQ(r.refusal.column, static_cast<int>(before.size()) + c.column) << c.side;
    EXPECT_NE(r.refusal.expected.find(c.expected), std::string::npos) << r.refusal.expected;
  }
}

}  // namespace
}  // namespace q2::deed
