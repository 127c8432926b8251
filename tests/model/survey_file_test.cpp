#include "model/survey_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace q2 {
namespace {

// The bytes of a file; empty when it cannot be read.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

constexpr const char* kHeaderRemark =
    "DataStructure: To, From, Direction, Distance, Data, NorthIncrement, EastInc, NorthSum, "
    "EastSum, Remark";

struct Row {
  const char* to;
  const char* from;
  float direction, distance;
  const char* data;
  float north, east, northSum, eastSum;
  const char* remark;
};

// The rows held by the fixtures tests/data/plain.QRB and extended.QRB.
const Row kRows[] = {
    {"Data for TOLBERN0. ver 2.01", "A program to plat a deed.", 0, 0,
     "Originally opened 12-22-2026  10:30:00.", 0, 0, 0, 0, kHeaderRemark},
    {"B01", "B01", 0, 0, "c0A t0F \xEB 0North lot", 0, 0, 0, 0, "Beginning corner"},
    {"B02", "B01", 45, 12345678, " c45A t12345678F \xEB 0", -2.5f, 8729713, -2.5f, 8729713,
     "Comma, and \"quotes\" in a remark"},
    {"B,03", "B02", 214.5f, 0.05f, "", -0.4118236f, -0.2831887f, -2.541182f, 8729713, ""},
};

ShotTable TableOf(const char* dialectTo) {
  ShotTable t;
  for (const Row& r : kRows) {
    int i = t.RowCount++;
    t.To[i] = r.to;
    t.From[i] = r.from;
    t.Direction[i] = r.direction;
    t.Distance[i] = r.distance;
    t.Data[i] = r.data;
    t.NorthIncrement[i] = r.north;
    t.EastInc[i] = r.east;
    t.NorthSum[i] = r.northSum;
    t.EastSum[i] = r.eastSum;
    t.Remark[i] = r.remark;
  }
  t.To[0] = dialectTo;
  return t;
}

std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/" + name);
}

void ExpectSameRows(const ShotTable& got, const ShotTable& want, int from, int count) {
  for (int i = 0; i < count; ++i) {
    int g = from + i;
    EXPECT_EQ(got.To[g], want.To[i]) << g;
    EXPECT_EQ(got.From[g], want.From[i]) << g;
    EXPECT_EQ(got.Direction[g], want.Direction[i]) << g;
    EXPECT_EQ(got.Distance[g], want.Distance[i]) << g;
    EXPECT_EQ(got.Data[g], want.Data[i]) << g;
    EXPECT_EQ(got.NorthIncrement[g], want.NorthIncrement[i]) << g;
    EXPECT_EQ(got.EastInc[g], want.EastInc[i]) << g;
    EXPECT_EQ(got.NorthSum[g], want.NorthSum[i]) << g;
    EXPECT_EQ(got.EastSum[g], want.EastSum[i]) << g;
    EXPECT_EQ(got.Remark[g], want.Remark[i]) << g;
  }
}

struct LayoutCase {
  const char* dialectTo;
  const char* fixture;
  SurveyLayout layout;
};

const LayoutCase kLayouts[] = {
    {"Data for TOLBERN0. ver 2.01", "plain.QRB", SurveyLayout::kPlainRecords},
    {"Data for QUORBEL0. ver 2.01", "extended.QRB", SurveyLayout::kExtended},
};

TEST(WriteSurvey, WritesTheBytesOfEachLayout) {
  for (const auto& c : kLayouts) {
    TextDevice file;
    EXPECT_EQ(WriteSurvey(TableOf(c.dialectTo), file), c.layout);
    EXPECT_EQ(file.Text(), Fixture(c.fixture)) << c.fixture;
  }
}

TEST(WriteSurvey, NumbersAreTheirNumberTextAndABlank) {
  TextDevice file;
  WriteSurvey(TableOf(kRows[0].to), file);
  EXPECT_NE(file.Text().find("\"B02\",\"B01\", 45 , 1.234568E+07 \r\n"), std::string::npos);
  EXPECT_NE(file.Text().find("\r\n-2.5 , 8729713 ,-2.5 , 8729713 \r\n"), std::string::npos);
}

TEST(WriteSurvey, GrantokIsWrittenExtendedAndAnUnknownHeaderNotAtAll) {
  TextDevice grantok, unknown;
  EXPECT_EQ(WriteSurvey(TableOf("Data for GRANTOK"), grantok), SurveyLayout::kExtended);
  EXPECT_NE(grantok.Text().find(", 0 , 0 ,0\r\n"), std::string::npos);
  EXPECT_EQ(WriteSurvey(TableOf("Data for tolbern"), unknown), SurveyLayout::kNone);
  EXPECT_EQ(unknown.Text(), "");
}

TEST(WriteSurvey, AnEmptyTableOfAKnownDialectWritesNothing) {
  ShotTable t = TableOf(kRows[0].to);
  t.RowCount = 0;
  TextDevice file;
  EXPECT_EQ(WriteSurvey(t, file), SurveyLayout::kPlainRecords);
  EXPECT_EQ(file.Text(), "");
}

TEST(ReadSurvey, ReadsEachLayoutBackFieldForField) {
  for (const auto& c : kLayouts) {
    ShotTable got;
    TextDevice messages;
    ReadSurvey(Fixture(c.fixture), got, messages);
    EXPECT_EQ(messages.Text(), std::string(c.dialectTo) + "\r\n");
    ASSERT_EQ(got.RowCount, 4) << c.fixture;
    ShotTable want = TableOf(c.dialectTo);
    want.Distance[2] = 12345680;  // what 1.234568E+07 reads as
    ExpectSameRows(got, want, 0, 4);
  }
}

TEST(ReadSurvey, AppendsAfterTheRowsInTheTable) {
  ShotTable t = TableOf(kRows[0].to);
  TextDevice messages;
  ReadSurvey(Fixture("plain.QRB"), t, messages);
  ASSERT_EQ(t.RowCount, 8);
  ShotTable want = TableOf(kRows[0].to);
  want.Distance[2] = 12345680;
  ExpectSameRows(t, want, 4, 4);
}

struct ReadCase {
  const char* what;
  std::string bytes;
  int rows;
  std::string messages;  // after the first line, the header
};

std::string Plain() {
  return Fixture("plain.QRB");
}
std::string Header() {
  return std::string(kRows[0].to) + "\r\n";
}

TEST(ReadSurvey, KeepsTheRowsReadCompletelyFromADamagedFile) {
  const std::string plain = Plain();
  std::string lf = plain;
  for (std::size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.erase(i, 1);
  std::string strayQuote = plain;
  strayQuote.replace(strayQuote.find("\"B02\""), 5, "\"B\"02\"");
  std::string badNumber = plain;
  badNumber.replace(badNumber.find(" 214.5 "), 7, " 2x4.5 ");
  std::string infinite = plain;
  infinite.replace(infinite.find(" 214.5 "), 7, " INF ");
  std::string notANumber = plain;
  notANumber.replace(notANumber.find(" 214.5 "), 7, "-NAN ");
  std::string extraItem = plain;
  extraItem.replace(extraItem.find(" 214.5 , .05 "), 13, " 214.5 , .05 , 3 ");
  const ReadCase cases[] = {
      {"empty last line", plain + "\r\n", 4, ""},
      {"blank lines and Ctrl-Z at the end", plain + "\r\n  \r\n\x1A", 4, ""},
      {"line feeds only", lf, 4, ""},
      {"last line without its line end", plain.substr(0, plain.find("\"B,03\"") - 2), 3, ""},
      {"cut inside line 3 of a record", plain.substr(0, plain.find("-.4118236")), 3,
       "Damaged record at line 13 (cut short); rows before it kept.\r\n"},
      // An editor that trims the final line end drops the empty last remark line with it.
      {"empty last remark line trimmed", plain.substr(0, plain.size() - 2), 4, ""},
      {"and the line end before it", plain.substr(0, plain.size() - 2 - 2), 4, ""},
      {"the last number missing", plain.substr(0, plain.rfind(',') + 1), 3,
       "Damaged record at line 13 (cut short); rows before it kept.\r\n"},
      {"stray double quote in a name", strayQuote, 2,
       "Damaged record at line 9 (stray double quote); rows before it kept.\r\n"},
      {"number not readable", badNumber, 3,
       "Damaged record at line 13 (number not readable); rows before it kept.\r\n"},
      {"infinity", infinite, 3,
       "Damaged record at line 13 (number not readable); rows before it kept.\r\n"},
      {"not a number", notANumber, 3,
       "Damaged record at line 13 (number not readable); rows before it kept.\r\n"},
      {"too many items", extraItem, 3,
       "Damaged record at line 13 (too many items on a line); rows before it kept.\r\n"},
  };
  for (const auto& c : cases) {
    ShotTable t;
    TextDevice messages;
    ReadSurvey(c.bytes, t, messages);
    EXPECT_EQ(t.RowCount, c.rows) << c.what;
    EXPECT_EQ(messages.Text(), Header() + c.messages) << c.what;
  }
}

TEST(ReadSurvey, ALastRecordWithoutItsFinalLineIsWholeWithAnEmptyRemark) {
  for (const auto& c : kLayouts) {
    std::string bytes = Fixture(c.fixture);
    ASSERT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n") << c.fixture;  // an empty remark
    ShotTable got;
    TextDevice messages;
    ReadSurvey(bytes.substr(0, bytes.size() - 2), got, messages);
    EXPECT_EQ(messages.Text(), std::string(c.dialectTo) + "\r\n");
    ASSERT_EQ(got.RowCount, 4) << c.fixture;
    ShotTable want = TableOf(c.dialectTo);
    want.Distance[2] = 12345680;
    ExpectSameRows(got, want, 0, 4);
  }
}

TEST(ReadSurvey, AnUnknownDialectReadsNothing) {
  ShotTable t;
  TextDevice messages;
  std::string bytes = Plain();
  bytes.replace(1, 16, "Data for Nobody ");
  ReadSurvey(bytes, t, messages);
  EXPECT_EQ(t.RowCount, 0);
  EXPECT_EQ(messages.Text(), "Data for Nobody 0. ver 2.01\r\nUnknown data format\r\n");
  TextDevice empty;
  ReadSurvey("", t, empty);
  EXPECT_EQ(empty.Text(), "\r\nUnknown data format\r\n");
}

TEST(ReadSurvey, ReadsGrantokFilesAsExtended) {
  std::string bytes = Fixture("extended.QRB");
  bytes.replace(bytes.find("QUORBEL"), 7, "GRANTOK");
  ShotTable t;
  TextDevice messages;
  ReadSurvey(bytes, t, messages);
  EXPECT_EQ(t.RowCount, 4);
  EXPECT_EQ(t.EastSum[3], 8729713);
}

// A plain file of `records` records: the header and numbered shots.
std::string FileOf(int records) {
  std::string bytes = Plain().substr(0, Plain().find("\"B01\""));
  for (int i = 1; i < records; ++i) {
    bytes += "\"S" + std::to_string(i) + "\",\"S0\", 1 , 2 \r\nd\r\n 1 , 2 , 3 , 4 \r\nr\r\n";
  }
  return bytes;
}

struct CapacityCase {
  int tableRows;
  int records;
  int rowsAfter;
  bool message;
};

TEST(ReadSurvey, FillsTheTableUpToOneHundredRows) {
  const CapacityCase cases[] = {
      {0, 100, 100, false}, {0, 101, 100, true}, {60, 100, 100, true},
      {60, 40, 100, false}, {60, 10, 70, false},
  };
  for (const auto& c : cases) {
    ShotTable t;
    t.RowCount = static_cast<std::int16_t>(c.tableRows);
    TextDevice messages;
    ReadSurvey(FileOf(c.records), t, messages);
    EXPECT_EQ(t.RowCount, c.rowsAfter) << c.tableRows << " + " << c.records;
    EXPECT_EQ(messages.Text(),
              Header() + (c.message ? "Maximum capacity of 100  exceeded.\r\n" : ""))
        << c.tableRows << " + " << c.records;
  }
}

TEST(ReadSurvey, ReadsTheCalibrationSquareShippedWithTheProgram) {
  ShotTable t;
  TextDevice messages;
  ReadSurvey(ReadBytes(std::string(QUORBEL2_SOURCE_DIR) + "/data/1SQUARE.plt"), t, messages);
  EXPECT_EQ(messages.Text(), Header());
  EXPECT_GE(t.RowCount, 5);
}

}  // namespace
}  // namespace q2
