#include "files/rescue_file.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace q2 {
namespace {

using test::kStartKeys;
using test::ReadBytes;
using test::WriteBytes;

// R of the same survey twice: the table holds unsaved changes (DataChanged 1).
const std::string kChanged = std::string(kStartKeys) + "RSURVEY.QRB\rRSURVEY.QRB\r";

class RescueFile : public test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteBytes("SURVEY.QRB", ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/plain.QRB"));
  }
};

TEST(RescueName, EightThreeNamesNumberedFromOne) {
  const struct {
    int count;
    const char* name;
  } cases[] = {{1, "RESCUE01.QRB"},    {99, "RESCUE99.QRB"}, {100, "RESC0100.QRB"},
               {9999, "RESC9999.QRB"}, {10000, ""},          {0, ""}};
  for (const auto& c : cases) EXPECT_EQ(RescueName(c.count, ".QRB"), c.name) << c.count;
}

// Q answered with its default leaves the changes in a new file, never over an earlier one,
// that R reads back whole.
TEST_F(RescueFile, QuitWithUnsavedChangesWritesANewNumberedFile) {
  WriteBytes("RESCUE01.QRB", "an earlier rescue");
  ShotTable table;
  auto run = test::RunKeys(kChanged + "Q\r", Adapter::kVga, [&](Program& p) {
    table = p.shots;
    EXPECT_EQ(p.DataChanged, 1);
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.log.find("Are you Saved? Y") != std::string::npos) << run.log;
  EXPECT_EQ(ReadBytes("RESCUE01.QRB"), "an earlier rescue");
  EXPECT_EQ(ReadBytes("RESCUE02.QRB"), ReadBytes("SURVEY.QRB") + ReadBytes("SURVEY.QRB"));

  test::RunKeys(std::string(kStartKeys) + "RRESCUE02.QRB\rQ", Adapter::kVga, [&](Program& p) {
    ASSERT_EQ(p.shots.RowCount, table.RowCount);
    for (int r = 0; r < table.RowCount; ++r) EXPECT_EQ(p.shots.To[r], table.To[r]) << r;
    EXPECT_EQ(p.DataChanged, 0);
  });
  EXPECT_EQ(ReadBytes("RESCUE03.QRB"), "<missing>");  // read, not changed: nothing to rescue
}

// No rescue when nothing is unsaved, or when a headless run's keys simply end.
TEST_F(RescueFile, NoRescueWithoutUnsavedChangesOrWhenTheKeysEnd) {
  const std::string scripts[] = {
      std::string(kStartKeys) + "Q",  // nothing changed
      kChanged + "QNSAVED\r",         // Q, "Are you Saved?" N, and W saves
      kChanged,                       // the keys end at the menu
  };
  for (const auto& keys : scripts) {
    auto run = test::RunKeys(keys);
    EXPECT_EQ(ReadBytes("RESCUE01.QRB"), "<missing>") << keys << "\n" << run.log;
  }
  EXPECT_NE(ReadBytes("SAVED.QRB"), "<missing>");
}

}  // namespace
}  // namespace q2
