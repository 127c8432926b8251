// Waiting for the user to end a long-running face of the program (Ctrl-C, a hang-up, kill).
#pragma once

namespace q2 {

// Blocks SIGINT, SIGTERM and SIGHUP in the calling thread and every thread it starts later,
// so that they wait for WaitForEndSignal instead of ending the process. Call it before any
// thread is started.
void HoldEndSignals();

// Waits until one of the signals HoldEndSignals holds arrives; returns its number.
int WaitForEndSignal();

// Ends a WaitForEndSignal of this process as a SIGTERM would (from any thread).
void EndTheWait();

}  // namespace q2
