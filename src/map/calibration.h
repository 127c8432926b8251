// K: the calibration of the screen or printer aspect with a plotted square.
#pragma once

namespace q2 {

struct Program;

// The test square "1SQUARE.plt" (from the working directory, else from beside the installed
// program) is read with R's open-and-read steps and drawn with M; the user types the
// measured horizontal and vertical size, and ScreenAspect (or PrinterAspect, when the square
// was printed and the user confirms) is multiplied by their ratio, with its note. Refuses
// with the clean-memory message while a survey is in memory. A horizontal size of 0 changes
// nothing (or, on N to "So you like it the way it is? Y", throws out the square the
// calibration read and starts again); sizes that make no ratio (a vertical size of 0, a
// negative size) change nothing either.
void KALIBRAT(Program& p);

}  // namespace q2
