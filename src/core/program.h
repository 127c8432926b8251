// One run of the program: every piece of its state, grouped by the subsystem that owns it,
// and the machine it runs on. Commands are free functions that take this object.
#pragma once
#include <cstdint>
#include <string>

#include "app/adapter_detection.h"
#include "core/error_trap.h"
#include "model/map_state.h"
#include "model/output_device.h"
#include "model/parameter_set.h"
#include "model/printer_table.h"
#include "model/report_choices.h"
#include "model/shot_table.h"
#include "model/unit_tables.h"
#include "platform/console.h"

namespace q2 {

// The program's own version text and the date of its last change (year, month, day).
inline constexpr const char* kVersionText = "2.01";
inline constexpr const char* kLastChangeDate = "261222";
inline constexpr const char* kNoFile = "AIN'T.NUN";

struct Program {
  explicit Program(Console& console);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Console& console;
  ScreenDevice screen;  // printed items on the text screen

  // Constants made at start-up.
  float Pi = 0;
  float DegToRad = 0;
  std::string QuoteChar = "\"";
  std::string InvalidChoiceMessage;
  std::string OutOfRangeMessage;
  std::string PrinterErrorMessage;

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
