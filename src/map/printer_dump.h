// The printer dump: the map on the graphics screen read back pixel by pixel and sent to the
// printer on PrinterPort as 8-dot graphics lines, turned a quarter turn (the screen's right
// edge prints first, at the top of the sheet), then the scale legend on the text screen.
#pragma once

namespace q2 {

struct Program;

// Sends the picture now on the screen: the reset of the printer's command set, ESC "A" 8
// (and ESC "2" CR LF for the IBM command set), ESC "C" 0 14 for a 720-column screen, one
// band per 8 pixel columns from the right edge (CR LF, ESC "K" or ESC "*" 6 for 90 dots per
// inch, the count of dot bytes, the dot bytes, each twice for a negative density), CR LF,
// the reset again and a form feed. A time-out, device fault or paper out (24, 25, 27) stops
// it; a port that cannot be opened or reset sends nothing more; other failures of a byte are
// reported by the trap and the rest is sent. Ends in text mode with the legend, or, when
// the job failed in any way (opening, a byte, closing), with "Catatonic printer error" and
// the first error number instead, and then a key.
void PrinterDump(Program& p);

}  // namespace q2
