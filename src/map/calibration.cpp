#include "map/calibration.h"

#include <cmath>
#include <string>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "files/data_commands.h"
#include "map/map_plot.h"
#include "platform/program_location.h"

namespace q2 {
namespace {

constexpr const char* kTestSquare = "1SQUARE.plt";

void Introduce(Program& p) {
  SayLine(p, "I'll plot a square. You will measure its horizontal and vertical size.");
  SayLine(p, "Then I'll adjust the square to make it squarer.");
  SayLine(p, "You may report in either millimetres (& tenths) or in inches (& hundredths).");
  SayLine(p, "Sorry, I'm not gonna mouse around with with a bunch of silly fractions.");
  StrokeKey(p);
}

// The test square of the working directory, else the one installed with the program.
std::string TestSquarePath(Program& p) {
  Disk& disk = p.console.Files();
  if (disk.CheckReadable(kTestSquare) == 0) return kTestSquare;
  std::string installed = InstalledProgramDirectory();
  if (!installed.empty() && disk.CheckReadable(installed + "/" + kTestSquare) == 0)
    return installed + "/" + kTestSquare;
  return kTestSquare;
}

// Reads the test square and plots it; false when no square was read (the file could not be
// read, or the user left its picker with Esc), and then nothing is plotted.
bool ReadAndPlot(Program& p) {
  SayLine(p, std::string("Reading test file ") + kTestSquare);
  p.trap.ErrorNumber = 0;
  const std::int16_t before = p.shots.RowCount;
  OpenAndReadSurvey(p, TestSquarePath(p));
  if (p.trap.ErrorNumber != 0 || p.shots.RowCount == before) return false;
  MAP_EM(p);
  return true;
}

// The correction by horizontal / vertical, once the user has agreed to it.
void Correct(Program& p, float horizontal) {
  float vertical = TypedSingle(p, "What was the vertical distance", kAsk);
  float ratio = vertical == 0 ? 0 : horizontal / vertical;
  if (!(ratio > 0) || !std::isfinite(ratio)) {
    SayLine(p, "Those sizes make no ratio, so nothing is changed.");
    return;
  }
  Say(p, "I can change the aspect by ");
  SayNumber(p, std::floor(std::fabs(ratio - 1.0f) * 100.0f));
  Say(p, "% if you wish. Your wish is my command. Y");
  if (AnswerKey(p) == 'N') return;
  ParameterSet& s = p.params;
  if (p.map.printerFlag != 'Y') {
    s.ScreenAspect *= ratio;
    s.ScreenAspectNote = "User rekalibrated";
    SayLine(p, "You may save this screen aspect as the default by selecting I = Input parameters");
    SayLine(p, "and answering Yes to Wanna Save as Default Values?");
    EndLine(p);
    return;
  }
  SayLine(p, "You should try different <printer> drivers in I = Input parameters first.");
  Say(p, "Do you really want to change the printed map aspect? N");
  if (AnswerKey(p) != 'Y') return;
  s.PrinterAspect *= ratio;
  s.PrinterAspectNote = kPrinterAspectCalibrated;
  SayLine(p, "To save it, you must save I = Input parameters.");
}

}  // namespace

void KALIBRAT(Program& p) {
  if (p.graphics.GraphicsMode == 0) {
    SayLine(p, "There is no graphics screen to calibrate on this display adapter.");
    return;
  }
  const std::int16_t squareRow = p.shots.RowCount;  // where the test square goes
  for (bool again = false;; again = true) {
    Introduce(p);
    if (again) {
      p.shots.RowCount = squareRow;  // the square this calibration read, thrown out
    } else if (p.shots.RowCount != 0) {
      SayLine(p, "I gotta have a clean memory for this. T = Throw out your data first.");
      return;
    }
    if (!ReadAndPlot(p)) return;
    float horizontal = TypedSingle(
        p, "What was the horizontal distance. If you don't know, then enter 0.0 ", kPlain);
    if (horizontal != 0) {
      Correct(p, horizontal);
      return;
    }
    Say(p, "So you like it the way it is? Y");
    if (AnswerKey(p) != 'N') return;
    SayLine(p, "Ok Mush4brains, we'll do it again.");
  }
}

}  // namespace q2
