#include "reports/data_display.h"

#include <gtest/gtest.h>

#include <cmath>

#include "report_fixture.h"

namespace q2::test {
namespace {

using DataDisplay = TempDirTest;

std::string Trimmed(std::string line) {
  return line.erase(line.find_last_not_of(' ') + 1);
}

// The answers: original data, corrected directions, remarks, printer.
const char* kScreenWithDataAndRemarks = "YNYN";
const char* kPrinterPlain = "NNNY";

TEST_F(DataDisplay, ScreenShowsHeadingUnitsAndOneRowPerKey) {
  ReportRun run(std::string(kScreenWithDataAndRemarks) + "abc\rN");
  ASSERT_TRUE(run.Command(DISPLAY));
  const std::string expected =
      "<DISPLAY> original data? Y\n"
      "Display directions corrected for declination? N\n"
      "Display remarks? Y\n"
      "Send it to the printer? N\n"
      "FARM.QRB is present file.\n" +
      Trimmed(Zoned({"TO", "FROM", "DIRECTION", "DISTANCE"})) + "\n" +
      "Azimuth, 360° full circle\nFeet\n" + Trimmed(Zoned({"1", "1", " 0", " 0"})) +
      "\nIron pin\n" + Zoned({"2", "1", " 214.5", " 100"}) + "S34.5W 100\nFence corner\n" +
      Zoned({"3", "2", " 3", " 10.5"}) + "3 10/6\nOak\n" +
      "Enter to continue\n"
      "Recalculate? N\n";
  EXPECT_EQ(run.Log(), expected);
}

TEST_F(DataDisplay, ScreenWaitsForAKeyAfterEachRow) {
  ReportRun run(std::string(kScreenWithDataAndRemarks) + "a");
  EXPECT_FALSE(run.Command(DISPLAY));  // waits after row 2 for a key that never comes
  std::string log = run.Log();
  EXPECT_NE(log.find("Fence corner"), std::string::npos);
  EXPECT_EQ(log.find("Oak"), std::string::npos);
}

TEST_F(DataDisplay, PrinterGetsTheSameRowsWithoutPausesOrRecalculation) {
  ReportRun run(kPrinterPlain);
  ASSERT_TRUE(run.Command(DISPLAY));  // no key is read after the questions
  // The heading ends right after its last title; each row after its last zone.
  EXPECT_EQ(ReadBytes("LPT1.PRN"), Trimmed(Zoned({"TO", "FROM", "DIRECTION", "DISTANCE"})) +
                                       "\r\nAzimuth, 360\xF8 full circle\r\nFeet\r\n" +
                                       Zoned({"1", "1", " 0", " 0"}) + "\r\n" +
                                       Zoned({"2", "1", " 214.5", " 100"}) + "\r\n" +
                                       Zoned({"3", "2", " 3", " 10.5"}) + "\r\n");
  std::string log = run.Log();
  EXPECT_NE(log.find("Send it to the printer? Y\nFARM.QRB is present file.\n"), std::string::npos);
  EXPECT_EQ(log.find("Enter to continue"), std::string::npos);
  EXPECT_EQ(log.find("Recalculate?"), std::string::npos);
}

struct LayoutCase {
  const char* keys;
  const char* row2;  // what follows the four zones of row 2
};

TEST_F(DataDisplay, PrinterRowLayoutWithDataOrRemarks) {
  const LayoutCase cases[] = {
      {"YNNY", "S34.5W 100\r\n\r\n"},              // data alone: an empty line follows
      {"NNYY", "Fence corner\r\n3 "},              // remark alone, from column 57
      {"YNYY", "S34.5W 100\r\nFence corner\r\n"},  // the remark on the next line
  };
  for (const auto& c : cases) {
    ReportRun run(c.keys);
    ASSERT_TRUE(run.Command(DISPLAY));
    std::string printed = ReadBytes("LPT1.PRN");
    EXPECT_NE(printed.find("\r\n" + Zoned({"2", "1", " 214.5", " 100"}) + c.row2),
              std::string::npos)
        << c.keys << "\n"
        << printed;
    std::remove("LPT1.PRN");
  }
}

// A remark longer than the screen's line wraps on paper where it wraps on the screen.
TEST_F(DataDisplay, PrinterRowsWrapAtTheEightiethColumnAsOnTheScreen) {
  std::string remark;
  for (int i = 0; i < 10; ++i) remark += "Remark " + std::to_string(i) + "..";
  ASSERT_EQ(remark.size(), 100u);
  ReportRun paper("NNYY");
  paper.P().shots.Remark[2] = remark;
  ASSERT_TRUE(paper.Command(DISPLAY));
  const std::string printed = ReadBytes("LPT1.PRN");
  EXPECT_NE(printed.find("\r\n" + remark.substr(0, 80) + "\r\n" + remark.substr(80) + "\r\n"),
            std::string::npos)
      << printed;
  ReportRun screen("NNY\r   ");
  screen.P().shots.Remark[2] = remark;
  screen.Command(DISPLAY);
  EXPECT_NE(screen.Log().find("\n" + remark.substr(0, 80) + "\n" + remark.substr(80) + "\n"),
            std::string::npos)
      << screen.Log();
}

struct DeclinationCase {
  std::int16_t directionOut;
  const char* shown;
};

TEST_F(DataDisplay, CorrectedDirectionsSubtractTheDeclination) {
  for (const auto& c : {DeclinationCase{0, " 358"}, DeclinationCase{1, "N 2 W"}}) {
    ReportRun run("NYNN" + std::string("abc\rN"));
    run.P().params.Declination = 5;
    run.P().params.DirectionOutUnit = c.directionOut;
    ASSERT_TRUE(run.Command(DISPLAY));
    EXPECT_NE(run.Log().find(Trimmed(Zoned({"3", "2", c.shown, " 10.5"})) + "\n"),
              std::string::npos)
        << c.shown;
  }
}

TEST_F(DataDisplay, RecalculationOnYReducesEveryRowAgainAndIsNoChangeOfTheData) {
  for (char answer : {'Y', 'N'}) {
    ReportRun run(std::string("NNNN") + "abc\r" + answer);
    run.P().DataChanged = 0;
    ASSERT_TRUE(run.Command(DISPLAY));
    const ShotTable& t = run.P().shots;
    if (answer == 'Y') {
      EXPECT_NEAR(t.NorthSum[2], -82.41262f, 1e-4);
      EXPECT_NEAR(t.EastSum[2], -56.64062f, 1e-4);
      EXPECT_NEAR(t.NorthSum[3], -82.41262f + 10.5f * std::cos(3 * 3.14159265f / 180), 1e-4);
    } else {
      EXPECT_EQ(t.NorthSum[3], -10.5f);  // as filled in, not reduced again
    }
    EXPECT_EQ(run.P().DataChanged, 0);
  }
}

TEST_F(DataDisplay, EmptySurveyStillAsksOnTheScreen) {
  ReportRun run("NNNN\rN");
  run.P().shots.RowCount = 1;
  ASSERT_TRUE(run.Command(DISPLAY));
  std::string log = run.Log();
  EXPECT_NE(log.find("Feet\nEnter to continue\nRecalculate? N\n"), std::string::npos);
}

TEST_F(DataDisplay, PortThatCannotBeOpenedCostsOneLine) {
  FailingHub hub(68, 0);
  ReportRun run(kPrinterPlain, &hub);
  ASSERT_TRUE(run.Command(DISPLAY));
  EXPECT_EQ(run.Log(),
            "<DISPLAY> original data? N\n"
            "Display directions corrected for declination? N\n"
            "Display remarks? N\n"
            "Send it to the printer? Y\n"
            "Catatonic printer error 68\n");
}

TEST_F(DataDisplay, PortThatFailsMidJobStopsTheReportAndIsClosed) {
  FailingHub hub(0, 120);  // the heading and the unit lines fit, the first row does not
  ReportRun run(kPrinterPlain, &hub);
  ASSERT_TRUE(run.Command(DISPLAY));
  EXPECT_EQ(hub.closed, 1);
  EXPECT_EQ(hub.received.find("214.5"), std::string::npos);
  std::string log = run.Log();
  EXPECT_NE(log.find("FARM.QRB is present file.\nCatatonic printer error 27\n"), std::string::npos);
  EXPECT_EQ(log.find("Enter to continue"), std::string::npos);
}

}  // namespace
}  // namespace q2::test
