// A headless program for the map's tests: the fixed tables loaded, the printer on LPT1: (the
// file LPT1.PRN of the working directory unless a device hub is given), and the picture of
// the graphics screen kept at each wait for a key so that tests can compare it with what was
// printed.
#pragma once
#include <string>
#include <string_view>

#include "app/fixed_tables.h"
#include "core/program.h"
#include "model/printer_table.h"
#include "test_support.h"

namespace q2::test {

class MapRun : public TestProgram {
 public:
  explicit MapRun(std::string_view keys, Adapter adapter = Adapter::kVga,
                  DeviceHub* devices = nullptr, const std::string& snapshots = {})
      : TestProgram(keys, adapter, nullptr, devices, snapshots) {
    Program& p = P();
    LoadFixedTables(p);
    float w = p.graphics.GraphicsWidth, h = p.graphics.GraphicsHeight;
    p.params.ScreenAspect = p.graphics.GraphicsMode ? h / (w * 3.0f) * 4.0f : 0;
    UsePrinter(1);
    p.params.PrinterPort = "LPT1:";
    p.shots.To[0] = "Data for TOLBERN0. ver 2.01";
    p.shots.RowCount = 1;
  }

  // The printer row, with the printer aspect of the table.
  void UsePrinter(int index) {
    P().params.PrinterIndex = static_cast<std::int16_t>(index);
    P().params.PrinterAspect = TablePrinterAspect(P().printers.Row(index));
  }

  // A row of the shot table: its station, the station it was shot from, its coordinates.
  void AddRow(const std::string& to, const std::string& from, float north, float east) {
    ShotTable& t = P().shots;
    t.To[t.RowCount] = to;
    t.From[t.RowCount] = from;
    t.NorthSum[t.RowCount] = north;
    t.EastSum[t.RowCount] = east;
    ++t.RowCount;
  }

  using TestProgram::Run;
  // Runs a command until it returns (true) or the keys run out (false).
  bool Run(void (*command)(Program&)) {
    try {
      command(P());
      return true;
    } catch (const InputEnded&) {
      return false;
    }
  }
};

}  // namespace q2::test
