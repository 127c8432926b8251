#include "app/startup.h"

#include "app/fixed_tables.h"
#include "app/main_menu.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "units/parameter_file.h"

namespace q2 {
namespace {

void SetDefaultExtension(Program& p) {
  p.params.FileExtension = ".QRB";
}

void ResetShotTable(Program& p) {
  p.shots = ShotTable{};
  p.naming.NextStationNumber = "00";
  p.naming.SuffixCode = 33;
}

void Greet(Program& p) {
  SayLine(p, "QUORBEL2  A program to reduce compass and tape survey data.");
  SayLine(p, std::string("Control=") + kVersionText + "    Date=" + kLastChangeDate);
  SayLine(p, "This program is still in the experimental stage. Feedback requested");
  EndLine(p);
  StrokeKey(p);
}

void DefaultScreenAspect(Program& p) {
  if (p.graphics.GraphicsMode == 0 || p.params.ScreenAspect != 0) return;
  float h = p.graphics.GraphicsHeight, w = p.graphics.GraphicsWidth;
  p.params.ScreenAspect = h / (w * 3.0f) * 4.0f;
}

void SetEgaPalette(Program& p) {
  if (p.graphics.GraphicsMode == 9) p.console.Gfx().SetPaletteAttribute1(p.params.ColorAttribute);
}

}  // namespace

void Startup(Program& p) {
  SetDefaultExtension(p);
  p.console.Screen().Clear();
  ResetShotTable(p);
  Greet(p);  // the hot key is serviced from here on, at every step boundary
  LoadFixedTables(p);
  LoadParameters(p);  // the parameter set, then its review
  DefaultScreenAspect(p);
  SetEgaPalette(p);
  p.PresentFile = kNoFile;
  p.DataChanged = 0;
}

RunEnd RunToEnd(Program& p) {
  RunEnd end;
  try {
    Startup(p);
    MainMenu(p);
    p.console.Screen().Clear();
  } catch (const InputEnded&) {
    end.status = 3;
  } catch (const RunInterrupted& interruption) {
    end.signal = interruption.signal;
    end.status = 128 + interruption.signal;
  }
  if (end.status != 3) end.rescue = WriteRescueFile(p);
  p.console.Output().Finish(p.console.Screen());
  return end;
}

int RunProgram(Program& p) {
  return RunToEnd(p).status;
}

}  // namespace q2
