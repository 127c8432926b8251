// C: close a loop to check for a blunder. The user names two rows of the shot table that
// stand for the same place; the command reports their misclosure and its share of the run,
// and on request distributes it over the coordinates, then offers the enclosed area.
#pragma once

namespace q2 {

struct Program;

// The whole dialogue; every refusal returns to the menu with the table unchanged. Only a
// confirmed distribution changes the table, and then only NorthSum and EastSum. A table
// without a shot beyond the beginning corner, or a run of no length, is reported on one
// line and nothing is changed.
void CLOSE_EM(Program& p);

}  // namespace q2
