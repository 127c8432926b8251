#include "map/calibration.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace q2::test {
namespace {

class CalibrationTest : public TempDirTest {};

bool Has(const std::string& log, const std::string& text) {
  return log.find(text) != std::string::npos;
}

std::string Keys(const std::string& keys) {
  return std::string(kStartKeys) + keys + "Q";
}

// K, the introduction's key, the printer question, the plot's key.
const std::string kOnScreen = "K N ";
// K, the introduction's key, print it at the automatic scale, the plot's and legend's keys.
const std::string kOnPaper = "K YN  ";

TEST_F(CalibrationTest, ScreenMeasuredHundredByEightyGainsAQuarter) {
  auto run = RunKeys(Keys(kOnScreen + "100\r80\r\r"), Adapter::kVga, [&](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 6);                 // the test square stays
    EXPECT_FLOAT_EQ(p.params.ScreenAspect, 1.25f);  // the default 4 * 480 / (3 * 640), corrected
    EXPECT_EQ(p.params.ScreenAspectNote, "User rekalibrated");
  });
  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_TRUE(Has(run.log, "Reading test file 1SQUARE.plt")) << run.log;
  EXPECT_TRUE(Has(run.log, "<MAP_EM> Send it to the printer? N"));
  EXPECT_TRUE(
      Has(run.log, "I can change the aspect by  25 % if you wish. Your wish is my command. Y"));
  EXPECT_TRUE(Has(run.log, "and answering Yes to Wanna Save as Default Values?"));
}

TEST_F(CalibrationTest, OnPaperOnlyYChangesThePrinterAspect) {
  struct Case {
    const char* answer;
    float factor;
    const char* note;
  };
  const Case cases[] = {{"N", 1, "Printer aspect calculated."},
                        {"\r", 1, "Printer aspect calculated."},
                        {"Y", 1.25f, "Printer aspect calibrated."}};
  for (const Case& c : cases) {
    float table = 60.0f / 72.0f;  // "9-pin generic" on VGA
    auto run = RunKeys(Keys(kOnPaper + "100\r80\r\r" + c.answer), Adapter::kVga, [&](Program& p) {
      EXPECT_FLOAT_EQ(p.params.PrinterAspect, table * c.factor) << c.answer;
      EXPECT_EQ(p.params.PrinterAspectNote, c.note);
      EXPECT_FLOAT_EQ(p.params.ScreenAspect, 1);
    });
    EXPECT_TRUE(
        Has(run.log, "You should try different <printer> drivers in I = Input parameters first."));
    EXPECT_EQ(Has(run.log, "To save it, you must save I = Input parameters."), c.factor != 1);
    EXPECT_TRUE(Has(ReadBytes("LPT1.PRN"), std::string("\x1b"
                                                       "K",
                                                       2)));
  }
}

// On a text adapter there is no graphics screen: K says so and changes nothing.
TEST_F(CalibrationTest, WithoutAGraphicsModeNothingIsCalibrated) {
  ParameterSet before;
  RunKeys(Keys(""), Adapter::kText, [&](Program& p) { before = p.params; });
  auto run = RunKeys(Keys("K"), Adapter::kText, [&](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 0);
    EXPECT_EQ(p.params.ScreenAspect, before.ScreenAspect);
    EXPECT_EQ(p.params.ScreenAspectNote, before.ScreenAspectNote);
  });
  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_TRUE(Has(run.log, "There is no graphics screen to calibrate on this display adapter.\n"))
      << run.log;
  EXPECT_FALSE(Has(run.log, "I'll plot a square."));
  EXPECT_FALSE(Has(run.log, "Reading test file"));
}

// A disk on which no test square can be found, here or beside the program.
class NoSquareDisk : public RealDisk {
 public:
  int CheckReadable(const std::string& name) override {
    return Square(name) ? 53 : RealDisk::CheckReadable(name);
  }
  int ReadFile(const std::string& name, std::string& contents) override {
    return Square(name) ? 53 : RealDisk::ReadFile(name, contents);
  }

 private:
  static bool Square(const std::string& name) { return name.find("1SQUARE") != std::string::npos; }
};

// Esc in the picker that a missing square offers ends K: no map, no questions.
TEST_F(CalibrationTest, EscInThePickerOfAMissingSquareEndsK) {
  WriteBytes("OTHER.QRB", "not a square");
  NoSquareDisk disk;
  TestProgram t(Keys("K \x1b"), Adapter::kVga, &disk);
  EXPECT_EQ(t.Run(), 0);
  const std::string log = t.Log();
  EXPECT_TRUE(Has(log, "Esc to abort")) << log;
  EXPECT_FALSE(Has(log, "<MAP_EM> Send it to the printer?")) << log;
  EXPECT_FALSE(Has(log, "What was the horizontal distance")) << log;
  EXPECT_EQ(t.P().shots.RowCount, 0);
}

TEST_F(CalibrationTest, RefusesWhileASurveyIsInMemory) {
  // The first K leaves the square in memory; the second refuses.
  auto run = RunKeys(Keys(kOnScreen + "0\r\r" + "K "), Adapter::kVga,
                     [](Program& p) { EXPECT_EQ(p.shots.RowCount, 6); });
  EXPECT_TRUE(Has(run.log, "I gotta have a clean memory for this. T = Throw out your data first."));
}

TEST_F(CalibrationTest, DoingItAgainReadsTheSquareOnce) {
  auto run = RunKeys(Keys(kOnScreen + "0\rN" + " N " + "0\r\r"), Adapter::kVga, [](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 6);
    EXPECT_FLOAT_EQ(p.params.ScreenAspect, 1);
  });
  EXPECT_TRUE(Has(run.log, "Ok Mush4brains, we'll do it again."));
  EXPECT_FALSE(Has(run.log, "clean memory"));
}

TEST_F(CalibrationTest, SizesWithoutARatioChangeNothing) {
  for (const char* sizes : {"100\r0\r", "100\r-80\r"}) {
    auto run = RunKeys(Keys(kOnScreen + sizes), Adapter::kVga, [](Program& p) {
      EXPECT_FLOAT_EQ(p.params.ScreenAspect, 1);
      EXPECT_NE(p.params.ScreenAspectNote, "User rekalibrated");
    });
    EXPECT_TRUE(Has(run.log, "Those sizes make no ratio, so nothing is changed.")) << sizes;
  }
}

TEST_F(CalibrationTest, TheWorkingDirectorysSquareComesFirst) {
  // A square of 50 feet here: the map shows its own extents.
  std::string square = ReadBytes(std::string(QUORBEL2_SOURCE_DIR) + "/data/1SQUARE.plt");
  for (std::size_t at = 0; (at = square.find("100 ", at)) != std::string::npos;)
    square.replace(at, 4, "50 ");
  WriteBytes("1square.PLT", square);
  auto run = RunKeys(Keys(kOnScreen + "0\r\r"), Adapter::kVga,
                     [](Program& p) { EXPECT_FLOAT_EQ(p.map.northExtent, 50); });
  EXPECT_EQ(run.status, 0) << run.log;
}

}  // namespace
}  // namespace q2::test
