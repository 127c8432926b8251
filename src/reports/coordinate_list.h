// L: the coordinate list. Every row of the shot table from the beginning corner on, with its
// TO station and running north and east coordinates in the output distance unit, optionally
// with the remark, on the screen (one row per key) or on the printer port.
#pragma once

namespace q2 {

struct Program;

// Asks "<LIST_EM>  Suppress remarks? Y" and "Send to the printer? N", prints the list and
// waits for "All done, enter to exit". A printer port that cannot be opened or fails stops
// the list with one line and the error number.
void LIST_EM(Program& p);

}  // namespace q2
