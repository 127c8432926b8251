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
// it with "Catatonic printer error"; a port that cannot be opened or reset sends nothing
// more. Ends in text mode, after the legend and a key.
void PrinterDump(Program& p);

}  // namespace q2
