#include "map/map_plot.h"

#include <cmath>

#include "core/error_trap.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "map/map_scale.h"
#include "map/printer_dump.h"
#include "map/text_map.h"
#include "model/number_text.h"
#include "model/output_format.h"

namespace q2 {
namespace {

constexpr std::uint8_t kLineColor = 1;
constexpr float kTopoFeetPerInch = 2000;

bool ToPrinter(const Program& p) {
  return p.map.printerFlag == 'Y';
}

// Extremes and extents of the coordinates of the data rows 1 to RowCount - 1.
void FindExtents(Program& p) {
  MapState& m = p.map;
  m.northMaximum = m.eastMaximum = -1E30f;
  m.northMinimum = m.eastMinimum = 1E30f;
  for (int r = 1; r < p.shots.RowCount; ++r) {
    float north = p.shots.NorthSum[r], east = p.shots.EastSum[r];
    if (north > m.northMaximum) m.northMaximum = north;
    if (north < m.northMinimum) m.northMinimum = north;
    if (east > m.eastMaximum) m.eastMaximum = east;
    if (east < m.eastMinimum) m.eastMinimum = east;
  }
  m.northExtent = m.northMaximum - m.northMinimum;
  m.eastExtent = m.eastMaximum - m.eastMinimum;
}

// The aspect factor of the medium the map goes to. A value that cannot scale a picture (0
// from a damaged parameter file) gives way to the monitor's 4:3 or the printer table's.
float AspectFactor(const Program& p) {
  float aspect = ToPrinter(p) ? p.params.PrinterAspect : p.params.ScreenAspect;
  if (aspect > 0 && std::isfinite(aspect)) return aspect;
  if (ToPrinter(p)) return TablePrinterAspect(p.printers.Row(p.params.PrinterIndex));
  float w = p.graphics.GraphicsWidth, h = p.graphics.GraphicsHeight;
  return h / (w * 3.0f) * 4.0f;
}

// The height in feet of a scale the user sets for the printout; 0 for the automatic scale.
float AskSetHeight(Program& p) {
  const float h = p.graphics.GraphicsHeight;
  const float density = p.map.printDensity;
  Say(p, "Set Scale? N");
  if (AnswerKey(p) != 'Y') return 0;
  Say(p, "Topo Scale? Y");
  if (AnswerKey(p) != 'N') return h / density * kTopoFeetPerInch;
  if (p.params.DistanceOutUnit == kMetresUnit) {
    float x = TypedSingle(p, "Scale in meters per millimeter ", kPlain);
    return h / (density * 12.0f) * x * 1000.0f;
  }
  const UnitRow& unit = DistanceOutRow(p.params, p.units);
  Say(p, "Scale in " + unit.name + " per inch ");
  float x = TypedSingle(p, "", kPlain);
  return h * OutputUnitLength(p.params, p.units) / density * x;
}

// The window height (feet) and the world window, anchored at the survey's top right corner.
void ChooseWindow(Program& p) {
  MapState& m = p.map;
  const int w = p.graphics.GraphicsWidth, h = p.graphics.GraphicsHeight;
  m.setHeight = 0;
  if (ToPrinter(p)) {
    m.printDensity = PrintDensityOf(p.printers.Row(p.params.PrinterIndex).PrinterDensity);
    m.setHeight = AskSetHeight(p);
  }
  const float aspect = AspectFactor(p);
  const float automatic = AutomaticHeight(m.northExtent, m.eastExtent, w, h, aspect);
  m.windowHeight = automatic;
  if (m.setHeight != 0) {
    if (m.setHeight < automatic) SayLine(p, "Warning, it ain't all gonna fit.");
    m.windowHeight = m.setHeight;
    StrokeKey(p);
  }
  m.windowLeft =
      m.eastMaximum - static_cast<float>(w) / static_cast<float>(h) * m.windowHeight * aspect;
  m.windowTop = m.northMaximum;
  m.windowRight = m.eastMaximum;
  m.windowBottom = m.northMaximum - m.windowHeight;
}

// Switches to the chosen graphics mode under the trap; false (with the message) if it fails.
bool EnterGraphics(Program& p) {
  ArmTrap(p);
  Trapped(p, p.console.SetScreenMode(p.graphics.GraphicsMode));
  DisarmTrap(p);
  if (p.trap.ErrorNumber == 0) return true;
  SayLine(p, "Unable to plot in mode " + IntegerText(p.graphics.GraphicsMode));
  return false;
}

// The lines from each FROM station to its TO station; false when a FROM station is missing
// (the screen is then back in text mode with the message).
bool DrawLines(Program& p) {
  Graphics& gfx = p.console.Gfx();
  const ShotTable& t = p.shots;
  for (int r = 1; r < t.RowCount; ++r) {
    int k = FindStation(t, t.From[r]);
    if (k == 0) {
      p.console.SetScreenMode(0);
      SayLine(p, "Sta " + t.From[r] + " missing, plot aborted");
      return false;
    }
    gfx.Line(t.EastSum[r], t.NorthSum[r], t.EastSum[k], t.NorthSum[k], kLineColor);
  }
  return true;
}

void Plot(Program& p) {
  FindExtents(p);
  if (p.shots.RowCount < 2 || (p.map.northExtent == 0 && p.map.eastExtent == 0)) {
    SayLine(p, "Nothing to plot.");
    return;
  }
  if (p.graphics.GraphicsMode == 0) {
    TextModeMap(p);
    return;
  }
  ChooseWindow(p);
  if (!EnterGraphics(p)) return;
  const MapState& m = p.map;
  p.console.Gfx().ClearPixels();
  p.console.Gfx().SetWindow(m.windowLeft, m.windowTop, m.windowRight, m.windowBottom);
  if (!DrawLines(p)) return;
  ReadKey(p);
  if (!ToPrinter(p)) {
    p.console.SetScreenMode(0);
    return;
  }
  PrinterDump(p);
}

}  // namespace

void MAP_EM(Program& p) {
  Say(p, "<MAP_EM> Send it to the printer? N");
  p.map.printerFlag = static_cast<char>(AnswerKey(p));
  if (ToPrinter(p) && p.printers.Row(p.params.PrinterIndex).PrinterDensity == 0) {
    SayLine(p, "This printer can't print graphics; the map goes to the screen only.");
    p.map.printerFlag = ' ';
  }
  Plot(p);
}

void InstantMap(Program& p) {
  p.map.printerFlag = ' ';
  Plot(p);
}

}  // namespace q2
