// D: the data display. Every row of the shot table from the beginning corner on, with its
// TO and FROM station, direction and distance in the output units, optionally the entry
// record and the remark, on the screen (one row per key) or on the printer port.
#pragma once

namespace q2 {

struct Program;

// Asks "<DISPLAY> original data? N", "Display directions corrected for declination? N",
// "Display remarks? N" and "Send it to the printer? N", prints the rows, and after a
// listing on the screen asks "Enter to continue" and offers "Recalculate? N": Y reduces
// every row again with the present Declination (DataChanged keeps its value). A printer
// port that cannot be opened or fails stops the report with one line and the error number.
void DISPLAY(Program& p);

}  // namespace q2
