#include "geomag/date_text.h"

#include <gtest/gtest.h>

#include <string>

namespace q2::geomag {
namespace {

TEST(DateText, ReadsNumericDatesAndTheFormsOfDeeds) {
  struct Case {
    const char* text;
    int year, month, day;
  };
  const Case cases[] = {
      {"1852", 1852, 0, 0},
      {" 1852-03-03 ", 1852, 3, 3},
      {"1852-3-3", 1852, 3, 3},
      {"1852-03", 1852, 3, 0},
      {"March 3, 1852", 1852, 3, 3},
      {"march 3 1852", 1852, 3, 3},
      {"Mar. 3rd, 1852", 1852, 3, 3},
      {"Sept. 21st 1790", 1790, 9, 21},
      {"3 March 1852", 1852, 3, 3},
      {"3rd March, 1852", 1852, 3, 3},
      {"the 3rd day of March, 1852", 1852, 3, 3},
      {"the 2d day of May 1701", 1701, 5, 2},
      {"the 22nd day of February, A.D. 1732", 1732, 2, 22},
      {"this third day of March in the year of our Lord 1852", 1852, 3, 3},
      {"the twenty-first day of June 1788", 1788, 6, 21},
      {"the thirty first day of July 1788", 1788, 7, 31},
      {"the twelfth day of August 1800", 1800, 8, 12},
      {"March 1852", 1852, 3, 0},
      {"February 29, 1852", 1852, 2, 29},
      {"2000-02-29", 2000, 2, 29},
      // The clerks' forms of the months, and the month first where slashes part the numbers.
      {"Apl 30th 1818", 1818, 4, 30},
      {"Decr 23 1795", 1795, 12, 23},
      {"Jany 5, 1801", 1801, 1, 5},
      {"Jan'y 5, 1801", 1801, 1, 5},
      {"Febry 2d 1790", 1790, 2, 2},
      {"7ber 12 1777", 1777, 9, 12},
      {"the 4th day of 8ber 1777", 1777, 10, 4},
      {"9ber 1st 1777", 1777, 11, 1},
      {"10ber 25 1777", 1777, 12, 25},
      {"Xber 25 1777", 1777, 12, 25},
      {"12/23/1795", 1795, 12, 23},
      {"23/12/1795", 1795, 12, 23},
      {"5/5/1795", 1795, 5, 5},
      {"1795/12/23", 1795, 12, 23},
  };
  for (const Case& c : cases) {
    CalendarDate date;
    std::string error;
    ASSERT_TRUE(ReadDate(c.text, date, error)) << c.text << ": " << error;
    EXPECT_EQ(date.year, c.year) << c.text;
    EXPECT_EQ(date.month, c.month) << c.text;
    EXPECT_EQ(date.day, c.day) << c.text;
  }
}

TEST(DateText, RefusesWhatIsNotADate) {
  const char* cases[] = {
      "",
      "52",
      "18520",
      "1852-13-01",
      "1852-00-10",
      "1852-02-30",
      "1900-02-29",
      "1852-03-00",
      "1852-03-03-03",
      "March 32, 1852",
      "March 0, 1852",
      "3th March 1852",
      "11st March 1852",
      "Marchember 3, 1852",
      "March 3",
      "3 1852",
      "March 3, 52",
      "the day of 1852",
      "thirty second day of May 1852",
      "March 3, 1852 and more",
      "0000",
      "1852-1-1x",
      "5/6/1795",
      "13/13/1795",
      "2/30/1795",
      "0/5/1795",
      "12/23/95",
      "12/23",
      "11ber 3 1777",
  };
  for (const char* text : cases) {
    CalendarDate date;
    std::string error;
    EXPECT_FALSE(ReadDate(text, date, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(DateText, SaysWhatWentWrong) {
  CalendarDate date;
  std::string error;
  ReadDate("soon", date, error);
  EXPECT_EQ(error,
            "cannot read the date \"soon\": expected YYYY, YYYY-MM-DD or a date as deeds write "
            "it, such as March 3, 1852");
  ReadDate("1900-02-29", date, error);
  EXPECT_EQ(error, "the date \"1900-02-29\" names a day its month does not have");
  ReadDate("5/6/1795", date, error);
  EXPECT_EQ(error,
            "the date \"5/6/1795\" could be May 6 or June 5, 1795: write the month by its name");
}

TEST(DateText, TheDecimalYearIsTheMiddleOfWhatIsKnown) {
  EXPECT_DOUBLE_EQ(DecimalYear({1852, 0, 0}), 1852.5);
  EXPECT_DOUBLE_EQ(DecimalYear({1852, 3, 2}), 1852 + 61.5 / 366);
  EXPECT_DOUBLE_EQ(DecimalYear({1851, 3, 0}), 1851 + (59 + 15.5) / 365);
  EXPECT_DOUBLE_EQ(DecimalYear({2001, 12, 31}), 2001 + 364.5 / 365);
  EXPECT_EQ(DateText({1852, 0, 0}), "1852");
  EXPECT_EQ(DateText({1852, 3, 0}), "1852-03");
  EXPECT_EQ(DateText({1852, 3, 3}), "1852-03-03");
}

}  // namespace
}  // namespace q2::geomag
