// Start-up, in its fixed order, and the run of the program from start-up to Q.
#pragma once
#include "files/rescue_file.h"

namespace q2 {

struct Program;

// Start-up before the main menu, in its fixed order: constants, the shot table, the greeting
// (which arms the hot key), the fixed tables with the adapter test, the parameter set with its
// review, the default screen aspect and the EGA palette, and the present-file state.
void Startup(Program& p);

// How a run ended.
struct RunEnd {
  int status = 0;  // 0 after Q, 3 when the keys ran out, 128 + N when signal N ended it
  int signal = 0;  // the signal that asked the run to end (RunInterrupted), 0 if none
  Rescue rescue;   // the rescue file of unsaved changes, if one was written or tried
};

// Start-up, then the main menu until Q, or until the backend asks the run to end
// (RunInterrupted: Ctrl-C, SIGTERM, a hang-up). After Q or an interruption with unsaved
// changes the survey goes to a rescue file (WriteRescueFile); input that merely ran out
// writes none. The backend's Finish is called in every case, after the rescue.
RunEnd RunToEnd(Program& p);

// RunToEnd's exit status.
int RunProgram(Program& p);

}  // namespace q2
