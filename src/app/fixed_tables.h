// The fixed tables of the program, set once at start-up in this order: the video modes,
// each tried by DetectAdapter, then the printer table with each printer's density for the
// chosen video row (model/printer_table.h), then the unit tables (model/unit_tables.h).
#pragma once

namespace q2 {

struct Program;

// Lets DetectAdapter try the video modes, then sets the printer table and the unit tables.
void LoadFixedTables(Program& p);

}  // namespace q2
