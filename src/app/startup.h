// Start-up, in its fixed order, and the run of the program from start-up to Q.
#pragma once

namespace q2 {

struct Program;

// Steps 1 to 12 of start-up: constants, the shot table, the greeting (which arms the hot
// key), the fixed tables with the adapter test, the parameter set with its review, the
// default screen aspect and the EGA palette, and the present-file state.
void Startup(Program& p);

// Start-up, then the main menu until Q. Returns the exit status: 0 after Q, 3 when the input
// ended while a key was awaited. The backend's Finish is called in both cases.
int RunProgram(Program& p);

}  // namespace q2
