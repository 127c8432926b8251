#include "deed/survey_tract.h"

#include <gtest/gtest.h>

#include "model/output_device.h"
#include "model/survey_file.h"
#include "tract/tract_fixture.h"

namespace q2::deed {
namespace {

using tract::test::Line;

TEST(ShotsFromTract, NamesAndTextsAreMadeSafeForTheFileAndReadBack) {
  tract::Tract t;
  t.beginning = "P\"O\"B";
  t.title = "Lot 7\r\nBlock C";
  t.calls = {Line("P\"O\"B", "two\nlines", 90, 100), Line("two\nlines", "Ω\x1A", 180, 50)};
  t.calls[0].remark = "to a stone\x1A, \"marked\"";
  std::optional<ShotTable> shots = ShotsFromTract(t, "from LOT7.TXT", "12-22-2026  10:30:00");
  ASSERT_TRUE(shots);
  TextDevice file;
  ASSERT_EQ(WriteSurvey(*shots, file), SurveyLayout::kPlainRecords);
  ShotTable back;
  TextDevice messages;
  ReadSurvey(file.Text(), back, messages);
  EXPECT_EQ(messages.Text(), "Data for TOLBERN0. from LOT7.TXT\r\n");  // nothing damaged
  ASSERT_EQ(back.RowCount, 4);
  EXPECT_EQ(back.To[1], "P'O'B");
  EXPECT_EQ(back.To[2], "two lines");
  EXPECT_EQ(back.From[3], "two lines");
  EXPECT_EQ(back.To[3], "\xEA ");  // Ω is 0xEA in code page 437; Ctrl-Z a blank
  EXPECT_EQ(back.Remark[2], "to a stone , \"marked\"");
  EXPECT_EQ(back.Data[1], "c0A t0F \xEB 0Lot 7  Block C");
  EXPECT_FLOAT_EQ(back.EastSum[2], 100);
  EXPECT_FLOAT_EQ(back.NorthSum[3], -50);

  TractReading again = TractFromShots(back, "LOT7.QRB");
  ASSERT_FALSE(again.tracts.empty());
  EXPECT_EQ(again.tracts.front().title, "Lot 7  Block C");
  EXPECT_EQ(again.tracts.front().calls[1].to, "Ω ");
}

TEST(ShotsFromTract, CurvesGoAsTheirChordWithTheCurveInTheRemark) {
  tract::Tract t;
  t.beginning = "1";
  t.calls = {Line("1", "2", 10, 148.44)};
  t.calls[0].curve = tract::Curve{true, 300, 28.64788975654116, 150, 148.4422};
  t.calls[0].remark = "thence along a ...";
  std::optional<ShotTable> shots = ShotsFromTract(t, "x", "12-22-2026  10:30:00");
  ASSERT_TRUE(shots);
  EXPECT_FLOAT_EQ(shots->Distance[2], 148.44f);
  EXPECT_EQ(shots->Remark[2].rfind("curve right radius 300.00 ft arc 150.00 ft delta ", 0), 0u)
      << shots->Remark[2];
  EXPECT_NE(shots->Remark[2].find("; thence along a ..."), std::string::npos);
}

TEST(ShotsFromTract, NoMoreCallsThanAFileReadsBack) {
  tract::Tract t;
  t.beginning = "1";
  for (int k = 0; k < kMostSurveyCalls; ++k) t.calls.push_back(Line("", "", 0, 1));
  std::optional<ShotTable> full = ShotsFromTract(t, "x", "");
  ASSERT_TRUE(full);
  TextDevice file;
  WriteSurvey(*full, file);
  ShotTable back;
  TextDevice messages;
  ReadSurvey(file.Text(), back, messages);
  EXPECT_EQ(back.RowCount, full->RowCount);  // no "Maximum capacity" message, no row lost
  t.calls.push_back(Line("", "", 0, 1));
  EXPECT_FALSE(ShotsFromTract(t, "x", ""));
}

}  // namespace
}  // namespace q2::deed
