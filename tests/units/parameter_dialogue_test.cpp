#include "units/parameter_dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "model/parameter_set.h"
#include "test_support.h"
#include "units/parameter_file.h"

namespace q2 {
namespace {

using test::kStartKeys;
using test::ReadBytes;
using test::RunKeys;
using test::WriteBytes;

class ParameterDialogueTest : public test::TempDirTest {};

// After the command's own keys: the save question declined, the closing key, then Q.
const std::string kEnd = "\r Q";

struct Outcome {
  ParameterSet params;
  float userInLength = 0;
  std::string log;
};

Outcome RunDialogue(const std::string& keys, Adapter adapter = Adapter::kVga) {
  Outcome o;
  auto r = RunKeys(keys, adapter, [&](Program& p) {
    o.params = p.params;
    o.userInLength = p.units.distance[p.units.DistanceUnitLast].factor;
  });
  EXPECT_EQ(r.status, 0) << r.log;
  o.log = r.log;
  return o;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(ParameterDialogueTest, EnterAtEveryQuestionKeepsEveryChoice) {
  // Mils in, semicircles out, user-defined unit in, Texas vara out, 24-pin printer on COM2.
  const std::string file =
      " 3 , 5 \r\n-2.5 \r\n 8 , 6 \r\n\".DAT\"\r\n 1 ,\"n\"\r\n 12 \r\n"
      " 5 ,\"COM2:\", 1 ,\"Printer aspect calculated.\"\r\n";
  WriteBytes("paramtrs.plt", file);
  // Refused at start-up; DIRECTN in, out, format; DECLINAT; DISTANCE in, its length, out,
  // format; PRINTER colour, printer, port.
  Outcome o = RunDialogue(" N" + std::string("\r\r\r") + "\r" + "\r5\r\r\r" + "\r\r\r" + kEnd);
  ParameterSet loaded;
  ReadParameterFields(file, loaded);
  EXPECT_EQ(ParameterFileText(o.params), ParameterFileText(loaded));
  EXPECT_EQ(o.params.AngleDmsOutput, 0);
  EXPECT_EQ(o.params.DistanceFractionOutput, 0);
  EXPECT_EQ(o.userInLength, 5.0f);
  EXPECT_EQ(o.params.InSubUnit, 0.0f);
  EXPECT_EQ(o.params.OutSubUnit, 1.0f / 36.0f);
  EXPECT_NE(o.log.find("<DECLINAT>  Declination of 2.5 E? Y"), std::string::npos) << o.log;
  EXPECT_NE(o.log.find("Unit length, in feet 5\n"), std::string::npos);
  EXPECT_NE(o.log.find("Format for output may be .Decimal or /inches ."), std::string::npos);
  EXPECT_EQ(ReadBytes("paramtrs.plt"), file);
}

// The user-defined unit for typed distances: Enter keeps its length, 0 or less is refused.
TEST_F(ParameterDialogueTest, TheUnitLengthKeepsItsValueOnEnterAndIsNeverZero) {
  struct Case {
    const char* lengthKeys;
    float length;
    int refusals;
  };
  const Case cases[] = {{"\r", 2.64f, 0}, {"0\r-1\r3\r", 3.0f, 2}, {"4.5\r", 4.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lengthKeys);
    // I, refused; DIRECTN's three answers; DECLINAT kept; DISTANCE in U, its length, out F
    // and its format; PRINTER's three answers.
    Outcome o = RunDialogue(std::string(kStartKeys) + "IN\r\r\r\rU" + c.lengthKeys + "F." +
                            "\r\r\r" + kEnd);
    EXPECT_EQ(o.userInLength, c.length) << o.log;
    EXPECT_EQ(Count(o.log, "A unit must be longer than 0 feet.\n"), c.refusals);
  }
}

TEST_F(ParameterDialogueTest, TheDeclinationTakesEastAndWestEitherSide) {
  struct Case {
    const char* typed;
    float declination;
  };
  const Case cases[] = {{"E5", -5}, {"5E", -5}, {"5/30E", -5.5f}, {"-5", -5}, {"W5", 5},
                        {"5W", 5},  {"5", 5},   {"", 0},          {"e2", -2}, {" w2.5 ", 2.5f}};
  for (const Case& c : cases) {
    // I, refused; DIRECTN's three answers; N and the typed declination; DISTANCE's three
    // and PRINTER's three answers.
    Outcome o =
        RunDialogue(std::string(kStartKeys) + "IN\r\r\rN" + c.typed + "\r\r\r\r\r\r\r" + kEnd);
    EXPECT_EQ(o.params.Declination, c.declination) << c.typed;
    EXPECT_NE(o.log.find("Enter the desired declination in degrees E or W"), std::string::npos);
  }
}

// "@LAT LON DATE" asks the models; the value is kept as a typed one (west positive) and
// shown on one line. Anything else is read as before.
TEST_F(ParameterDialogueTest, ADeclinationByPlaceAndDateIsComputedAndKept) {
  struct Case {
    const char* typed;
    float declination;
    const char* shown;
  };
  const Case cases[] = {
      {"@40.5 -75.25 1852-03-03", 4.53838f,
       "Declination 4\u00B032' W by gufm1 at 40.50 N 75.25 W\n"},
      {" @ 40 30 N 75 15 W 1852 ", 4.54842f,
       "Declination 4\u00B033' W by gufm1 at 40.50 N 75.25 W\n"},
      {"@-33.9 151.2 2026-12-23", -12.8768f,
       "Declination 12\u00B053' E by IGRF-13 at 33.90 S 151.20 E, 2.0 yr past its span\n"},
      {"@Travis County Texas 1818", -9.831f,
       "Declination 9\u00B050' E by gufm1 at 30.34 N 97.78 W\n"},
      // The longest line there is stays on one line of the screen.
      {"@-89.99 -179.99 2029-12-31", NAN,
       " by IGRF-13 at 89.99 S 179.99 W, 5.0 yr past its span\n"},
  };
  for (const Case& c : cases) {
    Outcome o =
        RunDialogue(std::string(kStartKeys) + "IN\r\r\rN" + c.typed + "\r\r\r\r\r\r\r" + kEnd);
    if (!std::isnan(c.declination)) {
      EXPECT_NEAR(o.params.Declination, c.declination, 1e-4);
    }
    EXPECT_EQ(Count(o.log, c.shown), 1) << o.log;
    EXPECT_EQ(Count(o.log, "Enter the desired declination in degrees E or W"), 1) << c.typed;
  }
}

TEST_F(ParameterDialogueTest, APlaceAndDateNoModelAnswersIsAskedAgain) {
  const char* cases[] = {"@40.5 -75.25 1492", "@40.5 1852", "@95 0 1852", "@40.5 -75.25 soon", "@"};
  for (const char* typed : cases) {
    Outcome o = RunDialogue(std::string(kStartKeys) + "IN\r\r\rN" + typed + "\r3W\r" +
                            "\r\r\r\r\r\r" + kEnd);
    EXPECT_EQ(o.params.Declination, 3.0f) << typed;
    EXPECT_EQ(Count(o.log, "Enter the desired declination in degrees E or W"), 2) << o.log;
  }
  Outcome o = RunDialogue(std::string(kStartKeys) + "IN\r\r\rN@40.5 -75.25 1492\r3W\r" +
                          "\r\r\r\r\r\r" + kEnd);
  EXPECT_NE(o.log.find("\n1492.5 lies 97.5 years before the span of gufm1 (1590.0 to 1990.0); "
                       "no"),
            std::string::npos)
      << o.log;
  // The messages show in the screen's code page: the degree sign as a degree sign. A place
  // alone is told that its date is missing.
  o = RunDialogue(std::string(kStartKeys) +
                  "IN\r\r\rN@40.5 1852\r@40.5 -75.25\r@Austin Texas\r3W\r" + "\r\r\r\r\r\r" + kEnd);
  EXPECT_NE(o.log.find("such as 40.5,-75.25 or 40\u00B030'N"), std::string::npos) << o.log;
  EXPECT_EQ(o.log.find("\u252C\u2591"), std::string::npos) << o.log;  // UTF-8 read as CP437
  EXPECT_NE(o.log.find("\nThe date is missing: give @40.5 -75.25 YYYY\n"), std::string::npos)
      << o.log;
  EXPECT_NE(o.log.find("\nThe date is missing: give @Austin Texas YYYY\n"), std::string::npos)
      << o.log;
  EXPECT_EQ(o.params.Declination, 3.0f);
}

TEST_F(ParameterDialogueTest, ADeclinationBeyondTheSingleRangeIsAskedAgain) {
  Outcome o = RunDialogue(std::string(kStartKeys) + "IN\r\r\rN1E39\r3W\r\r\r\r\r\r\r" + kEnd);
  EXPECT_EQ(o.params.Declination, 3.0f);
  EXPECT_NE(o.log.find("Enter the desired declination in degrees E or W 1E39\n"
                       " Value out of range error\n"
                       "Enter the desired declination in degrees E or W 3W\n"),
            std::string::npos)
      << o.log;
}

TEST_F(ParameterDialogueTest, UnknownKeysFallBackAndPickedKeysChoose) {
  // Z: no direction unit (message and a key); G: gradians out, no format question.
  // Z: no distance unit (message, no key); U out and its length. X: no printer, asked
  // again; 2: the 24-pin printer. Port: N, serial, 2.
  Outcome o = RunDialogue(std::string(kStartKeys) + "IN" + "Z G" + "\r" + "ZU5\r" + "\rX\r2" +
                          "NS2" + kEnd);
  const ParameterSet& s = o.params;
  EXPECT_EQ(s.DirectionInUnit, 0);
  EXPECT_EQ(s.DirectionOutUnit, 2);
  EXPECT_EQ(s.DistanceInUnit, 0);
  EXPECT_EQ(s.DistanceOutUnit, 8);
  EXPECT_EQ(s.UserOutUnitLength, 5.0f);
  EXPECT_EQ(s.PrinterIndex, 5);
  EXPECT_EQ(s.PrinterPort, "COM2:");
  EXPECT_EQ(s.PrinterAspect, 1.0f);  // 60 / 60 for the 24-pin printer
  EXPECT_NE(o.log.find("<DIRECTN>  Directions are input as Z\n\nInvalid errer errorStroke "),
            std::string::npos)
      << o.log;
  EXPECT_NE(o.log.find("rekon yer distance? Z\nInvalid errer error\n"), std::string::npos) << o.log;
  EXPECT_NE(o.log.find("Length of unit, in feet 5\n"), std::string::npos);
  EXPECT_NE(o.log.find("Whuccha say?\nPresent attribute1 color is  63  Wanna change it? N"),
            std::string::npos);
  EXPECT_NE(o.log.find("COM1 or COM2? 2"), std::string::npos);
  EXPECT_EQ(Count(o.log, "Format for output may be"), 0);
}

TEST_F(ParameterDialogueTest, OutputFormatsAreAskedOnlyWhereTheyApply) {
  // First I: deg/min/sec and feet and inches. Second I: gradians and yards, no questions.
  std::string first = "IN\r\rM\r\r\r/\r\r\r" + kEnd.substr(0, 2);
  std::string second = "IN\rG\r\rY\r\r\r" + kEnd;
  Outcome o = RunDialogue(std::string(kStartKeys) + first + second);
  EXPECT_EQ(Count(o.log, "Minutes'seconds\""), 1) << o.log;
  EXPECT_EQ(Count(o.log, "Format for output may be .Decimal or /inches"), 1);
  EXPECT_EQ(o.params.AngleDmsOutput, 0);
  EXPECT_EQ(o.params.DistanceFractionOutput, 0);
  EXPECT_EQ(o.params.DirectionOutUnit, 2);
  EXPECT_EQ(o.params.DistanceOutUnit, 7);
}

TEST_F(ParameterDialogueTest, TheColourIsAskedInModes9And11Only) {
  struct Case {
    Adapter adapter;
    std::string keys;  // DIRECTN to PRINTER's colour question and answers
    std::int32_t colour;
    const char* line;  // printed after the colour is typed; nullptr: no colour question
  };
  const std::string toPrinter = "IN\r\r\r\r\r\r\r";
  const Case cases[] = {
      {Adapter::kEga, toPrinter + "Y12\r", 12, "Good luck, you're gonna need it.\n"},
      {Adapter::kVga, toPrinter + "Y1\r2\r3\r", 65536 + 512 + 3,
       "Colors above 63 are not supported in this mode, so the color is switched off.\n"},
      {Adapter::kCga, toPrinter, 0, nullptr},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("paramtrs.plt");
    Outcome o = RunDialogue(std::string(kStartKeys) + c.keys + "\r\r" + kEnd, c.adapter);
    EXPECT_EQ(o.params.ColorAttribute, c.colour);
    if (c.line) {
      EXPECT_NE(o.log.find(c.line), std::string::npos) << o.log;
    } else {
      EXPECT_EQ(o.log.find("Color attribute is"), std::string::npos);
      EXPECT_EQ(o.log.find("attribute1"), std::string::npos);
    }
  }
}

TEST_F(ParameterDialogueTest, ACalibratedPrinterAspectSurvivesUnlessThePrinterChanges) {
  struct Case {
    const char* note;
    const char* printerKey;  // at the printer question of the I dialogue
    float aspect;
    const char* noteAfter;
  };
  const Case cases[] = {
      {"Printer aspect calibrated.", "\r", 1.5f, "Printer aspect calibrated."},
      {"Printer aspect calibrated.", "2", 1.5f, "Printer aspect calibrated."},  // the same one
      {"Printer aspect calibrated.", "9", 60.0f / 72.0f, "Printer aspect calculated."},
      {"Printer aspect calculated.", "\r", 1.0f, "Printer aspect calculated."},
  };
  for (const Case& c : cases) {
    WriteBytes("paramtrs.plt", std::string(" 0 , 0 \r\n 0 \r\n 0 , 7 \r\n\".QRB\"\r\n 1 ,\"n\"\r\n"
                                           " 63 \r\n 5 ,\"LPT1:\", 1.5 ,\"") +
                                   c.note + "\"\r\n");
    // Yards out: no fraction question.
    Outcome o =
        RunDialogue(std::string(kStartKeys) + "IN\r\r\r\r\r\r\r" + c.printerKey + "\r" + kEnd);
    EXPECT_EQ(o.params.PrinterAspect, c.aspect) << c.note << " " << c.printerKey;
    EXPECT_EQ(o.params.PrinterAspectNote, c.noteAfter);
  }
}

TEST_F(ParameterDialogueTest, WhatIsSavedIsLoadedAgain) {
  // Gradians in, quadrants out as deg/min/sec, 5/30E, metres in, poles out as links, the
  // Epson printer on COM1, saved.
  Outcome first = RunDialogue(std::string(kStartKeys) + "IN" + "GQM" + "N5/30E\r" + "MP/" + "\rE" +
                              "NS\r" + "Y Q");
  ASSERT_NE(first.log.find("Wanna save this as the default values? Y\n"), std::string::npos);
  EXPECT_EQ(ReadBytes("paramtrs.plt"), ParameterFileText(first.params));
  EXPECT_EQ(first.params.Declination, -5.5f);
  EXPECT_EQ(first.params.PrinterPort, "COM1:");
  EXPECT_EQ(first.params.PrinterIndex, 2);
  Outcome second = RunDialogue(std::string(kStartKeys) + "Q");
  EXPECT_NE(second.log.find("Default parameters are from diskfile.\n"), std::string::npos);
  EXPECT_NE(second.log.find("Declination =  5.5 E\n"), std::string::npos) << second.log;
  EXPECT_EQ(ParameterFileText(second.params), ParameterFileText(first.params));
  EXPECT_EQ(second.params.AngleDmsOutput, 0);  // not stored: every run starts without
  EXPECT_EQ(second.params.DistanceFractionOutput, 0);
}

}  // namespace
}  // namespace q2
