#include "cogo/closure_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cogo_fixture.h"

namespace q2::cogo {
namespace {

using testing::Line;
using testing::Quadrant;

TEST(CogoClosureText, PrecisionIsCutToThreeFigures) {
  struct Case {
    double ratio;
    const char* text;
  };
  const Case cases[] = {{2791.8, "1:2,790"}, {49312.4, "1:49,300"}, {87.9, "1:87"},
                        {999.99, "1:999"},   {1000, "1:1,000"},     {1234567, "1:1,230,000"},
                        {0.5, "1:0"},        {INFINITY, "exact"}};
  for (const Case& c : cases) EXPECT_EQ(PrecisionText(c.ratio), c.text) << c.ratio;
}

TEST(CogoClosureText, AcceptThresholds) {
  struct Case {
    const char* text;
    double ratio;
  };
  const Case cases[] = {
      {"1:5000", 5000}, {"1:5,000", 5000}, {"5000", 5000},      {"1:10,000", 10000},
      {"1:50,00", 0},   {"1:", 0},         {"1:0", 0},          {"x", 0},
      {"1:5000x", 0},   {"-5000", 0},      {"1:99999999999", 0}};
  for (const Case& c : cases) EXPECT_EQ(AcceptRatioNamed(c.text), c.ratio) << c.text;
}

// A deed of four calls whose second is miscopied with its degrees transposed.
tract::Tract Miscopied() {
  tract::Tract tract = testing::TractOf(
      "POB", {Line("POB", "2", Quadrant('N', 10, 0, 0, 'E'), 300),
              Line("2", "3", Quadrant('S', 54, 30, 0, 'E'), 200),
              Line("3", "4", Quadrant('S', 10, 0, 0, 'W'), 300), Line("4", "POB", 0, 0)});
  // The closing call as the deed would give it with 45°30' in the second call.
  tract::Tract right = tract;
  right.calls[1].azimuth = Quadrant('S', 45, 30, 0, 'E');
  right.calls.pop_back();
  auto points = tract::Reduce(right);
  tract.calls[3].azimuth = AzimuthOf(-points.back().north, -points.back().east);
  tract.calls[3].distance = std::hypot(points.back().north, points.back().east);
  tract.calls[1].bearingText = "S 54°30' E";
  tract.calls[1].distanceText = "200 feet";
  tract.file = "LOT7.TXT";
  tract.title = "Lot 7";
  return tract;
}

TEST(CogoClosureText, ReportNamesTheSlipAndTheVerdict) {
  tract::Tract tract = Miscopied();
  CloseOptions options;
  options.acceptRatio = 5000;
  std::string error;
  auto report = CloseTract(tract, options, error);
  ASSERT_TRUE(report) << error;
  std::string text = ClosureText(tract, *report, ReportNotation{});
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "Closure of LOT7.TXT: Lot 7\nLoop: POB to POB, 4 calls\n");
  EXPECT_NE(text.find("  verdict    REJECT: below the 1:5,000 asked for\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nAdjusted by the compass (Bowditch) rule\n"), std::string::npos);
  EXPECT_EQ(text.find("more than 5 %"), std::string::npos);
  EXPECT_NE(
      text.find("  call 2 S 54°30' E 200 feet: if written S 45°30'00\" E, the loop closes exactly"
                " (degrees transposed)\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("  acres  "), std::string::npos);
  EXPECT_EQ(text.find("no single slip"), std::string::npos);
}

TEST(CogoClosureText, AcceptedClosureInChainsAndAzimuths) {
  tract::Tract tract = Miscopied();
  tract.calls[1].azimuth = Quadrant('S', 45, 30, 0, 'E');
  tract.calls[1].bearingText.clear();
  tract.calls[3].distance += 0.01;  // 1:100,000
  CloseOptions options;
  options.acceptRatio = 5000;
  std::string error;
  auto report = CloseTract(tract, options, error);
  ASSERT_TRUE(report) << error;
  ReportNotation notation{tract::LengthUnitNamed("ch"), *tract::AngleNotationNamed("azimuth")};
  std::string text = ClosureText(tract, *report, notation);
  EXPECT_NE(text.find("  verdict    ACCEPT: meets the 1:5,000 asked for\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  total      15.15 ch along the calls\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  length     0.00 ch, bearing "), std::string::npos) << text;
  EXPECT_EQ(text.find("Blunder search"), std::string::npos);
}

TEST(CogoClosureText, NoSingleSlipAndTheMissingCall) {
  tract::Tract tract = Miscopied();
  tract.calls.pop_back();  // the closing call left out, and the second miscopied too
  std::string error;
  auto report = CloseTract(tract, CloseOptions{}, error);
  ASSERT_TRUE(report) << error;
  std::string text = ClosureText(tract, *report, ReportNotation{});
  EXPECT_NE(text.find("  no single slip explains it\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  (a misclosure of more than 5 % of the length: a blunder, not an error "
                      "to share)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  if a call was left out, it runs from 4 to POB "), std::string::npos)
      << text;
}

// With a declination every bearing worked out is true and a slip is as it would be written;
// the report says so.
TEST(CogoClosureText, EveryBearingIsTrueOrAsWrittenAndSaysWhich) {
  tract::Tract tract = Miscopied();
  tract.calls.pop_back();
  tract.declination = tract::Declination{-10, "test"};
  std::string error;
  auto report = CloseTract(tract, CloseOptions{}, error);
  ASSERT_TRUE(report) << error;
  std::string text = ClosureText(tract, *report, ReportNotation{});
  EXPECT_NE(text.find("\nNorth: true; the calls are magnetic as written, turned by the "
                      "declination, and every bearing worked out here is true\n"),
            std::string::npos)
      << text;
  // The left-out call runs back true; with the second call as surveyed the tract closes and
  // the first, N 10° E as written, is adjusted to the true N 0° E.
  tract::Tract surveyed = Miscopied();
  surveyed.calls[1].azimuth = Quadrant('S', 45, 30, 0, 'E');
  surveyed.declination = tract.declination;
  auto closed = CloseTract(surveyed, CloseOptions{}, error);
  ASSERT_TRUE(closed) << error;
  std::string closedText = ClosureText(surveyed, *closed, ReportNotation{});
  EXPECT_NE(closedText.find("  1     POB       2         N 0°00'00\" E 300.00 ft"),
            std::string::npos)
      << closedText;
  std::string back = tract::BearingText(report->blunders->missing.azimuth, {});
  EXPECT_NEAR(report->blunders->missing.azimuth,
              AzimuthOf(-report->points.back().north, -report->points.back().east), 1e-9);
  EXPECT_NE(text.find("it runs from 4 to POB " + back), std::string::npos) << text;
  tract.declination.reset();
  report = CloseTract(tract, CloseOptions{}, error);
  EXPECT_NE(ClosureText(tract, *report, {})
                .find("\nNorth: as the calls are written, taken as true (no declination)\n"),
            std::string::npos);
  tract.basis = "Texas State Plane Coordinate System, Central Zone, NAD 83";
  EXPECT_NE(ClosureText(tract, *report, {})
                .find("\nNorth: grid (the Basis of bearings: line); every bearing here is a grid "
                      "bearing\n"),
            std::string::npos);
}

// An unmeasured side closes the tract: its course is stated, and there is no precision to
// judge and no blunder to look for.
TEST(CogoClosureText, AComputedSideIsStatedAndMeasuresNothing) {
  tract::Tract tract = Miscopied();
  tract.calls[3].computed = true;
  tract.calls[3].azimuth = 0;
  tract.calls[3].distance = 0;
  CloseOptions options;
  options.acceptRatio = 5000;
  std::string error;
  auto report = CloseTract(tract, options, error);
  ASSERT_TRUE(report) << error;
  EXPECT_FALSE(report->measured);
  EXPECT_FALSE(report->accepted);
  EXPECT_FALSE(report->blunders);
  EXPECT_NEAR(report->misclosure.perimeter, 800, 1e-9);
  std::string text = ClosureText(tract, *report, ReportNotation{});
  auto points = tract::Reduce(Miscopied());
  std::string course = tract::BearingText(AzimuthOf(-points[3].north, -points[3].east), {});
  EXPECT_NE(text.find("  none to measure: call 4 (4 to POB) is unmeasured, computed as " + course),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  total      800.00 ft along the measured calls\n"), std::string::npos);
  EXPECT_NE(text.find("  precision  not measured"), std::string::npos);
  EXPECT_NE(text.find("  verdict    NOT MET"), std::string::npos);
  EXPECT_NE(text.find("4     4         POB       " + course), std::string::npos) << text;
  EXPECT_NE(text.find("(unmeasured: computed so that the tract closes)"), std::string::npos);
  EXPECT_EQ(text.find("Blunder search"), std::string::npos);
  tract.calls[1].computed = true;
  EXPECT_FALSE(CloseTract(tract, options, error));
  EXPECT_EQ(error, "calls 2 and 4 are both unmeasured: only one side can be computed");
}

}  // namespace
}  // namespace q2::cogo
