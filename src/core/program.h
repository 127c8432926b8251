// One run of the program: every piece of its state, grouped by the subsystem that owns it,
// and the machine it runs on. Commands are free functions that take this object.
#pragma once
#include <cstdint>
#include <string>

#include "core/console_devices.h"
#include "core/error_trap.h"
#include "model/constants.h"
#include "model/graphics_choice.h"
#include "model/map_state.h"
#include "model/parameter_set.h"
#include "model/printer_table.h"
#include "model/report_choices.h"
#include "model/shot_table.h"
#include "model/unit_tables.h"
#include "platform/console.h"

namespace q2 {

struct Program {
  explicit Program(Console& console);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Console& console;
  ScreenDevice screen;  // printed items on the text screen

  ErrorTrapState trap;
  ShotTable shots;
  StationNaming naming;
  UnitTables units;
  ParameterSet params;
  GraphicsChoice graphics;
  PrinterTable printers;
  MapState map;
  ReportChoices reports;

  std::string PresentFile = kNoFile;  // the present data file
  std::int16_t DataChanged = 0;       // non-zero: the table holds unsaved changes
};

}  // namespace q2
