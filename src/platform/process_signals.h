// The signals of the process that concern the whole run rather than one backend.
#pragma once

namespace q2 {

// A write to a pipe or FIFO that nobody reads any more (SIGPIPE), and a write past the
// file-size limit of the process (SIGXFSZ), no longer end the process: the write fails
// instead (EPIPE, EFBIG), and the program reports it as the error number of that failure
// (25 device fault; 61 disk full). Idempotent.
void KeepRunningOnWriteFailures();

// Ends the process by `signal` with its default action, as if it had not been caught, so that
// the parent sees the signal as the cause. Never returns.
[[noreturn]] void EndBySignal(int signal);

}  // namespace q2
