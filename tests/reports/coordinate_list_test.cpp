#include "reports/coordinate_list.h"

#include <gtest/gtest.h>

#include "model/unit_tables.h"
#include "report_fixture.h"

namespace q2::test {
namespace {

using CoordinateList = TempDirTest;

std::string Trimmed(std::string line) {
  return line.erase(line.find_last_not_of(' ') + 1);
}

void FeetWithInches(Program& p) {
  p.params.DistanceOutUnit = 0;
  p.params.DistanceFractionOutput = -1;
  p.params.OutSubUnit = SubUnitOf(0);
}

TEST_F(CoordinateList, ScreenInFeetWithInchesRemarksSuppressedOneRowPerKey) {
  ReportRun run("YNabc\r");
  FeetWithInches(run.P());
  ASSERT_TRUE(run.Command(LIST_EM));
  EXPECT_EQ(run.Log(),
            "<LIST_EM>  Suppress remarks? Y\n"
            "Send to the printer? N\n"
            "Distance unit is Feet\n" +
                Trimmed(Zoned({"TO", "NORTH", "EAST"})) + "\n" + "FARM.QRB is present file.\n" +
                Trimmed(Zoned({"1", " 0/ 0", " 0/ 0"})) + "\n" +
                Trimmed(Zoned({"2", "-82/ 5", "-56/ 8"})) + "\n" +
                Trimmed(Zoned({"3", "-10/ 6", " 12/ 0"})) + "\n" + "All done, enter to exit\n");
}

TEST_F(CoordinateList, ScreenWaitsForAKeyAfterEachRow) {
  ReportRun run("YNa");
  EXPECT_FALSE(run.Command(LIST_EM));
  std::string log = run.Log();
  EXPECT_NE(log.find("\n2 "), std::string::npos);
  EXPECT_EQ(log.find("\n3 "), std::string::npos);
}

TEST_F(CoordinateList, PrinterInMetresWithRemarksThenThePromptOnTheScreen) {
  ReportRun run("NY\r");
  run.P().params.DistanceOutUnit = kMetresUnit;
  ASSERT_TRUE(run.Command(LIST_EM));
  EXPECT_EQ(ReadBytes("LPT1.PRN"),
            "Distance unit is Meters\r\n" + Trimmed(Zoned({"TO", "NORTH", "EAST"})) + "\r\n" +
                Zoned({"1", " 0", " 0"}) + "Iron pin\r\n" + Zoned({"2", "-25.11942", "-17.2641"}) +
                "Fence corner\r\n" + Zoned({"3", "-3.200407", " 3.657577"}) + "Oak\r\n");
  EXPECT_EQ(run.Log(),
            "<LIST_EM>  Suppress remarks? N\n"
            "Send to the printer? Y\n"
            "FARM.QRB is present file.\n"
            "All done, enter to exit\n");
}

TEST_F(CoordinateList, PrinterInFeetWithInchesRemarksSuppressed) {
  ReportRun run("YY\r");
  FeetWithInches(run.P());
  ASSERT_TRUE(run.Command(LIST_EM));
  std::string printed = ReadBytes("LPT1.PRN");
  EXPECT_NE(printed.find("\r\n" + Zoned({"3", "-10/ 6", " 12/ 0"}) + "\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("Oak"), std::string::npos);
}

TEST_F(CoordinateList, ScreenInMetresShowsRemarksFromColumn43) {
  ReportRun run("NNabc\r");
  run.P().params.DistanceOutUnit = kMetresUnit;
  ASSERT_TRUE(run.Command(LIST_EM));
  EXPECT_NE(run.Log().find("\n" + Zoned({"2", "-25.11942", "-17.2641"}) + "Fence corner\n"),
            std::string::npos);
}

TEST_F(CoordinateList, PortThatFailsMidJobStopsTheListWithoutThePrompt) {
  FailingHub hub(0, 70);  // the two heading lines fit, the first row does not
  ReportRun failing("NY", &hub);
  ASSERT_TRUE(failing.Command(LIST_EM));  // no prompt waits for a key
  EXPECT_EQ(hub.closed, 1);
  EXPECT_EQ(hub.received.find("Iron pin"), std::string::npos);
  EXPECT_NE(failing.Log().find("Catatonic printer error 27\n"), std::string::npos);
  EXPECT_EQ(failing.Log().find("All done"), std::string::npos);
}

// A short list waits in the port's block until the job ends: its failure shows only then,
// and it is told before the list could be called done.
TEST_F(CoordinateList, PortThatFailsAtTheEndOfTheJobIsToldBeforeAllDone) {
  PortMap ports;
  ASSERT_TRUE(ports.Configure("LPT1:=/dev/full"));
  ReportRun failing("NY\r", &ports);
  ASSERT_TRUE(failing.Command(LIST_EM));
  EXPECT_NE(failing.Log().find("FARM.QRB is present file.\nCatatonic printer error 27\n"),
            std::string::npos)
      << failing.Log();
  EXPECT_EQ(failing.Log().find("All done"), std::string::npos);
}

}  // namespace
}  // namespace q2::test
