// The words of deeds as clerks and recorders wrote them, family by family: each case is a
// call as found in a recorded description, with the azimuth and feet a careful reader takes
// from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "deed/bearing_reading.h"
#include "deed/call_echo.h"
#include "deed/description_parser.h"

namespace q2::deed {
namespace {

struct CallCase {
  const char* header;  // header lines before the call, or ""
  const char* call;
  double azimuth;  // degrees from north
  double feet;
};

// Reads "HEADER\nthence CALL to a stone;" and checks its one call.
void ExpectCalls(const std::vector<CallCase>& cases) {
  for (const CallCase& c : cases) {
    std::string text = std::string(c.header) + "thence " + c.call + " to a stone;";
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    const tract::Tract& t = r.tracts.front();
    ASSERT_EQ(t.calls.size(), 1u) << text;
    EXPECT_NEAR(t.calls[0].azimuth, c.azimuth, 1e-9) << text;
    EXPECT_NEAR(t.calls[0].distance, c.feet, 1e-9) << text;
  }
}

const std::vector<CallCase> kAzimuthsFromNorthOrFromSouth = {
    {"Bearings: azimuths\n", "azimuth 135°30' 100 feet", 135.5, 100},
    {"Bearings: azimuths from south\n", "azimuth 135°30' 100 feet", 315.5, 100},
    {"Bearings: Azimuths from the South\n", "315°30' 100 feet", 135.5, 100},
    {"Bearings: azimuths from south\n", "180° 100 feet", 0, 100},
    {"Bearings: azimuths from south\n", "N 10° E 100 feet", 10, 100},  // quadrants as written
    {"Bearings: azimuths\n", "azimuth clockwise from True South, 034 degrees 930 feet", 214, 930},
    {"Bearings: azimuths from south\n", "azimuth from north 034 degrees 930 feet", 34, 930},
};

TEST(DeedWords, AzimuthsFromNorthOrFromSouth) {
  ExpectCalls(kAzimuthsFromNorthOrFromSouth);
}

// Azimuths said in the words before the calls, where no header line says them; true
// azimuths whose meridian the words do not name are read from south, as the survey offices
// reckoned them, and the reading says so.
TEST(DeedWords, AzimuthsSaidInTheWordsOfTheDescription) {
  struct Case {
    const char* text;
    std::vector<double> azimuths;
    const char* warnedAt;  // the words the warning points at, or nullptr for none
  } cases[] = {
      {"Beginning at a pipe, and running by azimuths measured clockwise from true South:\n1. "
       "287°00' 91.00 feet to a pipe;\n2. 57°00' 76.85 feet along reserve for 8-foot walk to a "
       "pipe",
       {107, 237},
       nullptr},
      {"Beginning at a point bearing 144° 38' 0\" true and distant 94.0 feet from the Monument, "
       "thence by true azimuths and distances;\n1. 108° 28' 0\", 16.0 feet to a point, thence\n2. "
       "198° 28' 0\", 16.0 feet to a point",
       {288 + 28 / 60.0, 18 + 28 / 60.0},
       "by true azimuths"},
      {"Beginning at a pipe, running by azimuths from the north: 1. 100°30' 10 feet; 2. 190° 10 "
       "feet",
       {100.5, 190},
       nullptr},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    const auto& calls = r.tracts.front().calls;
    ASSERT_EQ(calls.size(), c.azimuths.size()) << text;
    for (std::size_t k = 0; k < calls.size(); ++k)
      EXPECT_NEAR(calls[k].azimuth, c.azimuths[k], 1e-9) << text << " call " << k;
    if (!c.warnedAt) {
      EXPECT_TRUE(r.warnings.empty()) << text << ": " << r.warnings.front().message;
      continue;
    }
    ASSERT_EQ(r.warnings.size(), 1u) << text;
    std::string before = text.substr(0, text.find(c.warnedAt));  // columns count characters
    auto column = std::count_if(before.begin(), before.end(), [](char b) {
      return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    });
    EXPECT_EQ(r.warnings.front().column, static_cast<int>(column) + 1) << text;
    EXPECT_NE(r.warnings.front().message.find("from south"), std::string::npos) << text;
  }
}

// Where a mark is located ("said monument being ... located AZIMUTH and distant D from MARK")
// is no side of the tract: the words say what the mark is, and are echoed with it.
TEST(DeedWords, ThePlaceOfAMarkIsNoSide) {
  std::string text =
      "Beginning at a point bearing 144° 38' 0\" true and distant 94.0 feet from Fort Street "
      "Survey Monument, said monument being a copper bolt located 72° 50' 45\" true and distant "
      "6091.77 ft. from Punch Bowl Triangulation Station, thence by true azimuths and "
      "distances;\n1. 108° 28' 0\", 16.0 feet to a point, thence\n2. 198° 28' 0\", 16.0 feet to "
      "a point";
  TractReading r = ParseDescription(text, "T");
  ASSERT_FALSE(r.tracts.empty()) << RefusalText("T", r.refusal);
  const auto& calls = r.tracts.front().calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[0].azimuth, 288 + 28 / 60.0, 1e-9);
  ASSERT_EQ(r.tracts.front().ties.size(), 1u);
  EXPECT_NE(r.tracts.front().ties.front().mark.find("6091.77 ft. from Punch Bowl"),
            std::string::npos);
}

constexpr double kPole = 16.5;
constexpr double kChain = 66;
constexpr double kLink = 0.66;
constexpr double kTexasVara = 100.0 / 36;

// Colonial grants and old deeds write their numbers out.
const std::vector<CallCase> kNumbersInWords = {
    {"", "South eighty two degrees East eighty poles", 98, 80 * kPole},
    {"", "North forty-five degrees West one hundred and six poles", 315, 106 * kPole},
    {"", "N twenty-three and a half degrees E 10 poles", 23.5, 10 * kPole},
    {"", "South twenty three degrees thirty minutes West fifty poles", 203.5, 50 * kPole},
    {"", "N 10 degrees and thirty minutes E three quarters of a pole", 10.5, 0.75 * kPole},
    {"", "North eighty poles and a half", 0, 80.5 * kPole},
    {"", "S 5 W twenty-three and a half poles", 185, 23.5 * kPole},
    {"", "East two thousand three hundred and forty feet", 90, 2340},
    {"", "N 1 E one chain and fifty links", 1, kChain + 50 * kLink},
    {"", "S eighty-five degrees, ten minutes and fifteen seconds E 1 ft",
     180 - (85 + 10 / 60.0 + 15 / 3600.0), 1},
    {"", "N 10 E one-half mile", 10, 2640},
    {"", "North a hundred poles", 0, 100 * kPole},
    {"", "north seven and seventy-three one—hundredths chains", 0, 7.73 * kChain},
    {"", "east three and seventeen one·hundredths chains", 90, 3.17 * kChain},
    {"", "east three and seventeen hundredths chains", 90, 3.17 * kChain},
    {"", "S 10 E 1-1/2 miles", 170, 7920},
    {"Location: Texas\n", "south 86.4/11 varas", 180, (86 + 4 / 11.0) * kTexasVara},
    // The clerks' "hundd", and words broken by a hyphen where a printed line ends.
    {"", "No 68° Wt Two hundd and Eighty Poles", 292, 280 * kPole},
    {"", "S 70 Wt Two hundd & twelve Poles", 250, 212 * kPole},
    {"", "No 80 Et Two hundd and twelve pos", 80, 212 * kPole},
    {"",
     "south sixty-four degrees thirty-five minutes two seconds east seven hundred twenty-\n"
     "seven and nine-tenths feet",
     180 - (64 + 35 / 60.0 + 2 / 3600.0), 727.9},
    {"",
     "south twenty degrees five minutes thirty-\nfour seconds west six hundred eighteen "
     "five-tenths feet",
     180 + 20 + 5 / 60.0 + 34 / 3600.0, 618.5},
    {"", "N 10 E thir-\nteen hundred ninety feet", 10, 1390},
    {"", "north seventy-four de-\ngrees east sixty two and eleven twenty-fifths perches", 74,
     (62 + 11 / 25.0) * kPole},
    {"", "north ten de- grees seven minutes east, one and three sixteenths chains", 10 + 7 / 60.0,
     (1 + 3 / 16.0) * kChain},
    {"", "North 73 & 1/2 degrees East 10 poles", 73.5, 10 * kPole},
    {"", "west eighty four and twenty-\ntwo twenty-fifths perches", 270, (84 + 22 / 25.0) * kPole},
    {"", "South Eightythree and one half degrees West Eightythree Links", 263.5, 83 * kLink},
    {"",
     "from the said Oake with a line drawne South for the Length of Six hundred and fifty "
     "perches",
     180, 650 * kPole},
    // The same number in digits after it, as modern deeds write it.
    {"", "N 10 E one hundred (100) feet", 10, 100},
    {"",
     "North Ten (10) degrees Thirty (30) minutes East Two Hundred Five and 83/100 (205.83) feet",
     10.5, 205.83},
};

TEST(DeedWords, NumbersInWords) {
  ExpectCalls(kNumbersInWords);
}

// The readers alone, on forms that the words around a call may claim for something else
// ("N 1/2" is also the north half of a section).
TEST(DeedWords, AnglesInWordsAndFractionsOfADegree) {
  struct Case {
    const char* text;
    double azimuth;
  } cases[] = {
      {"North half a degree East", 0.5},
      {"North 1/2 degree East", 0.5},
      {"S one degree and thirty minutes W", 181.5},
      {"N. eighty-nine degrees, fifty-nine minutes and fifty-nine seconds W.", 270 + 1 / 3600.0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    Tokens t;
    ASSERT_FALSE(Tokenize(text, 0, text.size(), 1, 1, t));
    std::optional<Refusal> refused;
    auto bearing = ReadBearing(t, 0, DirectionSettings{}, refused);
    ASSERT_TRUE(bearing) << c.text;
    EXPECT_NEAR(bearing->azimuth, c.azimuth, 1e-9) << c.text;
    EXPECT_EQ(bearing->end, t.size()) << c.text;
    EXPECT_FALSE(bearing->tentative) << c.text;
  }
}

// A compound length is read whole, whatever stands between its parts.
const std::vector<CallCase> kCompoundLengthsWithAnySeparator = {
    {"", "N 10 E 8 chains, 50 links", 10, 8 * kChain + 50 * kLink},
    {"", "N 10 E 8 ch. 50 lks.", 10, 8 * kChain + 50 * kLink},
    {"", "N 10 E 8 chains & 50 links", 10, 8 * kChain + 50 * kLink},
    {"", "N 10 E 8 chains and 50 links", 10, 8 * kChain + 50 * kLink},
    {"", "N 10 E 5 poles + 6 links", 10, 5 * kPole + 6 * kLink},
    {"", "N 10 E 12 feet, 6 inches", 10, 12.5},
    {"", "N 10 E 8chains 50links", 10, 8 * kChain + 50 * kLink},
    {"", "N 10 E 8 chs., and 50 lks", 10, 8 * kChain + 50 * kLink},
    {"", "N 10 E 20 rods 5 feet", 10, 20 * kPole + 5},
    {"", "N 10 E 1 mile 20 chains", 10, 5280 + 20 * kChain},
    {"", "N 7°.E.9. poles and 9 links", 7, 9 * kPole + 9 * kLink},
    // The clerk's interlined links, put in brackets by the transcriber where they belong.
    {"", "S 30 E eighty nine Chains [thirty links - written above so insert here]", 150,
     89 * kChain + 30 * kLink},
};

TEST(DeedWords, CompoundLengthsWithAnySeparator) {
  ExpectCalls(kCompoundLengthsWithAnySeparator);
}

// The abbreviations of recorders and clerks.
const std::vector<CallCase> kRecordersAbbreviations = {
    {"", "N 10 DEG 30' E 100 FT", 10.5, 100},
    {"", "So 68° Et 68 po.", 112, 68 * kPole},
    {"", "No 85° Wt 20 per.", 275, 20 * kPole},
    {"", "S 10 W 12 ch. 50 lks.", 190, 12 * kChain + 50 * kLink},
    {"Location: Travis County, Texas\n", "N 10 W 200 vrs.", 350, 200 * kTexasVara},
    {"", "N 10 W 200 Texas varas", 350, 200 * kTexasVara},
    {"", "N 10 W 3 pls", 350, 3 * kPole},
    {"", "East one hundred peS", 90, 100 * kPole},
    // The clerk's c, written onto the number: chains in a distance, degrees before E or W.
    {"", "West 1c 30 links", 270, 1 * kChain + 30 * kLink},
    {"", "N18cWest 6c75 links", 342, 6 * kChain + 75 * kLink},
    {"", "N 40c E with said Road 4c", 40, 4 * kChain},
    // An ordinal run into its number is no rods.
    {"", "3rd N 29 1/4 E 22 ch", 29.25, 22 * kChain},
    {"", "N 29 E 3 rd", 29, 3 * kPole},
};

TEST(DeedWords, RecordersAbbreviations) {
  ExpectCalls(kRecordersAbbreviations);
}

// The degree sign as clerks and pages print it, and the seconds a typist marked as minutes.
const std::vector<CallCase> kDegreeSignsAsPagesPrintThem = {
    {"", "South eight deges east one hundred twenty four peS", 172, 124 * kPole},
    {"", "south forty three degr West sixty perches", 223, 60 * kPole},
    {"", "South89¦21'10\" West, 1083.29 feet", 269 + 21 / 60.0 + 10 / 3600.0, 1083.29},
    {"", "North 42¦16'22'East, 209.06 feet", 42 + 16 / 60.0 + 22 / 3600.0, 209.06},
    {"", "N 22∘36'40\" W 314.02 feet", 360 - (22 + 36 / 60.0 + 40 / 3600.0), 314.02},
};

TEST(DeedWords, DegreeSignsAsPagesPrintThem) {
  ExpectCalls(kDegreeSignsAsPagesPrintThem);
}

// The degree sign printed as an apostrophe between N or S and E or W, and minutes and seconds
// alone: the marks can be read only so, and are read without a word.
const std::vector<CallCase> kPrimesAlone = {
    {"", "North 89'18'01\" West 2921.09 feet", 270 + 41 / 60.0 + 59 / 3600.0, 2921.09},
    {"", "N 89'36'58\" W along the South line, a distance of 50.00 feet",
     270 + 23 / 60.0 + 2 / 3600.0, 50},
    {"", "S 00'10'22\" W parallel to the East line, a distance of 580.02 feet",
     180 + 10 / 60.0 + 22 / 3600.0, 580.02},
    {"", "South 87'24'13\"East 404.20 feet", 180 - (87 + 24 / 60.0 + 13 / 3600.0), 404.2},
    {"", "S 50'04\"W 139.64 FT", 180 + 50 / 60.0 + 4 / 3600.0, 139.64},
    {"", "N 17'15\"E ALONG FENCE 10.56 FT", 17 / 60.0 + 15 / 3600.0, 10.56},
    {"", "N 12'30''E 100 ft", 12 / 60.0 + 30 / 3600.0, 100},
    // A seconds mark for the degree sign, before minutes and seconds.
    {"", "N 85\" 32' 04\" W, 782.02 feet", 360 - (85 + 32 / 60.0 + 4 / 3600.0), 782.02},
    {"", "S 83'' 37' 00\" E, 758.30 feet", 180 - (83 + 37 / 60.0), 758.3},
    // A stray prime beside the letter changes nothing.
    {"", "N. 73°30' 'W., 92.11 ft.", 360 - 73.5, 92.11},
    {"", "S. 29°19'48\"' W., 72.83 ft.", 180 + 29 + 19 / 60.0 + 48 / 3600.0, 72.83},
};

TEST(DeedWords, PrimesAloneBetweenTheLettersOfABearing) {
  ExpectCalls(kPrimesAlone);
  for (const CallCase& c : kPrimesAlone) {
    TractReading r = ParseDescription(std::string("thence ") + c.call + " to a stone;", "T");
    EXPECT_TRUE(r.warnings.empty()) << c.call << ": " << r.warnings.front().message;
  }
}

// A print or an OCR that damaged the marks or the digits, where only one reading is possible:
// read so, and the warning names the words and what was assumed.
const std::vector<CallCase> kDamagedPrint = {
    {"", "North 89'36' West 50 feet", 270 + 24 / 60.0, 50},
    {"", "S 58' E 31 poles", 122, 31 * kPole},
    {"", "north 501/2 degrees east 4.84 chains", 50.5, 4.84 * kChain},
    {"", "South 00°00'30t' West, 32 feet", 180 + 30 / 3600.0, 32},
    {"", "South 89°59t East, 1605.07 feet", 90 + 1 / 60.0, 1605.07},
    {"", "north 48 degrees 15\" W one hundred & sixty two poles", 360 - 48.25, 162 * kPole},
    {"", "West 2 5. O feet", 270, 25},
    {"", "East 22. 5 feet", 90, 22.5},
    {"", "North 132. 5 feet", 0, 132.5},
    {"", "N 45 E 24,149. 2 ft.", 45, 24149.2},
    {"", "Ea.st 25. O feet", 90, 25},
    {"", "S 00\" 22' 37\" W, 2.65 teet", 180 + 22 / 60.0 + 37 / 3600.0, 2.65},
    {"", "N 10 E twenty-eight clains, fifty links", 10, 28 * kChain + 50 * kLink},
    {"", "S 10 E 686.8 it., along the road", 170, 686.8},
    {"", "North 4 deg. 37 East, 438 feet", 4 + 37 / 60.0, 438},
    {"", "North 83 deg., 20 West 100 feet", 360 - (83 + 20 / 60.0), 100},
    // A reporter's page mark inside the call.
    {"", "North 81.3 *892feet", 0, 81.3},
    // The OCR's 0 for the degree sign, where the digits can be no quadrant's degrees.
    {"", "S 790 09' 26\" W for a distance of 128.00 feet", 259 + 9 / 60.0 + 26 / 3600.0, 128},
    {"", "N 790 12' E 100 feet", 79.2, 100},
    {"", "S 100 50' 34\" E 17.57 feet", 180 - (10 + 50 / 60.0 + 34 / 3600.0), 17.57},
    {"", "N 7 9 0 0 9' 2 6\" E 205.83 feet", 79 + 9 / 60.0 + 26 / 3600.0, 205.83},
    {"", "N 4 5 ° 3 0 ' W 20 feet", 360 - 45.5, 20},
};

TEST(DeedWords, ADamagedPrintReadOneWayIsReadSoAndWarned) {
  ExpectCalls(kDamagedPrint);
  for (const CallCase& c : kDamagedPrint) {
    std::string text = std::string("thence ") + c.call + " to a stone;";
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.warnings.empty()) << c.call;
    const Warning& w = r.warnings.front();
    std::size_t read = w.message.find("' is read as ");
    ASSERT_NE(read, std::string::npos) << c.call << ": " << w.message;
    std::string words = w.message.substr(1, read - 1);
    EXPECT_EQ(text.find(words), static_cast<std::size_t>(w.column - 1))
        << c.call << ": " << w.message;
  }
}

// Primes that no bearing can have, and an angle so marked whose letter is lost, are refused
// there.
TEST(DeedWords, PrimesOutOfRangeAreRefused) {
  struct Case {
    const char* call;
    const char* at;  // the words the refusal points at
  } cases[] = {
      {"N 95'30'10\" E 100 feet", "95'"},
      {"N 89'75'10\" E 100 feet", "89'"},
      {"S 65'04\" W 100 feet", "65'"},
      {"No. 55.75\" West 119 poles", "55.75"},
      {"N 950 10' E 100 feet", "950"},
      // Three numbers so marked are an angle, never a length: the letter after them is lost.
      {"S 00\" 22' 37\" NA', 74111 1'eet", "NA'"},
      {"South 00'34'35\" East 776.91 ft., and 89'11'38\" East 30.00 ft.", "89'"},
  };
  for (const Case& c : cases) {
    std::string text = std::string("thence ") + c.call + " to a stone;";
    TractReading r = ParseDescription(text, "T");
    EXPECT_TRUE(r.tracts.empty()) << c.call;
    EXPECT_EQ(r.refusal.column, static_cast<int>(text.find(c.at)) + 1)
        << c.call << ": " << RefusalText("T", r.refusal);
  }
}

// The echo of a bearing keeps the letters the deed wrote where they hold the line.
TEST(DeedWords, TheEchoKeepsTheLettersWritten) {
  struct Case {
    const char* call;
    const char* echo;
  } cases[] = {
      {"N 90 W 100 feet", "N 90°00'00\" W"},        {"S 0 W 100 feet", "S 0°00'00\" W"},
      {"N 0 W 100 feet", "N 0°00'00\" W"},          {"S 90 W 100 feet", "S 90°00'00\" W"},
      {"So 90 Et 20 poles", "S 90°00'00\" E"},      {"N 45°30' E 100 feet", "N 45°30'00\" E"},
      {"South 10 West 100 feet", "S 10°00'00\" W"},
  };
  for (const Case& c : cases) {
    std::string text = std::string("thence ") + c.call + " to a stone;";
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    std::string echo = EchoCall(r.tracts.front().calls.front());
    EXPECT_EQ(echo.substr(0, echo.find("  ")), c.echo) << text;
  }
}

// Whole descriptions whose "thence" a page ran into the next word or a surveyor used for
// time: the calls read, in order.
TEST(DeedWords, ThenceAsPagesRunItTogether) {
  struct Case {
    const char* text;
    std::vector<double> azimuths;
  } cases[] = {
      {"THENCE S02°24'37\"E 608FT; THENCES88°03'18\"W 954.63FT; THENCE N 10 E 5 FT",
       {180 - (2 + 24 / 60.0 + 37 / 3600.0), 268 + 3 / 60.0 + 18 / 3600.0, 10}},
      {"Thence North 10 feet; ThenceSouth 89 West, 860.30 feet", {0, 269}},
      {"1819 Then Surveyed for James Roberts 50 acres Beginning at a black gum Thence West 100 "
       "poles Thence North 80 poles",
       {270, 0}},
  };
  for (const Case& c : cases) {
    TractReading r = ParseDescription(c.text, "T");
    ASSERT_FALSE(r.tracts.empty()) << c.text << "\n" << RefusalText("T", r.refusal);
    const tract::Tract& t = r.tracts.front();
    ASSERT_EQ(t.calls.size(), c.azimuths.size()) << c.text;
    for (std::size_t k = 0; k < c.azimuths.size(); ++k)
      EXPECT_NEAR(t.calls[k].azimuth, c.azimuths[k], 1e-9) << c.text << " call " << k;
    EXPECT_TRUE(r.warnings.empty()) << c.text;
  }
}

// Intercardinal points, periods anywhere, a bare cardinal with a fraction.
const std::vector<CallCase> kDirectionsAsClerksWroteThem = {
    {"", "North East 20 poles", 45, 20 * kPole},
    {"", "Northeast 20 poles", 45, 20 * kPole},
    {"", "N.E. 20 poles", 45, 20 * kPole},
    {"", "NE 20 poles", 45, 20 * kPole},
    {"", "North West 20 poles", 315, 20 * kPole},
    {"", "S. W. 20 poles", 225, 20 * kPole},
    {"", "South-east 20 poles", 135, 20 * kPole},
    {"", "N. 85°. W. 20 poles", 275, 20 * kPole},
    {"", "N.85°W. 20 poles", 275, 20 * kPole},
    {"", "S 5 1/2°. W 20 poles", 185.5, 20 * kPole},
    {"", "North 83 1/2 perches", 0, 83.5 * kPole},
    {"", "South 20½ poles", 180, 20.5 * kPole},
    {"", "N. N. E. 20 poles", 22.5, 20 * kPole},
    // The clerks' letters for the cardinal directions, with their marks of abbreviation.
    {"", "Et. 32 poles", 90, 32 * kPole},
    {"", "So. 70 poles", 180, 70 * kPole},
    {"", "E' 90 poles", 90, 90 * kPole},
    {"", "No. 115 poles", 0, 115 * kPole},
    {"", "Wt. 140 poles", 270, 140 * kPole},
    {"", "No. 60 E. 60 poles", 60, 60 * kPole},
    {"", "Due So 30 po", 180, 30 * kPole},
    {"", "N53 degrees, W180 poles", 307, 180 * kPole},
    {"", "South 25, East 14 poles", 155, 14 * kPole},
    {"", "due south (true) 100 feet", 180, 100},
    {"", "turns and runs West by the Needle twenty four rods", 270, 24 * kPole},
    {"", "on an assumed bearing of SOUTH along the west line, 20 feet", 180, 20},
    // A bearing split by what its line runs with.
    {"", "south with said telegraph wires, forty degrees west, nineteen and a half poles", 220,
     19.5 * kPole},
    {"", "North along the fence, 10° East, 20 poles", 10, 20 * kPole},
    {"", "south with said line, 40 poles", 180, 40 * kPole},
    // Places on the line with their unit left out, the total after them.
    {"",
     "East crossing said East fork at 157 poles, a branch at 341, crossing another at 481, "
     "in all 709 poles",
     90, 709 * kPole},
    // Bearings reckoned from east or west toward north or south.
    {"", "west 5 Degrees South 30 Rods", 265, 30 * kPole},
    {"", "E 10° N 30 Rods", 80, 30 * kPole},
    {"", "w 24 º S 30 Rods", 246, 30 * kPole},
    {"", "North 55, West 92 poles", 305, 92 * kPole},
    // The colonial degrees and minutes, the mark after the minutes: never inches.
    {"", "with Close's line No. 55.30\" West one hundred and nineteen poles", 304.5, 119 * kPole},
    {"", "on No. 38.30\" East one hundred and forty nine poles", 38.5, 149 * kPole},
    {"", "So. 38.30\" West 132 poles", 218.5, 132 * kPole},
    {"", "N 40.05″ E 20 poles", 40 + 5 / 60.0, 20 * kPole},
    {"Location: Texas\n", "S. 63 dets. 45 minutes East 4.4 vrs.", 116.25, 4.4 * kTexasVara},
    {"", "South: 19 degrees 45 Minutes Easterly 27 perches", 160.25, 27 * kPole},
    // Words a page ran together.
    {"", "north 50 1/2 degreeseast 3.84 chainsto", 50.5, 3.84 * kChain},
};

TEST(DeedWords, DirectionsAsClerksWroteThem) {
  ExpectCalls(kDirectionsAsClerksWroteThem);
}

// Varas, arpents and miles at their legal values, the state taken from the Location: line.
const std::vector<CallCase> kVarasArpentsAndMiles = {
    {"Location: Travis County, Texas\n", "N 10 W 200 varas", 350, 20000.0 / 36},
    {"Location: Los Angeles County, California\n", "N 10 W 100 varas", 350, 3337.2 / 12},
    {"Location: Santa Fe County, New Mexico\n", "N 10 W 100 varas", 350, 274.24},
    {"", "N 10 W 2 arpents", 350, 2 * 191.835},
    {"Location: Parish of St. James, Louisiana\n", "N 10 W 2 arpents", 350, 2 * 191.994},
    {"Location: Texas County, Missouri\n", "N 10 W 2 arpents", 350, 2 * 192.5},
    {"", "N 10 W 2 miles", 350, 10560},
};

TEST(DeedWords, VarasArpentsAndMiles) {
  ExpectCalls(kVarasArpentsAndMiles);
}

// Curves as recorders abstract them: parts in any order, in parentheses, with their letters.
TEST(DeedWords, CurvesAsRecordersWriteThem) {
  struct Case {
    const char* text;
    bool right;
    double radius;
    double chordAzimuth;
    double chord;
    const char* header = "";
  } cases[] = {
      {"ALONG A CURVE TO R (CHORD BEARS: N 3 DEG 28' 29\" E 103.44 FT, RADIUS = 250 FT)", true, 250,
       3 + 28 / 60.0 + 29 / 3600.0, 103.44},
      {"ALONG A CURVE TO L (CHORD BEARS: S 28 DEG 28' 23\" E 14.79 FT, RADIUS = 15 FT) ARC "
       "LENGTH = 15.46 FEET",
       false, 15, 180 - (28 + 28 / 60.0 + 23 / 3600.0), 14.79},
      {"along a curve to the right, R=300.00', L=150.00', CB=S 30°00'00\" W, CH=148.44'", true, 300,
       210, 148.44},
      {"along a curve to the left (R: 300.00 ft, Δ= 28°38'52\", CB: S 30° W, CH: 148.44 ft)", false,
       300, 210, 148.44},
      {"along a curve to the right having a long chord of 148.44 feet bearing S 30 W and a "
       "radius of 300 feet",
       true, 300, 210, 148.44},
      {"along a curve to the right (R=300.00', L=150.00', C.B.=S 30°00'00\" W, CH.=148.44')", true,
       300, 210, 148.44},
      {"along the arc of a curve to the right having a radius of 300.00 feet, an arc distance of "
       "150.00 feet, subtended by a chord bearing S 30°00'00\" W, 148.44 feet",
       true, 300, 210, 148.44},
      // The arc and the radius before the word.
      {"856.76 feet on the arc of a 429.99 foot radius curve to the left through a central angle "
       "of 114°09'46\" (the chord of said curve bears N33°02'08\"E, 721.90 feet)",
       false, 429.99, 33 + 2 / 60.0 + 8 / 3600.0, 721.90},
      // The chord's length without a unit takes the radius's.
      {"around a curve to the right having a radius of 15 feet, a central angle of 62°10'55\", a "
       "chord distance of 15.49, on a bearing of North 58°53'33\" West",
       true, 15, 360 - 58 - 53 / 60.0 - 33 / 3600.0, 15.49},
      // Azimuths from south: the chord as "the direct azimuth and distance", an arc "along the
      // curve", the line the curve runs along between its data.
      {"on a curve to the left along the proposed north side of Kalanianaole Highway with a "
       "radius 2,830.0 ft., the direct azimuth and distance being 260°26'33.5\", 149.30 ft.",
       false, 2830, 80 + 26 / 60.0 + 33.5 / 3600.0, 149.30, "Bearings: azimuths from south\n"},
      {"On a curve to the left, with a radius of 490.00 feet, 357.93 feet along the curve, along "
       "boundary line of land under the control of the Treasury Department, the long chord of "
       "which bears 160°31'00\"—350.02 feet",
       false, 490, 340 + 31 / 60.0, 350.02, "Bearings: azimuths from south\n"},
  };
  for (const Case& c : cases) {
    std::string text = std::string(c.header) + "thence " + c.text + "; thence N 10 E 10 ft";
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    const tract::Call& call = r.tracts.front().calls.front();
    ASSERT_TRUE(call.curve) << text;
    EXPECT_EQ(call.curve->right, c.right) << text;
    EXPECT_NEAR(call.curve->radius, c.radius, 1e-9) << text;
    EXPECT_NEAR(call.azimuth, c.chordAzimuth, 1e-9) << text;
    EXPECT_NEAR(call.distance, c.chord, 1e-9) << text;
  }
}

// "Concave to" a compass side turns a curve toward it, seen along its direction of travel: the
// line it is tangent to, or its chord. Each case: the line before (or none), the curve, its
// side, and the chord's azimuth and length worked by hand (chord = 2 R sin(delta / 2); a
// tangent curve's chord turns delta / 2 from the line before).
TEST(DeedWords, ACurveTurnsTowardTheSideItIsConcaveTo) {
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* before;
    const char* curve;
    bool right;
    double chordAzimuth;
    double chord;
  } cases[] = {
      // Heading N 78°13'22" W (281.7772°), the south on the left: 281.7772 - 21.3186 / 2.
      {"N 78 degrees 13 minutes 22 seconds West, a distance of 243.90 feet",
       "westerly along said north right of way a distance of 186.04 feet along a tangential "
       "curve, concave to the south, having a radius of 500.00 feet and a central angle of 21 "
       "degrees 19 minutes 07 seconds",
       false, 281 + 46 / 60.0 + 38 / 3600.0 - (21 + 19 / 60.0 + 7 / 3600.0) / 2,
       1000 * std::sin((21 + 19 / 60.0 + 7 / 3600.0) / 2 * kPi / 180)},
      // The chord S 88°47'16" E (91.2122°), the south on the right.
      {"N 10 E 10 feet",
       "easterly 188.08 feet along a non-tangential curve, concave to the south, having a radius "
       "of 510.00 feet, a central angle of 21 degrees 07 minutes 48 seconds and a chord that "
       "bears South 88 degrees 47 minutes 16 seconds East, a distance of 187.02 feet",
       true, 180 - 88 - 47 / 60.0 - 16 / 3600.0, 187.02},
      // A quarter circle of radius 100 ft (arc 50 pi) heading north, then heading south.
      {"N 0 E 100 feet", "along a curve concave to the east, radius 100 ft, arc 157.0796 ft", true,
       45, 200 * std::sin(kPi / 4)},
      {"N 0 E 100 feet", "along a curve concave northwesterly, radius 100 ft, arc 157.0796 ft",
       false, 315, 200 * std::sin(kPi / 4)},
      {"S 0 E 100 feet", "along a curve concave easterly, radius 100 ft, arc 157.0796 ft", false,
       135, 200 * std::sin(kPi / 4)},
      {"S 0 E 100 feet", "along a curve concave to the North West, radius 100 ft, delta 90°", true,
       225, 200 * std::sin(kPi / 4)},
  };
  for (const Case& c : cases) {
    std::string text =
        std::string("thence ") + c.before + "; thence " + c.curve + "; thence N 1 E 1 ft";
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    const std::vector<tract::Call>& calls = r.tracts.front().calls;
    ASSERT_EQ(calls.size(), 3u) << text;
    ASSERT_TRUE(calls[1].curve) << text;
    EXPECT_EQ(calls[1].curve->right, c.right) << text;
    EXPECT_NEAR(calls[1].azimuth, c.chordAzimuth, 1e-4) << text;
    EXPECT_NEAR(calls[1].distance, c.chord, 1e-3) << text;
  }
}

// The words that name a curve without its data are words of the remark, never a call; the
// side they give is taken by the curve that follows.
TEST(DeedWords, WordsOfACurveWithoutItsDataAreNoCall) {
  TractReading r = ParseDescription(
      "thence N 10 E 100 feet to the beginning of a curve to the left; thence along said curve, "
      "having a radius of 300 feet and an arc length of 150 feet, to the point of tangency; "
      "thence N 20 W 10 feet",
      "T");
  ASSERT_FALSE(r.tracts.empty()) << RefusalText("T", r.refusal);
  const tract::Tract& t = r.tracts.front();
  ASSERT_EQ(t.calls.size(), 3u);
  EXPECT_FALSE(t.calls[0].curve);
  ASSERT_TRUE(t.calls[1].curve);
  EXPECT_FALSE(t.calls[1].curve->right);
  EXPECT_NEAR(t.calls[1].curve->arc, 150, 1e-9);
}

// A curve's data written where it begins ("to the beginning of a curve to the left having a
// radius of ...") are taken by the call after it that walks "said curve"; the words that name
// its beginning are no call. Each case: the description, and the curve's side, radius, arc and
// the chord's azimuth.
TEST(DeedWords, TheDataOfACurveWrittenWhereItBeginsGoWithTheCallThatWalksIt) {
  struct Case {
    const char* text;
    bool right;
    double radius, arc, chordAzimuth;
  } cases[] = {
      // R 429.99 ft, delta 114°09'46": arc 856.76 ft, the chord N 33°02'08" E 721.90 ft.
      {"thence N 89°52'59\" W 100.00 feet to a 1/2 iron rod found for the beginning of a "
       "non-tangent curve to the left having a radius of 429.99 feet, a delta angle of "
       "114°09'46\" and a long chord bearing and distance of N 33°02'08\" E, 721.90 feet; Thence, "
       "with said non-tangent curve to the left, an arc distance of 856.76 feet to a 1/2 iron rod",
       false, 429.99, 429.99 * (114 + 9 / 60.0 + 46 / 3600.0) * 3.14159265358979323846 / 180,
       33 + 2 / 60.0 + 8 / 3600.0},
      // Tangent to N 82°45'23" E (82.7564°), R 594.15 ft and delta 43°11'09": the chord turns
      // 21°35'34.5" right.
      {"thence North 82°45'23\" East, 430.99 feet to the PC of curve to the right, having a "
       "central angle of 43°11'09\", a radius of 594.15 feet; Thence along said curve an arc "
       "distance of 447.83 feet",
       true, 594.15, 594.15 * (43 + 11 / 60.0 + 9 / 3600.0) * 3.14159265358979323846 / 180,
       82 + 45 / 60.0 + 23 / 3600.0 + (43 + 11 / 60.0 + 9 / 3600.0) / 2},
      // The radius before the word; delta = 92.97 / 160 rad, the chord turned half of it right.
      {"thence North 56°13'49\" East, 100.00 feet to the beginning of a 160.00 foot radius curve "
       "to the right; Thence along said curve an arclength of 92.97 feet",
       true, 160, 92.97, 56 + 13 / 60.0 + 49 / 3600.0 + 92.97 / 160 * 90 / 3.14159265358979323846},
  };
  for (const Case& c : cases) {
    std::string text = std::string(c.text) + "; thence N 1 E 1 ft";
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    const std::vector<tract::Call>& calls = r.tracts.front().calls;
    ASSERT_EQ(calls.size(), 3u) << text;
    EXPECT_TRUE(r.warnings.empty()) << text << "\n" << r.warnings.front().message;
    EXPECT_FALSE(calls[0].curve) << text;
    ASSERT_TRUE(calls[1].curve) << text;
    EXPECT_EQ(calls[1].curve->right, c.right) << text;
    EXPECT_NEAR(calls[1].curve->radius, c.radius, 1e-9) << text;
    EXPECT_NEAR(calls[1].curve->arc, c.arc, 1e-9) << text;
    EXPECT_NEAR(calls[1].azimuth, c.chordAzimuth, 1e-9) << text;
  }
}

// The call keeps the notations its bearing and distance were written in, for the echo.
TEST(DeedWords, ACallKeepsTheNotationItWasWrittenIn) {
  TractReading r = ParseDescription(
      "thence N45.5E 12 ch 50 lk; thence S 10°30'15.5\" W 100.125 feet; thence along a curve to "
      "the right, radius 300 ft, arc 150 ft, chord bears N 20.25 E",
      "T");
  ASSERT_FALSE(r.tracts.empty()) << RefusalText("T", r.refusal);
  const std::vector<tract::Call>& calls = r.tracts.front().calls;
  ASSERT_EQ(calls.size(), 3u);
  struct Expected {
    bool quadrant, dms;
    int decimals;
    const char* unit;
    bool compound;
    int lengthDecimals;
  } expected[] = {{true, false, 1, "ch", true, 0}, {true, true, 1, "ft", false, 3}};
  for (std::size_t k = 0; k < 2; ++k) {
    ASSERT_TRUE(calls[k].notation && calls[k].lengthNotation);
    EXPECT_EQ(calls[k].notation->quadrant, expected[k].quadrant) << k;
    EXPECT_EQ(calls[k].notation->dms, expected[k].dms) << k;
    EXPECT_EQ(calls[k].notation->decimals, expected[k].decimals) << k;
    EXPECT_STREQ(calls[k].lengthNotation->unit->key, expected[k].unit) << k;
    EXPECT_EQ(calls[k].lengthNotation->compound, expected[k].compound) << k;
    EXPECT_EQ(calls[k].lengthNotation->decimals, expected[k].lengthDecimals) << k;
  }
  ASSERT_TRUE(calls[2].notation);
  EXPECT_FALSE(calls[2].notation->dms);
  EXPECT_EQ(calls[2].notation->decimals, 2);
}

// The words clerks write before, around and instead of a call's data, as they stand in
// recorded deeds and field notes: each description and the azimuth and feet of its calls.
TEST(DeedWords, TheWordsAroundACall) {
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> calls;
  } cases[] = {
      // Words between "thence" and the call.
      {"Beginning at a gum; and Runing Thence West 100 poles to B a hickory", {{270, 1650}}},
      {"Beginning at a stake; Thence to run North eighty degrees East ten chains to a pine",
       {{80, 660}}},
      {"Beginning at a stake, runs west 160 poles to a stake, then north 200 poles to an oak",
       {{270, 2640}, {0, 3300}}},
      {"Location: Texas\nBeginning at a stake; thence south along the east line of John Brown "
       "Jones 1/3 league 775 varas to stake",
       {{180, 775 * kTexasVara}}},
      {"Location: Texas\nBeginning at a stake; thence south with the E. B. line of said survey "
       "994 varas to a stake",
       {{180, 994 * kTexasVara}}},
      {"Beginning at a stake; Thence with his said line North 80 poles to C a beach", {{0, 1320}}},
      {"Beginning at a stake; Thence with his line South 24 East 70 poles to a small Black oak",
       {{156, 1155}}},
      {"Beginning at a stone; thence along the said Machen's line N 7°.E.9. poles and 9 links to "
       "another corner stone",
       {{7, 9 * kPole + 9 * kLink}}},
      {"Beginning at a post; Thence N. 41°39' E., with the center of Patmos Road, 1.60 chs., to "
       "the intersection",
       {{41.65, 1.6 * kChain}}},
      {"Beginning at a post; Thence N. 51°43' W., approximately 6.60 chs., to mean high water",
       {{360 - 51 - 43 / 60.0, 6.6 * kChain}}},
      {"Beginning at a post; thence by land of John Doane north 10 east 20 poles to a stake",
       {{10, 330}}},
      // The size of a mark on the line is no distance of it.
      {"Beginning at a stake; thence North crossing a branch at 40 poles, with a 1/2 inch pipe 2 "
       "chains to a stake",
       {{0, 2 * kChain}}},
      {"Beginning at a stake; thence N 10 E to a spruce post 5 ft. long, squared to 4 in., 2 "
       "chains to a stake",
       {{10, 2 * kChain}}},
      {"Beginning at the NW corner; thence south along west line of said SE 1/4 section 390 "
       "feet; thence along the north line of said lot N 10 E 100 feet",
       {{180, 390}, {10, 100}}},
      {"Beginning at an oak Then by Vacant Land North East one hundred & four Perches to a Post",
       {{45, 104 * kPole}}},
      {"Commencing at the corner; thenceWest along theNorth line of Illinois Street a distance of "
       "302.0 feet to a point, said point to be known as the point of beginning; thence "
       "continuingWest along theNorth line of Illinois Street a distance of 20.0 feet to a point; "
       "thenceNorth on a line parallelwith theWest line of Range street a distance of 320.0 feet",
       {{270, 20}, {0, 320}}},
      {"Beginning at a pin; thence N 10 E 5 feet; thence on a bearing of South, a distance of "
       "21.91 "
       "feet to the north right of way line; thence on a bearing of North, not tangent to the last "
       "described curve, a distance of 10.14 feet",
       {{10, 5}, {180, 21.91}, {0, 10.14}}},
      {"Beginning on the Western side of the South branch of Bear River at the distance of twenty "
       "eight chains on a Course South Sixty six degrees East from the South Eastern Angle of Land "
       "Granted Christopher Benson thence to run South twenty four degrees East on Vacant land One "
       "hundred Chains",
       {{156, 6600}}},
      // The catchword of a page: the last word of a line repeated at the top of the next.
      {"Beginning at a stake; thence North sixty eight degrees thirty minutes West\nWest eighty "
       "three Chains crossing Port Medway River to the South Western Angle",
       {{291.5, 83 * kChain}}},
      // The distance before the direction.
      {"Beginning at a pin; THENCE 10.00 feet South to a pin; THENCE 20.5 feet due East",
       {{180, 10}, {90, 20.5}}},
      // The previous call's bearing.
      {"From this pecan tree the line runs S.70°20'W. for 40 chains to a mound of earth. Thence "
       "with the same bearing 40 chains to a mound. Thence with the same bearing (40 chains) to a "
       "mound of rocks. Thence with the same bearing to a mound of rocks upon a hill 40 chains",
       {{250 + 1 / 3.0, 2640},
        {250 + 1 / 3.0, 2640},
        {250 + 1 / 3.0, 2640},
        {250 + 1 / 3.0, 2640}}},
      {"Beginning at a pin; thence N 10 E 100 feet; thence continuing on the same course 50 feet",
       {{10, 100}, {10, 50}}},
      // A lot's number before the distance, a comma between.
      {"Beginning at a pin; thence N 10 E 100 feet; thence North 89°59' West, along the "
       "proposed South line of Lot 11, 235 feet to a stone",
       {{10, 100}, {270 + 1 / 60.0, 235}}},
      // Angles from the line before.
      {"Beginning at a pin; thence N 10 E 100 feet; thence deflecting to the right 83 degrees 45' "
       "in an Easterly direction 177 feet to a point",
       {{10, 100}, {93.75, 177}}},
      {"Beginning at a pin; thence N 10 E 100 feet; thence deflecting to the left at an angle of "
       "13 "
       "degrees 12', a distance of 421.64 feet",
       {{10, 100}, {356.8, 421.64}}},
      {"Beginning at a pin; thence N 80 W 10 feet; thence deflecting 90 degrees to the left and "
       "running southerly 100 feet; thence deflecting right 90° and running along the south line "
       "of Lot 5 100 feet",
       {{280, 10}, {190, 100}, {280, 100}}},
      {"Beginning at a point 935 feet South of the center line of the track; thence from said "
       "point of beginning, with a back sight on the preceding course and deflecting to the right "
       "83 degrees 45' in an Easterly direction 177 feet to a point",
       {{83.75, 177}}},
  };
  for (const Case& c : cases) {
    TractReading r = ParseDescription(c.text, "T");
    EXPECT_FALSE(r.tracts.empty()) << c.text << "\n" << RefusalText("T", r.refusal);
    if (r.tracts.empty()) continue;
    const std::vector<tract::Call>& calls = r.tracts.front().calls;
    EXPECT_EQ(calls.size(), c.calls.size()) << c.text;
    for (std::size_t k = 0; k < c.calls.size() && k < calls.size(); ++k) {
      EXPECT_NEAR(calls[k].azimuth, c.calls[k].first, 1e-9) << c.text << " call " << k + 1;
      EXPECT_NEAR(calls[k].distance, c.calls[k].second, 1e-9) << c.text << " call " << k + 1;
    }
    EXPECT_TRUE(r.warnings.empty()) << c.text << ": " << r.warnings.front().message;
  }
}

// A side that gives no bearing, a direction taken from a line the description does not give,
// a distance that cannot be read: refused at the words themselves, never passed over.
TEST(DeedWords, ASideThatCannotBeDrawnIsRefusedWhereItStands) {
  struct Case {
    const char* text;  // the refusal stands on its last line
    const char* at;    // the words the refusal points at
    const char* expected;
  } cases[] = {
      {"Beginning at a mound; thence N 10 E 10 chains; Thence with the same bearing 4() chains to "
       "a mound of rocks.",
       "4() chains", "no distance that can be read"},
      {"Location: Texas\nbeginning at a stake; thence south with the E. B. line 994% varas to a "
       "stake, said S. E. corner",
       "994% varas", "no distance that can be read"},
      {"Beginning at a point on Grove street; running thence north-easterly, along Grove street, "
       "25 "
       "feet, and thence north-westerly, and parallel with Woodruff avenue, 108 feet 9 inches; "
       "thence south-westerly 25 feet to the point or place of beginning.",
       "north-easterly, along", "a call with a bearing"},
      {"Beginning at an iron pipe;\nthence from said point of beginning, with a back sight on "
       "the preceding course and\ndeflecting to the right 83 degrees 45' in an Easterly direction "
       "177 feet to a point;",
       "deflecting to the", "a line before this one"},
      {"Beginning at a pin; thence N 10 E one hundred (101) feet to a stone", "(101) feet",
       "a unit of length"},
      {"Beginning at a pine then Due So 30 po then ?? 70 po then N 20 E 128 po", "?? 70 po",
       "the transcriber marks it lost"},
      // A mark run into a distance may stand for the digits the print lost ("~15" for 215).
      {"BEGINNING at a pin; THENCE East ~15 feet; THENCE West 215 feet", "~15 feet",
       "digits the print lost"},
      {"Beginning at a pin; thence N 10 E 100 feet; thence S 80 E �20 feet", "�20 feet",
       "a distance"},
      // Where a mark stands is no length of the line to it.
      {"Beginning at extreme low water and extending thence due west (true) to a post about, 20 "
       "feet from high water; thence due south (true) 100 feet",
       "to a post about", "a distance"},
      // A number before a distance is no distance with its unit left out.
      {"Beginning at a stone; thence North 10 East 100 poles; thence South 25, 14 poles to a "
       "stone",
       "South 25, 14", "a call"},
      {"Beginning at a beech; thence with the line north 48 degrees W 162 poles to the creek; "
       "thence from the same beginning poplar and beech N 70 degrees W 176 poles to the creek",
       "from the same beginning", "starts again from the beginning"},
      {"Beginning at a pin; thence N 80 W 10 feet; thence deflecting 90 degrees to the left and "
       "running northerly 100 feet",
       "deflecting 90", "agrees with the direction its words give"},
      // Ditto marks are read only where each repeats a word of the row above.
      {"Beginning at a post; thence South 20 chains to No. 2\nEast 20 \" \" \" \" 3", "\" 3",
       "no more ditto marks than words"},
      {"Beginning at a post; thence South 20 chains to corner No. 2\nEast 20 \" \" \" \" 4", "4",
       "the number of the corner after 2"},
      {"Beginning at a post; thence South 20 chains to a post;\nthence \" 10 chains", "\" 10",
       "the words a ditto mark repeats"},
      {"Beginning at a pin; thence N 0 E 100 feet; thence along the Easterby line at a right "
       "angle to the preceding line 50 feet",
       "at a right angle", "to the right or to the left"},
      {"Beginning at a pin; thence N 0 E 100 feet; thence deflecting to the right 100° in a "
       "Westerly direction 50 feet",
       "deflecting to the", "agrees with the direction its words give"},
      {"Beginning at a pin; thence N 10 E 100 feet; thence northerly along the creek 200 feet; "
       "thence deflecting 20° to the right 100 feet",
       "deflecting 20°", "a line before this one"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TractReading r = ParseDescription(text, "T");
    EXPECT_TRUE(r.tracts.empty()) << text;
    std::size_t lineStart = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    int line = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    EXPECT_EQ(r.refusal.line, line) << text << "\n" << RefusalText("T", r.refusal);
    EXPECT_EQ(r.refusal.column, static_cast<int>(text.find(c.at, lineStart) - lineStart) + 1)
        << text << "\n"
        << RefusalText("T", r.refusal);
    EXPECT_NE(r.refusal.expected.find(c.expected), std::string::npos)
        << text << "\n"
        << RefusalText("T", r.refusal);
  }
}

// A table of courses whose rows repeat the words of the row above by ditto marks, one a word
// ("East 20 \" \" \" \" 3": 20 chains to corner No. 3); the letters of a meridian after a
// township and range and a mark named by its mile are no call.
TEST(DeedWords, DittoMarksMeridiansAndMilePosts) {
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> calls;  // azimuth, feet
  } cases[] = {
      {"In T. 9 S., R. 8 E., W. M., approximately Sec. 25: Beginning at Corner No. 1, which is "
       "the same as the 57 mile post of the west boundary of the Warm Springs Indian "
       "Reservation:\nThence South 20 chains to corner: No. 2\nEast 20 \" \" \" \" 3\nNorth 20 "
       "\" \" \" \" 4\nWest 20 \"\nto Corner No. 1, the place of beginning. Variation 21 deg. "
       "East.",
       {{180, 20 * kChain}, {90, 20 * kChain}, {0, 20 * kChain}, {270, 20 * kChain}}},
      {"Beginning at a post; thence North 12.5 rods to a stake\nEast 8 \" \" \" \"\nSouth 12.5 "
       "\"",
       {{0, 12.5 * kPole}, {90, 8 * kPole}, {180, 12.5 * kPole}}},
      {"Beginning at a post; thence N 10 E 20 chains to a post\nS 80 E 5 \"",
       {{10, 20 * kChain}, {100, 5 * kChain}}},
      {"In T. 2 N., R. 3 W., S. L. M., Beginning at the 12 mile stake of the line; thence North "
       "10 chains; thence East 10 chains; thence South 10 chains",
       {{0, 10 * kChain}, {90, 10 * kChain}, {180, 10 * kChain}}},
      {"In T. 4 S., R. 2 E., B. M., Beginning at a stone; thence West 5 chains; thence South 5 "
       "chains",
       {{270, 5 * kChain}, {180, 5 * kChain}}},
      {"In T. 20 N., R. 5 E., N. M. P. M., Beginning at a stone; thence East 5 chains; thence "
       "North 5 chains",
       {{90, 5 * kChain}, {0, 5 * kChain}}},
      {"In T. 1 S., R. 1 W., S. B. M., Beginning at a stone; thence South 3 chains",
       {{180, 3 * kChain}}},
      // Spaced quotes around a mark's name stand for no words: no ditto marks.
      {"Beginning at a stone marked \" X \"; thence North 3 chains to a post marked \" Y \"; "
       "thence East 3 chains",
       {{0, 3 * kChain}, {90, 3 * kChain}}},
  };
  for (const Case& c : cases) {
    TractReading r = ParseDescription(c.text, "T");
    ASSERT_FALSE(r.tracts.empty()) << c.text << "\n" << RefusalText("T", r.refusal);
    const auto& calls = r.tracts.front().calls;
    ASSERT_EQ(calls.size(), c.calls.size()) << c.text;
    for (std::size_t k = 0; k < calls.size(); ++k) {
      EXPECT_NEAR(calls[k].azimuth, c.calls[k].first, 1e-9) << c.text << " call " << k + 1;
      EXPECT_NEAR(calls[k].distance, c.calls[k].second, 1e-9) << c.text << " call " << k + 1;
    }
  }
}

// A distance whose unit the clerk left to the reader takes the unit of every other call of the
// deed, said in a warning at the number; where the others give none, or more than one, it is
// refused there.
TEST(DeedWords, AUnitLeftToTheReaderIsTheDeedsWhereEveryOtherCallGivesIt) {
  struct Case {
    const char* text;
    const char* at;  // the number read without its unit
    double feet;     // its feet; 0: refused at the number
  } cases[] = {
      {"Beginning on the river, running then west 179 poles, then north 179 to a pine, then "
       "east 179 poles to an oak",
       "179 to", 179 * kPole},
      {"beginning at a stake, thence east 100 ft to stake, mulberry 24 in s.w. of corner, "
       "thence south 100  to stake, thence west 100 ft to stake",
       "100  to", 100},
      {"Beginning at a stake; thence N 10 E 5 chains 50 links; thence S 80 E 12, thence S 10 "
       "W 3 chains",
       "12,", 12 * kChain},
      {"Beginning at a stake, thence west 179 poles, thence north 179 to a pine, thence east "
       "10 chains to an oak",
       "179 to", 0},
      {"Beginning at a stake, thence north 179 to a pine", "179 to", 0},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::size_t at = text.find(c.at);
    TractReading r = ParseDescription(text, "T");
    if (c.feet == 0) {
      EXPECT_TRUE(r.tracts.empty()) << text;
      EXPECT_EQ(r.refusal.column, static_cast<int>(at) + 1) << text << "\n"
                                                            << RefusalText("T", r.refusal);
      continue;
    }
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    const auto& calls = r.tracts.front().calls;
    ASSERT_EQ(calls.size(), 3u) << text;
    EXPECT_NEAR(calls[1].distance, c.feet, 1e-9) << text;
    ASSERT_EQ(r.warnings.size(), 1u) << text;
    EXPECT_EQ(r.warnings.front().column, static_cast<int>(at) + 1) << text;
    EXPECT_NE(r.warnings.front().message.find("unit left out"), std::string::npos) << text;
  }
}

// "north same number of poles": as many of the unit named as the line before has of its own.
TEST(DeedWords, TheSameNumberOfUnitsAsTheLineBefore) {
  struct Case {
    const char* text;
    double feet;  // of the second call
  } cases[] = {
      {"Beginning at a stake, thence east 320 poles to Pollock's corner, thence north same "
       "number of poles to Bryant's",
       320 * kPole},
      {"Beginning at a stake, thence east 12 chains 50 links, thence north the same number of "
       "chains",
       12.5 * kChain},
      {"Beginning at a stake, thence east 20 chains, thence north same number of poles",
       20 * kPole},
  };
  for (const Case& c : cases) {
    TractReading r = ParseDescription(c.text, "T");
    ASSERT_FALSE(r.tracts.empty()) << c.text << "\n" << RefusalText("T", r.refusal);
    const auto& calls = r.tracts.front().calls;
    ASSERT_EQ(calls.size(), 2u) << c.text;
    EXPECT_NEAR(calls[1].azimuth, 0, 1e-9) << c.text;
    EXPECT_NEAR(calls[1].distance, c.feet, 1e-9) << c.text;
  }
}

// A vague direction, the OCR's misspellings of one too, is no call and is named.
TEST(DeedWords, AVagueSideIsNamedInAWarning) {
  for (const char* side :
       {"thence NOltherly to said point", "thence westerly along the creek 200 feet"}) {
    std::string text = std::string(
                           "Beginning at a pin; thence N 10 E 100 feet; thence S 80 E 50 "
                           "feet; ") +
                       side;
    TractReading r = ParseDescription(text, "T");
    ASSERT_FALSE(r.tracts.empty()) << text << "\n" << RefusalText("T", r.refusal);
    EXPECT_EQ(r.tracts.front().calls.size(), 2u) << text;
    ASSERT_FALSE(r.warnings.empty()) << text;
    EXPECT_EQ(r.warnings.front().column, static_cast<int>(text.find(side)) + 1) << text;
    EXPECT_NE(r.warnings.front().message.find("is no call"), std::string::npos) << text;
  }
}

// A back sight turns the angle from the line before reversed; with no direction written to
// confirm it, the reader says so.
TEST(DeedWords, ABackSightWithoutADirectionToConfirmItIsWarned) {
  std::string text =
      "Beginning at a pin; thence N 10 E 100 feet; thence with a back sight on the preceding "
      "course and deflecting to the right 30° 50 feet";
  TractReading r = ParseDescription(text, "T");
  ASSERT_FALSE(r.tracts.empty()) << RefusalText("T", r.refusal);
  ASSERT_EQ(r.tracts.front().calls.size(), 2u);
  EXPECT_NEAR(r.tracts.front().calls[1].azimuth, 220, 1e-9);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings.front().column, static_cast<int>(text.find("deflecting")) + 1);
  EXPECT_NE(r.warnings.front().message.find("back sight"), std::string::npos);
}

// A bearing a transcriber could not read is refused where it stands, never read as east.
TEST(DeedWords, AnIllegibleBearingIsRefusedAtItsColumn) {
  struct Case {
    const char* text;
    int column;
  } cases[] = {
      {"thence N [illegible] E 100 feet", 10},
      {"thence N ?? E 100 feet", 10},
      {"thence N 4? E 100 feet", 11},
      {"thence N ___ E 100 feet", 10},
      {"thence N [ ] E 100 feet", 10},
      {"thence [illegible] E 100 feet", 20},
      {"thence N 10' (<-W?) 30 poles", 12},
      // A textbook's unknown bearing, the word run onto its first letter.
      {"1st Sunknown E 31.80 ch, 2n N 54 E 2.08 ch", 14},
  };
  for (const Case& c : cases) {
    TractReading r = ParseDescription(c.text, "T");
    ASSERT_TRUE(r.tracts.empty()) << c.text << " read as " << r.tracts.front().calls.size()
                                  << " calls";
    EXPECT_EQ(r.refusal.line, 1) << c.text;
    EXPECT_EQ(r.refusal.column, c.column) << c.text << " " << RefusalText("T", r.refusal);
    EXPECT_NE(r.refusal.expected.find("can be read"), std::string::npos)
        << RefusalText("T", r.refusal);
  }
}

// Where a number in words stops the reading of a bearing, the refusal says so.
TEST(DeedWords, ANumberInWordsThatCannotBeReadIsNamed) {
  TractReading r = ParseDescription("thence N forty-five degrees and sixty E 10 poles", "T");
  ASSERT_TRUE(r.tracts.empty());
  EXPECT_EQ(r.refusal.column, 29);
  EXPECT_NE(r.refusal.expected.find("a number written in words is not read here"),
            std::string::npos)
      << RefusalText("T", r.refusal);
}

// Nothing is misread silently: a digit or a unit word changed inside any call of the tables
// above changes the reading of the call, or the reader warns or refuses.
TEST(DeedWords, AChangedDigitOrUnitWordIsNeverReadTheSameWithoutAWord) {
  constexpr std::pair<std::string_view, std::string_view> kUnitSwaps[] = {
      {"feet", "yards"},   {"FT", "YD"},          {"poles", "chains"},     {"perches", "feet"},
      {"chains", "poles"}, {"links", "feet"},     {"varas", "feet"},       {"arpents", "feet"},
      {"miles", "chains"}, {"ch.", "po."},        {"lks.", "ft."},         {"po.", "ch."},
      {"per.", "ch."},     {"eighty", "seventy"}, {"hundred", "thousand"}, {"half", "quarter"}};
  int tried = 0;
  for (const std::vector<CallCase>* table :
       {&kAzimuthsFromNorthOrFromSouth, &kNumbersInWords, &kCompoundLengthsWithAnySeparator,
        &kRecordersAbbreviations, &kDirectionsAsClerksWroteThem, &kVarasArpentsAndMiles,
        &kPrimesAlone}) {
    for (const CallCase& c : *table) {
      std::string call = c.call;
      std::vector<std::string> changed;
      for (std::size_t k = 0; k < call.size(); ++k) {
        if (call[k] < '0' || call[k] > '9') continue;
        std::string text = call;
        text[k] = static_cast<char>(call[k] == '9' ? '1' : call[k] + 1);
        changed.push_back(text);
      }
      for (const auto& [from, to] : kUnitSwaps) {
        std::size_t at = call.find(from);
        if (at != std::string::npos)
          changed.push_back(call.substr(0, at) + std::string(to) + call.substr(at + from.size()));
      }
      for (const std::string& text : changed) {
        ++tried;
        std::string whole = std::string(c.header) + "thence " + text + " to a stone;";
        TractReading r = ParseDescription(whole, "T");
        if (r.tracts.empty() || !r.warnings.empty()) continue;
        const std::vector<tract::Call>& calls = r.tracts.front().calls;
        bool same = calls.size() == 1 && std::fabs(calls[0].azimuth - c.azimuth) < 1e-9 &&
                    std::fabs(calls[0].distance - c.feet) < 1e-9;
        EXPECT_FALSE(same) << "\"" << text << "\" reads as \"" << c.call << "\" without a word";
      }
    }
  }
  EXPECT_GT(tried, 150);
}

}  // namespace
}  // namespace q2::deed
