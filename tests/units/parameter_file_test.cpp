#include "units/parameter_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/parameter_set.h"
#include "test_support.h"

namespace q2 {
namespace {

using test::kStartKeys;
using test::ReadBytes;
using test::RunKeys;
using test::WriteBytes;

class ParameterFileTest : public test::TempDirTest {};

const std::string kDefaultFile =
    " 0 , 0 \r\n 0 \r\n 0 , 0 \r\n\".QRB\"\r\n 0 ,\"You must K = Kalibrate your monitor\"\r\n"
    " 63 \r\n 1 ,\"LPT1:\", 0 ,\"Printer aspect calculated.\"\r\n";

// A file whose seven lines are set apart from each other, for cases that damage one line.
std::string FileOf(const std::string (&lines)[7]) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

const std::string kGoodLines[7] = {
    " 3 , 5 ",
    "-2.5 ",
    " 2 , 7 ",
    "\".DAT\"",
    " .5 ,\"User rekalibrated\"",
    " 12 ",
    " 5 ,\"COM2:\", 1.5 ,\"Printer aspect calibrated.\"",
};

std::string GoodFileWith(int line, const std::string& replacement) {
  std::string lines[7];
  for (int i = 0; i < 7; ++i) lines[i] = i == line ? replacement : kGoodLines[i];
  return FileOf(lines);
}

ParameterSet StartUp(std::string* log = nullptr, Adapter adapter = Adapter::kVga) {
  ParameterSet loaded;
  auto r = RunKeys(std::string(kStartKeys) + "Q", adapter, [&](Program& p) { loaded = p.params; });
  EXPECT_EQ(r.status, 0) << r.log;
  if (log) *log = r.log;
  return loaded;
}

TEST_F(ParameterFileTest, FirstRunSavesTheDefaultsAndSaysSo) {
  struct Case {
    Adapter adapter;
    const char* colour;
  };
  for (Case c : {Case{Adapter::kVga, " 63 "}, Case{Adapter::kCga, " 0 "}}) {
    std::filesystem::remove("paramtrs.plt");
    std::string log;
    StartUp(&log, c.adapter);
    EXPECT_NE(log.find("Default parameters are from program.\n"), std::string::npos) << log;
    std::string expected = kDefaultFile;
    expected.replace(expected.find(" 63 "), 4, c.colour);
    EXPECT_EQ(ReadBytes("paramtrs.plt"), expected);
  }
}

TEST_F(ParameterFileTest, AFileOfThreeLinesGivesError62AndKeepsWhatItHolds) {
  WriteBytes("paramtrs.plt", " 3 , 5 \r\n-2.5 \r\n 2 , 7 \r\n");
  std::string log;
  ParameterSet s = StartUp(&log);
  EXPECT_NE(log.find("Default parameters are from program, with error 62 .\n"), std::string::npos)
      << log;
  EXPECT_EQ(s.DirectionInUnit, 3);
  EXPECT_EQ(s.DirectionOutUnit, 5);
  EXPECT_EQ(s.Declination, -2.5f);
  EXPECT_EQ(s.DistanceInUnit, 2);
  EXPECT_EQ(s.DistanceOutUnit, 7);
  EXPECT_EQ(s.FileExtension, ".QRB");
  EXPECT_EQ(s.PrinterPort, "LPT1:");  // the file named no port
  EXPECT_EQ(ReadBytes("paramtrs.plt"), " 3 , 5 \r\n-2.5 \r\n 2 , 7 \r\n");  // not rewritten
}

TEST_F(ParameterFileTest, AGoodFileIsLoadedFromDisk) {
  WriteBytes("paramtrs.plt", FileOf(kGoodLines));
  std::string log;
  ParameterSet s = StartUp(&log);
  EXPECT_NE(log.find("Default parameters are from diskfile.\n"), std::string::npos) << log;
  EXPECT_EQ(s.FileExtension, ".DAT");
  EXPECT_EQ(s.ScreenAspect, 0.5f);
  EXPECT_EQ(s.ColorAttribute, 12);
  EXPECT_EQ(s.PrinterIndex, 5);
  EXPECT_EQ(s.PrinterPort, "COM2:");
  EXPECT_EQ(s.PrinterAspect, 1.5f);  // calibrated: start-up keeps it
  EXPECT_NE(log.find("Distance output as Yards"), std::string::npos);
}

TEST_F(ParameterFileTest, DamagedFilesNeverStopStartUp) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* source;  // the end of the source line
    std::function<void(const ParameterSet&)> check;
  };
  std::string binary;
  for (int round = 0; round < 8; ++round)
    for (int b = 0; b < 256; ++b) binary += static_cast<char>((b * 7 + round) & 0xFF);
  const Case cases[] = {
      {"binary", binary, "program, with error",
       [](const ParameterSet& s) { EXPECT_EQ(s.PrinterPort, "LPT1:"); }},
      {"huge line", std::string(2'000'000, '7') + "\r\n", "program, with error 62 .",
       [](const ParameterSet& s) { EXPECT_EQ(s.DirectionInUnit, 0); }},
      {"missing quotes", GoodFileWith(3, ".DAT"), "diskfile.",
       [](const ParameterSet& s) { EXPECT_EQ(s.FileExtension, ".DAT"); }},
      {"no closing quote", GoodFileWith(4, " .5 ,\"User rekalibrated, twice"), "diskfile.",
       [](const ParameterSet& s) { EXPECT_EQ(s.ScreenAspectNote, "User rekalibrated, twice"); }},
      {"int16 too big", GoodFileWith(0, " 40000 , 5 "), "program, with error 6 .",
       [](const ParameterSet& s) {
         EXPECT_EQ(s.DirectionInUnit, 0);
         EXPECT_EQ(s.DirectionOutUnit, 5);  // the next field is read all the same
         EXPECT_EQ(s.PrinterPort, "COM2:");
       }},
      {"single too big", GoodFileWith(1, " 1E+39 "), "program, with error 6 .",
       [](const ParameterSet& s) { EXPECT_EQ(s.Declination, 0.0f); }},
      {"long too big", GoodFileWith(5, " 3000000000 "), "program, with error 6 .",
       [](const ParameterSet& s) { EXPECT_EQ(s.ColorAttribute, 0); }},
      {"no number", GoodFileWith(1, " west "), "program, with error 13 .",
       [](const ParameterSet& s) { EXPECT_EQ(s.DistanceInUnit, 2); }},
      {"units outside the tables", GoodFileWith(0, " 6 ,-1 "), "program, with error 9 .",
       [](const ParameterSet& s) {
         EXPECT_EQ(s.DirectionInUnit, 0);
         EXPECT_EQ(s.DirectionOutUnit, 0);
       }},
      {"distance and printer outside", GoodFileWith(6, " 99 ,\"LPT2:\", 0 ,\"x\""),
       "program, with error 9 .",
       [](const ParameterSet& s) {
         EXPECT_EQ(s.PrinterIndex, 0);
         EXPECT_EQ(s.PrinterPort, "LPT2:");
       }},
      {"text too long", GoodFileWith(3, "\"" + std::string(300, 'x') + "\""),
       "program, with error 15 .",
       [](const ParameterSet& s) { EXPECT_EQ(s.FileExtension, ".QRB"); }},
      {"empty file", "", "program, with error 62 .",
       [](const ParameterSet& s) { EXPECT_EQ(s.PrinterIndex, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes("paramtrs.plt", c.bytes);
    std::string log;
    ParameterSet s = StartUp(&log);
    EXPECT_NE(log.find(std::string("Default parameters are from ") + c.source), std::string::npos)
        << log.substr(0, 3000);
    c.check(s);
    EXPECT_EQ(ReadBytes("paramtrs.plt"), c.bytes);  // a damaged file is not rewritten
  }
}

TEST_F(ParameterFileTest, APortThatIsNoPrinterPortLoadsAsLpt1) {
  for (const char* port : {"paramtrs.plt", "/etc/passwd", "LPT3", "COM3:", "LPT2::", "L PT2", ""}) {
    WriteBytes("paramtrs.plt", GoodFileWith(6, std::string(" 1 ,\"") + port +
                                                   "\", 0 ,\"Printer aspect calculated.\""));
    std::string log;
    ParameterSet s = StartUp(&log);
    EXPECT_EQ(s.PrinterPort, "LPT1:") << port;
    EXPECT_NE(log.find("Default parameters are from diskfile.\nNo printer port LPT1:, LPT2:, "
                       "COM1: or COM2: in the file; LPT1: is used.\n"),
              std::string::npos)
        << log;
  }
}

// Port names are DOS device names: any case, blanks and tabs around them, the colon optional.
TEST_F(ParameterFileTest, APortIsReadAsADosDeviceName) {
  struct Case {
    const char* port;
    const char* loaded;
  };
  const Case cases[] = {
      {"lpt2:", "LPT2:"}, {"LPT2", "LPT2:"},      {" COM2: ", "COM2:"},
      {"com1", "COM1:"},  {"\tLpt1:\t", "LPT1:"}, {"COM2:", "COM2:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    WriteBytes("paramtrs.plt", GoodFileWith(6, std::string(" 1 ,\"") + c.port +
                                                   "\", 0 ,\"Printer aspect calculated.\""));
    std::string log;
    ParameterSet s = StartUp(&log);
    EXPECT_EQ(s.PrinterPort, c.loaded);
    EXPECT_EQ(log.find("No printer port"), std::string::npos) << log;
  }
}

// Tabs that another editor leaves around numbers and items are blanks.
TEST_F(ParameterFileTest, TabsAroundNumbersAndItemsCountAsBlanks) {
  const std::string text =
      "\t3\t,\t5\t\r\n\t-2.5\t\r\n 2\t, 7 \r\n\t\".DAT\"\t\r\n\t.5\t,\t\"User rekalibrated\"\r\n"
      "\t12\t\r\n\t5\t,\tCOM2:\t,\t1.5\t,\t\"Printer aspect calibrated.\"\r\n";
  ParameterSet s;
  EXPECT_EQ(ReadParameterFields(text, s), 0);
  EXPECT_EQ(s.DirectionInUnit, 3);
  EXPECT_EQ(s.DirectionOutUnit, 5);
  EXPECT_EQ(s.Declination, -2.5f);
  EXPECT_EQ(s.DistanceInUnit, 2);
  EXPECT_EQ(s.DistanceOutUnit, 7);
  EXPECT_EQ(s.FileExtension, ".DAT");
  EXPECT_EQ(s.ScreenAspect, 0.5f);
  EXPECT_EQ(s.ScreenAspectNote, "User rekalibrated");
  EXPECT_EQ(s.ColorAttribute, 12);
  EXPECT_EQ(s.PrinterIndex, 5);
  EXPECT_EQ(s.PrinterAspect, 1.5f);
  EXPECT_EQ(s.PrinterAspectNote, "Printer aspect calibrated.");
  WriteBytes("paramtrs.plt", text);
  std::string log;
  EXPECT_EQ(StartUp(&log).PrinterPort, "COM2:");
  EXPECT_NE(log.find("Default parameters are from diskfile.\n"), std::string::npos) << log;
}

// The extension goes into the names W writes, so only a point and 1 to 3 of the characters
// DOS allows in an extension are taken from the file.
TEST_F(ParameterFileTest, AnExtensionThatIsNoPlainOneLoadsAsQrb) {
  struct Case {
    std::string extension;
    const char* loaded;
  };
  const Case cases[] = {
      {".DAT", ".DAT"},  {".q", ".q"},      {".1a2", ".1a2"}, {"", ".QRB"},       {".", ".QRB"},
      {"DAT", ".QRB"},   {".ABCD", ".QRB"}, {"./..", ".QRB"}, {"/etc/x", ".QRB"}, {". A", ".QRB"},
      {".A:", ".QRB"},   {".\xF8", ".QRB"}, {".A!B", ".A!B"}, {".{}~", ".{}~"},   {".$", ".$"},
      {".#%&", ".#%&"},  {".'()", ".'()"},  {".-@^", ".-@^"}, {"._1", "._1"},     {".A B", ".QRB"},
      {".A.B", ".QRB"},  {".A\\", ".QRB"},  {".A/", ".QRB"},  {".A*", ".QRB"},    {".A?", ".QRB"},
      {".\x01", ".QRB"}, {".A\t", ".QRB"},  {".A+", ".QRB"},
  };
  const std::string message =
      "Default parameters are from diskfile.\n"
      "No extension of a point and 1 to 3 letters or digits in the file; .QRB is used.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    WriteBytes("paramtrs.plt", GoodFileWith(3, "\"" + c.extension + "\""));
    std::string log;
    ParameterSet s = StartUp(&log);
    EXPECT_EQ(s.FileExtension, c.loaded);
    EXPECT_EQ(log.find(message) != std::string::npos, c.extension != c.loaded) << log;
  }
}

TEST_F(ParameterFileTest, AFileThatCannotBeOpenedGivesDefaultsAndIsLeftAlone) {
  std::filesystem::create_directory("paramtrs.plt");
  std::string log;
  ParameterSet s = StartUp(&log);
  EXPECT_NE(log.find("Default parameters are from program, with error 75 .\n"), std::string::npos)
      << log;
  EXPECT_EQ(s.PrinterIndex, 1);
  EXPECT_EQ(s.PrinterPort, "LPT1:");
  EXPECT_TRUE(std::filesystem::is_directory("paramtrs.plt"));
}

TEST_F(ParameterFileTest, ItemsEndAtCommasAndAnyLineEnd) {
  struct Case {
    const char* what;
    std::string text;
    int error;
  };
  const Case cases[] = {
      {"CR LF", "1,2\r\n3\r\n4,5\r\n\"ab, c\"\r\n2,  notes here \r\n7\r\n1,\"COM1:\",2,\"n\"\r\n",
       0},
      {"LF", "1,2\n3\n4,5\n\"ab, c\"\n2,  notes here \n7\n1,\"COM1:\",2,\"n\"\n", 0},
      {"CR", "1,2\r3\r4,5\r\"ab, c\"\r2,  notes here \r7\r1,\"COM1:\",2,\"n\"", 0},
      {"junk after quotes and after the last field",
       "  1 ,  2  \r\n3\r\n4,5\r\n\"ab, c\" junk\r\n2,  notes here \r\n7\r\n"
       "1,\"COM1:\"x,2,\"n\"\r\nmore\r\n",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParameterSet s;
    EXPECT_EQ(ReadParameterFields(c.text, s), c.error);
    EXPECT_EQ(s.DirectionInUnit, 1);
    EXPECT_EQ(s.DirectionOutUnit, 2);
    EXPECT_EQ(s.Declination, 3.0f);
    EXPECT_EQ(s.DistanceOutUnit, 5);
    EXPECT_EQ(s.FileExtension, "ab, c");
    EXPECT_EQ(s.ScreenAspectNote, "notes here ");  // from its first non-blank character on
    EXPECT_EQ(s.ColorAttribute, 7);
    EXPECT_EQ(s.PrinterPort, "COM1:");
    EXPECT_EQ(s.PrinterAspectNote, "n");
  }
  ParameterSet s;
  s.Declination = 9;
  EXPECT_EQ(ReadParameterFields("1,2\r\n\r\n", s), kInputPastEndError);
  EXPECT_EQ(s.Declination, 0.0f);  // an empty number item is 0
  EXPECT_EQ(s.DistanceInUnit, 0);
}

TEST_F(ParameterFileTest, EveryFieldSurvivesASaveAndALoad) {
  ParameterSet out;
  out.DirectionInUnit = 3;
  out.DirectionOutUnit = 5;
  out.Declination = -5.5f;
  out.DistanceInUnit = 8;
  out.DistanceOutUnit = 6;
  out.FileExtension = ".SRV";
  out.ScreenAspect = 0.4166667f;
  out.ScreenAspectNote = "User rekalibrated, at home";
  out.ColorAttribute = 4144959;
  out.PrinterIndex = 4;
  out.PrinterPort = "COM2:";
  out.PrinterAspect = 0.8333333f;
  out.PrinterAspectNote = "Printer aspect calibrated., twice";
  std::string text = ParameterFileText(out);
  EXPECT_EQ(text.substr(0, 16), " 3 , 5 \r\n-5.5 \r\n");
  ParameterSet in;
  EXPECT_EQ(ReadParameterFields(text, in), 0);
  EXPECT_EQ(ParameterFileText(in), text);
  EXPECT_EQ(in.Declination, out.Declination);
  EXPECT_EQ(in.ScreenAspect, out.ScreenAspect);
  EXPECT_EQ(in.PrinterAspect, out.PrinterAspect);
  EXPECT_EQ(in.ScreenAspectNote, out.ScreenAspectNote);
  EXPECT_EQ(in.PrinterAspectNote, out.PrinterAspectNote);
  out.Declination = 12.25f;
  EXPECT_EQ(ParameterFileText(out).substr(9, 9), " 12.25 \r\n");
}

// Start-up with a good file, then Y at the save question; a failed save asks again (Enter).
const std::string kSaveKeys = " \rY\r Q";
const char* const kSaveAskedTwice = "Wanna save this as the default values? Y";

class RefusingDisk : public RealDisk {
 public:
  explicit RefusingDisk(int error) : error_(error) {}
  int WriteReplacing(const std::string&, std::string_view) override { return error_; }

 private:
  int error_;
};

TEST_F(ParameterFileTest, AFailedSavePrintsItsMessageAndAsksAgain) {
  struct Case {
    int error;
    const char* message;
  };
  const Case cases[] = {
      {61, "The disk is full. Parameters not saved.\n"},
      {70, "The disk is write protected. Remove write-protect and try again.\n"},
      {76, "Unprintable error.   76\n"},
  };
  for (const Case& c : cases) {
    WriteBytes("paramtrs.plt", FileOf(kGoodLines));
    RefusingDisk disk(c.error);
    test::TestProgram t(kSaveKeys, Adapter::kVga, &disk);
    EXPECT_EQ(t.Run(), 0);
    std::string log = t.Log();
    std::string expected = std::string(kSaveAskedTwice) + "\n" + c.message +
                           "Wanna save this as the default values? N\n";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
    EXPECT_EQ(log.find("committed"), std::string::npos);
    EXPECT_EQ(ReadBytes("paramtrs.plt"), FileOf(kGoodLines));
  }
}

TEST_F(ParameterFileTest, ASaveIntoAReadOnlyDirectoryLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only directories";
  WriteBytes("paramtrs.plt", FileOf(kGoodLines));
  ASSERT_EQ(::chmod(".", 0555), 0);
  test::TestProgram t(kSaveKeys);
  EXPECT_EQ(t.Run(), 0);
  ::chmod(".", 0755);
  EXPECT_NE(t.Log().find("The disk is write protected. Remove write-protect and try again.\n"),
            std::string::npos)
      << t.Log();
  EXPECT_EQ(ReadBytes("paramtrs.plt"), FileOf(kGoodLines));
}

TEST_F(ParameterFileTest, AWriteProtectedFileIsNotSavedOver) {
  WriteBytes("paramtrs.plt", FileOf(kGoodLines));
  ASSERT_EQ(::chmod("paramtrs.plt", 0444), 0);
  test::TestProgram t(kSaveKeys);
  EXPECT_EQ(t.Run(), 0);
  EXPECT_NE(t.Log().find(std::string(kSaveAskedTwice) +
                         "\nThe disk is write protected. Remove write-protect and try again.\n"),
            std::string::npos)
      << t.Log();
  EXPECT_EQ(ReadBytes("paramtrs.plt"), FileOf(kGoodLines));
}

TEST_F(ParameterFileTest, ASaveThroughASymbolicLinkKeepsTheLink) {
  std::filesystem::create_directory("shared");
  const std::string tabbed = GoodFileWith(0, " 3 ,\t5 ");  // a save writes it without the tab
  WriteBytes("shared/paramtrs.plt", tabbed);
  std::filesystem::create_symlink("shared/paramtrs.plt", "paramtrs.plt");
  test::TestProgram t(kSaveKeys);
  EXPECT_EQ(t.Run(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink("paramtrs.plt"));
  EXPECT_EQ(ReadBytes("shared/paramtrs.plt"), FileOf(kGoodLines));
  EXPECT_NE(tabbed, FileOf(kGoodLines));
}

TEST_F(ParameterFileTest, AFirstRunInAVanishedDirectoryStillReachesTheMenu) {
  std::filesystem::remove(dir_);  // the working directory is gone: nothing can be written
  std::string log;
  StartUp(&log);
  EXPECT_NE(log.find("Unprintable error.   53\nDefault parameters are from program.\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Whucchawanna do?"), std::string::npos);
}

}  // namespace
}  // namespace q2
