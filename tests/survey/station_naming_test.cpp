#include "survey/station_naming.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace q2 {
namespace {

class StationNames : public ::testing::Test {
 protected:
  test::TestProgram t{""};
  Program& p = t.P();
  void SetUp() override { t.LoadTables(); }

  // Names rows 1 on and makes the next row the one being entered.
  void Rows(std::initializer_list<std::string> names) {
    std::int16_t r = 1;
    for (const auto& name : names) p.shots.To[r++] = name;
    p.shots.RowCount = r;
  }
};

TEST_F(StationNames, FindStationLooksAtEarlierRowsOnly) {
  p.shots.To[0] = "00";
  p.shots.To[1] = "00";
  p.shots.To[2] = "00";
  p.shots.RowCount = 1;
  EXPECT_EQ(FindStation(p.shots, "00"), 0);  // row 0 is never a station
  p.shots.RowCount = 2;
  EXPECT_EQ(FindStation(p.shots, "00"), 1);
  p.shots.RowCount = 3;
  EXPECT_EQ(FindStation(p.shots, "00"), 2);   // the highest row wins
  EXPECT_EQ(FindStation(p.shots, "00 "), 0);  // exact texts
}

TEST_F(StationNames, FreeNameIsKept) {
  Rows({"00", "01"});
  p.shots.To[3] = "02";
  MakeStationUnique(p, 3);
  EXPECT_EQ(p.shots.To[3], "02");
  EXPECT_EQ(t.ScreenText(), "");
}

TEST_F(StationNames, TakenNameGetsTheNextFreeSuffixTheFileCanHold) {
  Rows({"00", "01", "01!"});
  p.shots.To[4] = "01";
  MakeStationUnique(p, 4);
  // The double quote (34) would make a name the survey file cannot read back: it is passed.
  EXPECT_EQ(p.shots.To[4], "01#");
  EXPECT_EQ(p.naming.SuffixCode, 35);
  EXPECT_EQ(t.ScreenText(), "renamed to 01#\n");

  // The code only grows: the next duplicate starts from there.
  p.shots.RowCount = 5;
  p.shots.To[5] = "00";
  MakeStationUnique(p, 5);
  EXPECT_EQ(p.shots.To[5], "00#");
}

TEST_F(StationNames, NamesWithADoubleQuoteAreRefused) {
  EXPECT_TRUE(AcceptableStationName(p, "A12"));
  EXPECT_TRUE(AcceptableStationName(p, ""));
  EXPECT_FALSE(AcceptableStationName(p, "A\"12"));
  EXPECT_EQ(t.ScreenText(), "A station name cannot hold a double quote.\n");
}

TEST_F(StationNames, SuffixCodeWrapsPast255WithAWarning) {
  p.naming.SuffixCode = 255;
  Rows({"A", std::string("A") + '\xFF'});
  p.shots.To[3] = "A";
  MakeStationUnique(p, 3);
  // Past the wrap the control characters and the blank are passed: the suffix is "!" again.
  EXPECT_EQ(p.shots.To[3], "A!");
  EXPECT_EQ(p.naming.SuffixCode, 33);
  EXPECT_EQ(t.ScreenText(), "WARNING 1842, EXCESSIVE SUFFIXATIONS\nrenamed to A!\n");
}

// However many duplicates a run makes, every suffix is a character the file holds.
TEST_F(StationNames, ManyDuplicatesNeverGetASuffixTheFileCannotHold) {
  for (int survey = 0; survey < 4; ++survey) {
    Rows({"X"});
    for (std::int16_t r = 2; r < kRowBound; ++r) {
      p.shots.To[r] = "X";
      MakeStationUnique(p, r);
      const std::string& name = p.shots.To[r];
      ASSERT_EQ(name.size(), 2u);
      const auto suffix = static_cast<unsigned char>(name[1]);
      EXPECT_TRUE(suffix > ' ' && suffix != '"' && suffix != 0x7F) << survey << " " << r;
      EXPECT_EQ(FindStation(p.shots, name), 0) << "unique";
      p.shots.RowCount = static_cast<std::int16_t>(r + 1);
    }
  }
}

TEST_F(StationNames, NamesWithAControlCharacterAreRefused) {
  const char* refused[] = {"A\r", "A\n", "\x1A", "B\t1", "\x7F", "\x01"};
  std::string lines;
  for (const char* name : refused) {
    EXPECT_FALSE(AcceptableStationName(p, name)) << name;
    lines += "A station name cannot hold a control character.\n";
  }
  EXPECT_TRUE(AcceptableStationName(p, "B \xF8,1"));
  EXPECT_EQ(t.ScreenText(), lines);
}

TEST_F(StationNames, AdvanceStepsTheSecondCharacter) {
  const std::pair<const char*, const char*> cases[] = {
      {"00", "01"},
      {"07", "08"},
      {"09", "10"},
      {"99", ":0"},
      {"ab", "ac"},
      {"0 ", "0!"},
      // The codes a name cannot hold are passed: no double quote, no control character.
      {"0!", "0#"},
      {"!9", "#0"},
      {"0~", "0\x80"},
      {"0\xFF", "0 "},
      {"\xFF"
       "9",
       " 0"},
  };
  for (const auto& [before, after] : cases) {
    p.naming.NextStationNumber = before;
    AdvanceStationNumber(p);
    EXPECT_EQ(p.naming.NextStationNumber, after) << before;
  }
}

TEST_F(StationNames, NextNumberIsAlwaysTwoCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"12", "12"},
      {"123", "12"},
      {"7", "7 "},
      {"", "  "},
  };
  for (const auto& [typed, stored] : cases) {
    SetNextStationNumber(p.naming, typed);
    EXPECT_EQ(p.naming.NextStationNumber, stored) << typed;
  }
}

}  // namespace
}  // namespace q2
