#include "deed/load_tract.h"

#include <gtest/gtest.h>

namespace q2::deed {
namespace {

const std::string kData = QUORBEL2_DEED_DATA;

TEST(LoadTract, SurveyFileBecomesCallsBetweenItsStations) {
  TractReading r = LoadTractFile(kData + "/LOT7.QRB");
  ASSERT_FALSE(r.tracts.empty()) << RefusalText("LOT7.QRB", r.refusal);
  const tract::Tract& t = r.tracts.front();
  EXPECT_EQ(t.title, "North lot");
  EXPECT_EQ(t.beginning, "A");
  ASSERT_TRUE(t.declination);
  EXPECT_DOUBLE_EQ(t.declination->east, 2.5);  // the program's setting is west positive
  ASSERT_EQ(t.calls.size(), 2u);
  EXPECT_EQ(t.calls[0].from, "A");
  EXPECT_EQ(t.calls[0].to, "B");
  EXPECT_DOUBLE_EQ(t.calls[0].azimuth, 90);
  EXPECT_DOUBLE_EQ(t.calls[1].distance, 50.5);
  EXPECT_EQ(t.calls[1].remark, "Stone, \"marked\"");
  EXPECT_EQ(t.calls[1].line, 13);
}

TEST(LoadTract, SurveyFileRefusals) {
  struct Case {
    std::string bytes;
    int line;
    const char* expected;
  } cases[] = {
      {"\"Data for NOBODY\",\"x\", 0 , 0 \r\n", 1, "a survey dialect"},
      {"\"Data for TOLBERN0.\",\"x\", 0 , 0 \r\nd\r\n 0 , 0 , 0 , 0 \r\nr\r\n\"A\",\"A\", 0 ,", 5,
       "a whole survey record"},
      {"\"Data for TOLBERN0.\",\"x\", 0 , 0 \r\nd\r\n 0 , 0 , 0 , 0 \r\nr\r\n"
       "\"A\",\"A\", 0 , 0 \r\nc0A t0F\r\n 0 , 0 , 0 , 0 \r\n\r\n",
       9, "at least one shot"},
  };
  for (const Case& c : cases) {
    TractReading r = LoadTract(c.bytes, "S.QRB");
    ASSERT_TRUE(r.tracts.empty()) << c.bytes;
    EXPECT_EQ(r.refusal.line, c.line) << RefusalText("S.QRB", r.refusal);
    EXPECT_NE(r.refusal.expected.find(c.expected), std::string::npos)
        << RefusalText("S.QRB", r.refusal);
  }
}

TEST(LoadTract, DescriptionsAndUnreadableFiles) {
  TractReading r = LoadTract("Title: Lot 7\nthence N 45°30' E 200 feet;", "LOT7.TXT");
  ASSERT_FALSE(r.tracts.empty());
  EXPECT_EQ(r.tracts.front().file, "LOT7.TXT");
  EXPECT_EQ(r.tracts.front().title, "Lot 7");
  TractReading missing = LoadTractFile(kData + "/NO-SUCH-FILE.TXT");
  ASSERT_TRUE(missing.tracts.empty());
  EXPECT_EQ(missing.refusal.line, 0);
  EXPECT_NE(RefusalText("X", missing.refusal).find("No such file"), std::string::npos);
}

TEST(LoadTract, CaveSurveyDataIsNamedForWhatItIs) {
  struct Case {
    const char* bytes;
    const char* file;
  } cases[] = {
      {"; the main passage\n*begin main\n1 2 10.5 45 -5\n*end main\n", "CAVE.TXT"},
      {"*title \"Lot 7\"\r\n", "LOT7.TXT"},
      {"thence N 45 E 200 feet;", "LOT7.SVX"},
  };
  for (const Case& c : cases) {
    TractReading r = LoadTract(c.bytes, c.file);
    ASSERT_TRUE(r.tracts.empty()) << c.bytes;
    EXPECT_EQ(RefusalText(c.file, r.refusal),
              std::string(c.file) +
                  ": this is Survex data: the tools read deed descriptions and survey files");
  }
  EXPECT_FALSE(LoadTract("* a remark\nthence N 45 E 200 feet;", "LOT7.TXT").tracts.empty());
}

}  // namespace
}  // namespace q2::deed
