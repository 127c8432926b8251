#include "page/printer_language.h"

#include <gtest/gtest.h>

namespace q2::page {
namespace {

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

const PrinterModel kNinePin{PrinterLanguage::kEscP, 72};
const PrinterModel kIbmAgm{PrinterLanguage::kProprinter, 60};
constexpr double kTop = 1.0 / 3;  // the top of form below the sheet's edge

std::vector<Page> Print(const std::string& job, const PrinterModel& model) {
  std::vector<Page> pages;
  Refusal refusal;
  EXPECT_TRUE(InterpretJob(job, model, pages, refusal)) << refusal.reason;
  return pages;
}

// The map dump as the program sends it: reset, 8-dot spacing, then bands of `count` dots.
std::string Dump(const std::string& setup, const std::string& command, int count, int bands,
                 const std::string& reset) {
  std::string job = setup;
  for (int band = 0; band < bands; ++band) {
    job += "\r\n" + command + static_cast<char>(count % 256) + static_cast<char>(count / 256);
    job += std::string(static_cast<std::size_t>(count), band == 0 ? '\x80' : '\0');
  }
  return job + "\r\n" + reset + "\f";
}

TEST(PrinterLanguage, NinePinDumpPlacesEveryBandDotForDot) {
  std::string reset = Bytes({27, 64});
  auto pages = Print(Dump(reset + Bytes({27, 65, 8}), Bytes({27, 75}), 480, 80, reset), kNinePin);
  ASSERT_EQ(pages.size(), 1u);  // the form feed ends the one page; nothing follows
  const Page& page = pages[0];
  ASSERT_EQ(page.graphics.size(), 80u);
  EXPECT_DOUBLE_EQ(page.graphics[0].x, 0.25);
  EXPECT_NEAR(page.graphics[0].y, kTop + 8.0 / 72, 1e-12);  // the CR LF before the first band
  EXPECT_NEAR(page.graphics[79].y, kTop + 80 * 8.0 / 72, 1e-9);
  EXPECT_DOUBLE_EQ(page.graphics[0].columnStep, 1.0 / 60);
  EXPECT_DOUBLE_EQ(page.graphics[0].pinStep, 1.0 / 72);
  EXPECT_EQ(page.graphics[0].columns.size(), 480u);  // 8 inches: all of it fits
  EXPECT_DOUBLE_EQ(page.height, 11);
}

TEST(PrinterLanguage, IbmSpacingWaitsForEsc2AndHerculesPagesAreFourteenInches) {
  std::string reset = Bytes({27, 91, 75, 1, 0, 0});
  std::string setup = reset + Bytes({27, 65, 8, 27, 50, 13, 10, 27, 67, 0, 14});
  auto pages = Print(Dump(setup, Bytes({27, 42, 6}), 696, 90, reset), kIbmAgm);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_DOUBLE_EQ(pages[0].height, 14);
  ASSERT_EQ(pages[0].graphics.size(), 90u);
  EXPECT_NEAR(pages[0].graphics[0].y, kTop + 2 * 8.0 / 60, 1e-12);  // ESC 2's CR LF, the band's
  EXPECT_DOUBLE_EQ(pages[0].graphics[0].columnStep, 1.0 / 90);
  EXPECT_EQ(pages[0].graphics[0].columns.size(), 696u);  // 7.73 inches

  // Without ESC 2 the stored spacing is not used: the line feed is a sixth of an inch.
  auto plain = Print(reset + Bytes({27, 65, 8}) + "\nX", kIbmAgm);
  ASSERT_EQ(plain[0].text.size(), 1u);
  EXPECT_NEAR(plain[0].text[0].y, kTop + 1.0 / 6, 1e-12);
  EXPECT_DOUBLE_EQ(plain[0].text[0].x, 0.25);  // an IBM line feed keeps the column: CR moved it
}

TEST(PrinterLanguage, TextInPicaWrapsAtEightyColumnsAndPagesEnd) {
  auto pages = Print("AB\r\nC\xF8\tD", kNinePin);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].text.size(), 3u);
  EXPECT_EQ(pages[0].text[0].text, "AB");
  EXPECT_EQ(pages[0].text[1].text, "C\xF8");
  EXPECT_NEAR(pages[0].text[0].y, kTop, 1e-12);  // the first line leaves the top margin
  EXPECT_NEAR(pages[0].text[1].y, kTop + 1.0 / 6, 1e-12);
  EXPECT_NEAR(pages[0].text[2].x, 0.25 + 0.8, 1e-12);  // the tab stop of column 9

  auto wrapped = Print(std::string(85, 'x'), kNinePin);
  ASSERT_EQ(wrapped[0].text.size(), 2u);
  EXPECT_EQ(wrapped[0].text[0].text.size(), 80u);
  EXPECT_NEAR(wrapped[0].text[1].y, kTop + 1.0 / 6, 1e-12);

  EXPECT_EQ(Print("one\fone more", kNinePin).size(), 2u);
  EXPECT_EQ(Print(std::string(62, '\n'), kNinePin).size(), 1u);  // 62 lines fill one sheet
  auto next = Print(std::string(62, '\n') + "x", kNinePin);
  ASSERT_EQ(next.size(), 2u);
  EXPECT_NEAR(next[1].text[0].y, kTop, 1e-12);  // past the perforation, at the top of form
  EXPECT_TRUE(Print("", kNinePin).empty());
}

TEST(PrinterLanguage, GraphicsPastTheRightMarginAreNotPrinted) {
  auto pages = Print(Bytes({27, 75, 0x20, 0x03}) + std::string(800, '\xFF') + "x", kNinePin);
  ASSERT_EQ(pages[0].graphics.size(), 1u);
  EXPECT_EQ(pages[0].graphics[0].columns.size(), 480u);
  ASSERT_EQ(pages[0].text.size(), 1u);  // the character after them is past column 80: wrapped
  EXPECT_NEAR(pages[0].text[0].y, kTop + 1.0 / 6, 1e-12);
}

TEST(PrinterLanguage, UnknownOrCutShortCommandsAreRefusedWhereTheyStand) {
  struct Case {
    std::string job;
    PrinterModel model;
    std::size_t offset;
    const char* reason;
  } cases[] = {
      {"ab" + Bytes({27, 'x', 1}), kNinePin, 2, "ESC 'x' (27 120) is not a command"},
      {Bytes({27, 64}), kIbmAgm, 0, "ESC '@' (27 64) is not a command"},
      {Bytes({27, 91, 75, 1, 0, 0}), kNinePin, 0, "ESC '[' (27 91) is not a command"},
      {"a\x01", kNinePin, 1, "control character 1"},
      {Bytes({27, 75, 10, 0, 1, 2}), kNinePin, 0, "cut short"},
      {Bytes({27, 42, 39, 1, 0, 0, 0, 0}), kNinePin, 0, "not an 8-dot graphics mode"},
      {Bytes({27, 67, 0, 0}), kNinePin, 0, "1 to 22 inches"},
      {Bytes({27, 67, 0, 23}), kNinePin, 0, "1 to 22 inches"},
      // A line spacing of 0 makes a form length in lines of no length at all.
      {"x" + Bytes({27, 51, 0, 27, 67, 10}) + "\n", kNinePin, 4, "form length of 0 inches"},
      {Bytes({27, 67, 3}), kNinePin, 0, "form length of 0.5 inches"},
      {Bytes({27, 67, 128}), kNinePin, 0, "1 to 127 lines"},
      {Bytes({27, 65, 72, 27, 67, 23}), kNinePin, 3, "form length of 23 inches"},
      {Bytes({27}), kNinePin, 0, "cut short"},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    Refusal refusal;
    EXPECT_FALSE(InterpretJob(c.job, c.model, pages, refusal));
    EXPECT_EQ(refusal.offset, c.offset) << c.reason;
    EXPECT_NE(refusal.reason.find(c.reason), std::string::npos) << refusal.reason;
  }
}

TEST(PrinterLanguage, FormLengthsInLinesTakeTheLineSpacing) {
  EXPECT_DOUBLE_EQ(Print(Bytes({27, 67, 6}) + "x", kNinePin)[0].height, 1);
  EXPECT_DOUBLE_EQ(Print(Bytes({27, 67, 127}) + "x", kNinePin)[0].height, 127.0 / 6);
  EXPECT_DOUBLE_EQ(Print(Bytes({27, 48, 27, 67, 88}) + "x", kNinePin)[0].height, 11);
}

// Every line, of text or of graphics, lies between the sheet's top of form and its bottom
// margin, whatever the spacing and the form length.
TEST(PrinterLanguage, NothingIsPrintedInTheMarginsOfASheet) {
  const std::string band = Bytes({27, 75, 4, 0}) + std::string(4, '\xFF');
  for (int dots : {1, 5, 17, 40, 85}) {
    for (int form : {1, 2, 11}) {
      std::string job = Bytes(
          {27, 65, static_cast<unsigned char>(dots), 27, 67, 0, static_cast<unsigned char>(form)});
      for (int line = 0; line < 150; ++line) job += (line % 3 == 0 ? band : "text") + "\r\n";
      for (const Page& page : Print(job, kNinePin)) {
        SCOPED_TRACE(testing::Message() << dots << " dots, form " << form);
        for (const TextRun& run : page.text) {
          EXPECT_GE(run.y, kTop - 1e-9);
          EXPECT_LE(run.y + 1.0 / 6, page.height - kTop + 1e-9);
        }
        for (const DotColumns& line : page.graphics) {
          EXPECT_GE(line.y, kTop - 1e-9);
          EXPECT_LE(line.y + 8 * line.pinStep, page.height - kTop + 1e-9);
        }
      }
    }
  }
}

TEST(PrinterLanguage, AJobRunsOutOfPaperAfterTheBox) {
  // A printer row whose vertical density is one dot an inch spaces ESC A 255 lines 255 inches
  // apart: each line feed passes many sheets, and the box ends the job.
  const PrinterModel coarse{PrinterLanguage::kEscP, 1};
  std::vector<Page> pages;
  Refusal refusal;
  EXPECT_FALSE(InterpretJob(Bytes({27, 65, 255}) + std::string(200, '\n'), coarse, pages, refusal));
  EXPECT_TRUE(refusal.outOfPaper);
  EXPECT_EQ(pages.size(), kSheetsInBox);
  EXPECT_NE(refusal.reason.find("out of paper"), std::string::npos) << refusal.reason;

  std::vector<Page> more(kSheetsInBox - 1);  // the pages of earlier jobs count too
  EXPECT_TRUE(InterpretJob("last sheet", kNinePin, more, refusal));
  EXPECT_FALSE(InterpretJob("\fone too many", kNinePin, more, refusal));
  EXPECT_TRUE(refusal.outOfPaper);
}

}  // namespace
}  // namespace q2::page
