#include "survey/shot_dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/number_text.h"
#include "model/output_device.h"
#include "model/survey_file.h"
#include "test_support.h"

namespace q2 {
namespace {

using test::kStartKeys;

// S on an empty table with every numbering default, the label and the corner's remark.
const std::string kBegin = "S\r\r\rSquare lot\riron pin\r\r";

class ShotDialogue : public test::TempDirTest {};

TEST_F(ShotDialogue, ClosedTraverseInMixedNotations) {
  const std::string shots =
      "\r\r30.5\r100\rnorth-east side\r"             // azimuth
      "\r\rS59/30E\r100\r-\r100\rsouth-east side\r"  // bearing, back up at Remark
      "\r\r210/30\rM\r30.48\r\r"                     // degrees/minutes, metres on the fly
      "00\r\rN59.5W\r30.48\rclosing\r"               // back to the corner, still in metres
      "q\r";
  test::RunResult run =
      test::RunKeys(std::string(kStartKeys) + kBegin + shots, Adapter::kVga, [](Program& p) {
        const ShotTable& t = p.shots;
        ASSERT_EQ(t.RowCount, 6);
        EXPECT_EQ(t.To[0], "Data for TOLBERN0. ver 2.01");
        EXPECT_EQ(t.From[0], "A program to plat a deed.");
        EXPECT_EQ(t.Data[0], "Originally opened 12-22-2026  10:30:00.");
        EXPECT_EQ(t.To[1], "00");
        EXPECT_EQ(t.From[1], "00");
        EXPECT_EQ(t.Data[1], "c0A t0F \xEB 0Square lot");
        EXPECT_EQ(t.Remark[1], "iron pin");
        EXPECT_EQ(t.Data[2], " c30.5A t100F \xEB 0");
        EXPECT_EQ(t.Data[3], " cS59/30EA t100F t100F \xEB 0");
        EXPECT_EQ(t.Data[4], " c210/30A t30.48M \xEB 0");
        EXPECT_EQ(t.To[5], "00!");
        EXPECT_EQ(t.From[5], "03");
        EXPECT_EQ(t.Remark[5], "closing");
        EXPECT_EQ(t.Direction[5], 300.5f);
        EXPECT_EQ(p.params.DistanceInUnit, 1);
        EXPECT_EQ(p.DataChanged, 4);
        EXPECT_EQ(p.naming.NextStationNumber, "05");
        EXPECT_EQ(p.naming.DefaultFrom, "00!");
        // The loop closes to within the metres' rounding.
        EXPECT_LT(std::fabs(t.NorthSum[5]), 0.001);
        EXPECT_LT(std::fabs(t.EastSum[5]), 0.001);
      });
  const std::string screen =
      "TO: <Enter> nothing to accept my station name, q to quit, - to backup;\n"
      "or your station\n"
      "Present prefix is \"\". Wanna change it? N\n"
      "\n"
      "Enable auto number? Y\n"
      "\n"
      "Next station will be 00.  Wanna reset? N\n"
      "\n"
      "Label this land description Square lot\n"
      "This is the beginning corner.\n"
      "Remark iron pin\n"
      "Do you want an instant map? N\n"
      "\n"
      "<SHOOT_EM>\n"
      "  TO:  (01)\n"
      "  FROM (00)\n"
      "Direction 30.5   Direction is  30.5\n"
      "Distance 100   Distance is  100\n"
      "Remark north-east side\n"
      "<SHOOT_EM>\n"
      "  TO:  (02)\n"
      "  FROM (01)\n"
      "Direction S59/30E   Direction is  120.5\n"
      "Distance 100   Distance is  100\n"
      "Remark -\n"
      "Distance 100   Distance is  100\n"
      "Remark south-east side\n"
      "<SHOOT_EM>\n"
      "  TO:  (03)\n"
      "  FROM (02)\n"
      "Direction 210/30   Direction is  210.5\n"
      "Distance M Distance unit changed on the fly to Meters\n"
      "Distance 30.48   Distance is  99.99979\n"
      "Remark\n"
      "<SHOOT_EM>\n"
      "  TO:  (04) 00\n"
      "renamed to 00!\n"
      "  FROM (03)\n"
      "Direction N59.5W   Direction is  300.5\n"
      "Distance 30.48   Distance is  99.99979\n"
      "Remark closing\n"
      "<SHOOT_EM>\n"
      "  TO:  (05) q\n"
      "Whucchawanna do?\n";
  EXPECT_NE(run.log.find("C D H I K L M Q R S T W S\n" + screen), std::string::npos) << run.log;
}

TEST_F(ShotDialogue, BackingUpFromToReopensTheShotsOfThisRun) {
  const std::string keys =
      "\r\r45\r100\rone\r"     // shot 1 into row 2
      "-\r-\r50\rone again\r"  // reopened at Remark, a new distance
      "-\r-\r-\r-\r-\r"        // reopened again, back to its TO prompt
      "-\rq\r";                // nothing left to reopen; q keeps the shot as it was
  test::RunResult run =
      test::RunKeys(std::string(kStartKeys) + kBegin + keys, Adapter::kVga, [](Program& p) {
        const ShotTable& t = p.shots;
        EXPECT_EQ(t.RowCount, 3);
        EXPECT_EQ(p.DataChanged, 1);
        EXPECT_EQ(p.naming.NextStationNumber, "02");
        EXPECT_EQ(p.naming.DefaultFrom, "01");
        EXPECT_EQ(t.Data[2], " c45A t100F t50F \xEB 0");
        EXPECT_EQ(t.Remark[2], "one again");
        EXPECT_EQ(NumberText(t.NorthSum[2]), " 35.35534");
      });
  const std::string reopened = "Reopened the shot to 01 from 00; q at TO keeps it as it was.\n";
  const std::string screen =
      "<SHOOT_EM>\n"
      "  TO:  (01)\n"
      "  FROM (00)\n"
      "Direction 45   Direction is  45\n"
      "Distance 100   Distance is  100\n"
      "Remark one\n"
      "<SHOOT_EM>\n"
      "  TO:  (02) -\n" +
      reopened +
      "Remark -\n"
      "Distance 50   Distance is  50\n"
      "Remark one again\n"
      "<SHOOT_EM>\n"
      "  TO:  (02) -\n" +
      reopened +
      "Remark -\n"
      "Distance -Direction -  FROM (00) -\n"  // the steps leave the cursor on the line
      "<SHOOT_EM>\n"
      "  TO:  (01) -\n"
      "<SHOOT_EM>\n"
      "  TO:  (01) q\n";
  EXPECT_NE(run.log.find(screen), std::string::npos) << run.log;
}

// The table after the same shots, with and without backing up into them and quitting.
TEST_F(ShotDialogue, QuittingFromAReopenedShotKeepsEveryShotAsItWas) {
  const std::string shots = "\r\r45\r100\rone\r\r\r135\r40\rtwo\r";
  ShotTable plain;
  test::RunKeys(std::string(kStartKeys) + kBegin + shots + "q\r", Adapter::kVga,
                [&](Program& p) { plain = p.shots; });
  // Back to the TO prompt of the last shot, of the one before, and once more at that prompt.
  const std::string back = "-\r-\r-\r-\r-\r";
  for (const std::string& walk : {back, back + back, back + back + "-\r"}) {
    SCOPED_TRACE(walk);
    test::RunKeys(std::string(kStartKeys) + kBegin + shots + walk + "q\r", Adapter::kVga,
                  [&](Program& p) {
                    const ShotTable& t = p.shots;
                    ASSERT_EQ(t.RowCount, 4);
                    EXPECT_EQ(p.DataChanged, 2);
                    EXPECT_EQ(p.naming.NextStationNumber, "03");
                    for (int r = 2; r < 4; ++r) {
                      EXPECT_EQ(t.To[r], plain.To[r]);
                      EXPECT_EQ(t.From[r], plain.From[r]);
                      EXPECT_EQ(t.Data[r], plain.Data[r]);
                      EXPECT_EQ(t.Remark[r], plain.Remark[r]);
                      EXPECT_EQ(t.Distance[r], plain.Distance[r]);
                      EXPECT_EQ(t.NorthSum[r], plain.NorthSum[r]);
                      EXPECT_EQ(t.EastSum[r], plain.EastSum[r]);
                    }
                  });
  }
}

// Backing up through two shots and finishing the first anew brings the second back on it.
TEST_F(ShotDialogue, AShotFinishedAnewBringsBackTheShotsReopenedAboveIt) {
  const std::string keys =
      "\r\r90\r100\rone\r\r\r0\r40\rtwo\r"  // 01 due east of 00, 02 due north of 01
      "-\r-\r-\r-\r-\r"                     // shot two reopened, back to its TO prompt
      "-\r-\r60\rone again\r"               // shot one reopened, 60 feet instead of 100
      "q\r";
  test::RunKeys(std::string(kStartKeys) + kBegin + keys, Adapter::kVga, [](Program& p) {
    const ShotTable& t = p.shots;
    ASSERT_EQ(t.RowCount, 4);
    EXPECT_EQ(p.DataChanged, 3);
    EXPECT_EQ(p.naming.NextStationNumber, "03");
    EXPECT_EQ(p.naming.DefaultFrom, "02");
    EXPECT_EQ(t.Remark[2], "one again");
    EXPECT_EQ(NumberText(t.EastSum[2]), " 60");
    EXPECT_EQ(t.To[3], "02");
    EXPECT_EQ(t.Remark[3], "two");
    EXPECT_EQ(NumberText(t.EastSum[3]), " 60");  // carried with its FROM station
    EXPECT_EQ(NumberText(t.NorthSum[3]), " 40");
  });
}

// Two shots of 3E+38 feet the same way would put the second station beyond the single range.
TEST_F(ShotDialogue, AShotWhoseCoordinatesLeaveTheSingleRangeIsAskedAgain) {
  const std::string keys = "\r\r0\r3E38\rone\r\r\r0\r3E38\r10\rtwo\rq\r";
  test::RunResult run =
      test::RunKeys(std::string(kStartKeys) + kBegin + keys, Adapter::kVga, [](Program& p) {
        const ShotTable& t = p.shots;
        ASSERT_EQ(t.RowCount, 4);
        EXPECT_EQ(NumberText(t.NorthSum[2]), " 3E+38");
        EXPECT_EQ(t.Distance[3], 10.0f);
        EXPECT_EQ(NumberText(t.NorthSum[3]), " 3E+38");
        for (int r = 1; r < t.RowCount; ++r) EXPECT_TRUE(std::isfinite(t.NorthSum[r])) << r;
      });
  EXPECT_NE(run.log.find("Distance 3E38   Distance is  3E+38\n"
                         " Value out of range error\n"
                         "Distance 10   Distance is  10\n"),
            std::string::npos)
      << run.log;
}

TEST_F(ShotDialogue, ReopenedShotIsStoredAgainOnce) {
  const std::string keys = "\r\r45\r100\rone\r-\rone again\rq\r";
  test::RunKeys(std::string(kStartKeys) + kBegin + keys, Adapter::kVga, [](Program& p) {
    const ShotTable& t = p.shots;
    EXPECT_EQ(t.RowCount, 3);
    EXPECT_EQ(p.DataChanged, 1);
    EXPECT_EQ(p.naming.NextStationNumber, "02");
    EXPECT_EQ(p.naming.DefaultFrom, "01");
    EXPECT_EQ(t.Data[2], " c45A t100F \xEB 0");
    EXPECT_EQ(t.Remark[2], "one again");
    EXPECT_EQ(NumberText(t.NorthSum[2]), " 70.71068");
  });
}

TEST_F(ShotDialogue, PrefixNumberingAndStationLookup) {
  const std::string keys =
      "S"
      "y"
      "A\r"
      "n"
      "Lot\r\r\r"               // prefix A, no automatic numbering
      "12\r12\rq\r\r0\r10\r\r"  // A12 from the corner A00
      "A12\rA12\r90\r10\r\r"    // AA12 from A12
      "q\r"
      "S\r\ry"
      "n"
      "7\r\r"  // again: numbering from 07
      "Q\r";
  test::RunResult run =
      test::RunKeys(std::string(kStartKeys) + keys, Adapter::kVga, [](Program& p) {
        const ShotTable& t = p.shots;
        EXPECT_EQ(t.To[1], "A00");
        EXPECT_EQ(t.To[2], "A12");
        EXPECT_EQ(t.From[2], "A00");
        EXPECT_EQ(t.To[3], "AA12");
        EXPECT_EQ(t.From[3], "A12");
        EXPECT_EQ(t.RowCount, 4);
        EXPECT_EQ(p.naming.NextStationNumber, "07");
      });
  const std::string first =
      "Present prefix is \"\". Wanna change it? Y\n"
      "Enter new prefix A\n"
      "Enable auto number? N\n"
      "Label this land description Lot\n"
      "This is the beginning corner.\n"
      "Remark\n"
      "Do you want an instant map? N\n"
      "\n"
      "<SHOOT_EM>\n"
      "  TO:  (A) 12\n"
      "  FROM (A00) 12\n"
      "Can't find 12\n"
      "  FROM (A00) q\n"
      "Can't find q\n"
      "  FROM (A00)\n";
  const std::string second =
      "Present prefix is \"A\". Wanna change it? N\n"
      "\n"
      "Enable auto number? Y\n"
      "\n"
      "Next station will be 00.  Wanna reset? Y\n"
      "Reset to 00 ? N\n"
      "Set next station to (must be between 00 and 99) -> 7\n"
      "Next station will be 07\n"
      "Do you want an instant map? N\n"
      "\n"
      "<SHOOT_EM>\n"
      "  TO:  (A07) Q\n";
  EXPECT_NE(run.log.find(first), std::string::npos) << run.log;
  EXPECT_NE(run.log.find(second), std::string::npos) << run.log;
}

// A name the survey file could not read back is refused at the TO prompt, as a prefix and as
// the next station number.
TEST_F(ShotDialogue, DoubleQuotesStayOutOfStationNames) {
  const std::string keys = kBegin +
                           "A\"1\r\r\r0\r10\r\rq\rS"
                           "yB\"\r\r\r\rq\r"
                           "S\r\ryn7\"\r\rq\rQ\r";
  test::RunResult run =
      test::RunKeys(std::string(kStartKeys) + keys, Adapter::kVga, [](Program& p) {
        EXPECT_EQ(p.shots.RowCount, 3);
        EXPECT_EQ(p.shots.To[2], "01");
        EXPECT_EQ(p.naming.StationPrefix, "");
        EXPECT_EQ(p.naming.NextStationNumber, "02");
      });
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.log.find("  TO:  (01) A\"1\n"
                         "A station name cannot hold a double quote.\n"
                         "<SHOOT_EM>\n"
                         "  TO:  (01)\n"),
            std::string::npos)
      << run.log;
  EXPECT_NE(run.log.find("Enter new prefix B\"\nA station name cannot hold a double quote.\n"
                         "Enable auto number? Y"),
            std::string::npos)
      << run.log;
  EXPECT_NE(run.log.find("Set next station to (must be between 00 and 99) -> 7\"\n"
                         "A station name cannot hold a double quote.\n"
                         "Next station will be 02\n"),
            std::string::npos)
      << run.log;
}

// After T the rows keep what they held; a new survey writes over them.
TEST_F(ShotDialogue, NewSurveyOverOldRows) {
  test::TestProgram t("\r\r\rNew\r\r\r\r\r10\r20\r\rq\r");
  t.LoadTables();
  Program& p = t.P();
  for (int r = 0; r < 4; ++r) {
    p.shots.To[r] = p.shots.From[r] = "old";
    p.shots.Data[r] = " cold";
    p.shots.Direction[r] = p.shots.Distance[r] = 1;
    p.shots.NorthIncrement[r] = p.shots.EastInc[r] = p.shots.NorthSum[r] = p.shots.EastSum[r] = 9;
  }
  SHOOT_EM(p);
  const ShotTable& s = p.shots;
  ASSERT_EQ(s.RowCount, 3);
  for (const float* field : {s.Direction.data(), s.Distance.data(), s.NorthIncrement.data(),
                             s.EastInc.data(), s.NorthSum.data(), s.EastSum.data()}) {
    EXPECT_EQ(field[0], 0);
    EXPECT_EQ(field[1], 0);
  }
  EXPECT_EQ(s.Data[1], "c0A t0F \xEB 0New");
  EXPECT_EQ(s.Data[2], " c10A t20F \xEB 0");
  EXPECT_EQ(s.To[3], "old");  // rows above RowCount are left alone
}

// 98 shots in a spiral with a west declination, reduced as they are entered, against the
// same traverse worked in double precision throughout. With the header and the corner they
// make the 100 rows that a survey file can bring back.
TEST_F(ShotDialogue, NinetyEightShotsFillTheTableAndTheNextIsRefused) {
  std::string keys = "\r\r\rSpiral\r\r\r";
  double north = 0, east = 0, extent = 0;
  double northAt[kRows] = {}, eastAt[kRows] = {};
  const double declination = 7.25;
  for (int i = 2; i < kRowBound; ++i) {
    char direction[32], distance[32];
    std::snprintf(direction, sizeof direction, "%.2f", std::fmod(i * 37.37, 360.0));
    std::snprintf(distance, sizeof distance, "%.3f", 10 + i * 1.7);
    keys += std::string("\r\r") + direction + "\r" + distance + "\r\r";
    const double a = (std::strtod(direction, nullptr) - declination) * std::acos(-1.0) / 180;
    north += std::cos(a) * std::strtod(distance, nullptr);
    east += std::sin(a) * std::strtod(distance, nullptr);
    northAt[i] = north;
    eastAt[i] = east;
    extent = std::fmax(extent, std::fmax(std::fabs(north), std::fabs(east)));
  }
  test::TestProgram t(keys);
  t.LoadTables();
  Program& p = t.P();
  p.params.Declination = static_cast<float>(declination);
  SHOOT_EM(p);
  ASSERT_EQ(p.shots.RowCount, kRowBound);
  EXPECT_EQ(p.DataChanged, 98);
  EXPECT_EQ(p.shots.To[kRowBound - 1], "98");
  EXPECT_EQ(p.shots.Data[kRowBound - 1].substr(p.shots.Data[kRowBound - 1].size() - 6),
            "\xEB 7.25");
  // A few single-precision steps of the traverse's extent.
  const double tolerance = 16 * std::ldexp(1.0, std::ilogb(extent) - 23);
  for (int i = 2; i < kRowBound; ++i) {
    EXPECT_NEAR(p.shots.NorthSum[i], northAt[i], tolerance) << "row " << i;
    EXPECT_NEAR(p.shots.EastSum[i], eastAt[i], tolerance) << "row " << i;
  }
  const std::string log = t.Log();
  const std::string full = "This survey holds its maximum of 100 rows.\n";
  EXPECT_NE(log.find("Remark\n" + full), std::string::npos);  // no TO prompt for row 100

  // S on the full table says so at once.
  SHOOT_EM(p);
  EXPECT_EQ(p.shots.RowCount, kRowBound);
  EXPECT_NE(t.Log().find(full + full), std::string::npos);

  // The full survey written to a file reads back whole, without the capacity message.
  TextDevice file;
  ASSERT_EQ(WriteSurvey(p.shots, file), SurveyLayout::kPlainRecords);
  ShotTable back;
  TextDevice messages;
  ReadSurvey(file.Text(), back, messages);
  EXPECT_EQ(back.RowCount, kRowBound);
  EXPECT_EQ(back.To[kRowBound - 1], "98");
  EXPECT_EQ(messages.Text().find("Maximum capacity"), std::string::npos) << messages.Text();
}

}  // namespace
}  // namespace q2
