#include "platform/end_signal.h"

#include <signal.h>
#include <unistd.h>

namespace q2 {
namespace {

sigset_t EndSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

void HoldEndSignals() {
  sigset_t set = EndSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int WaitForEndSignal() {
  sigset_t set = EndSignals();
  int signal = 0;
  while (::sigwait(&set, &signal) != 0) {
  }
  return signal;
}

void EndTheWait() {
  ::kill(::getpid(), SIGTERM);
}

}  // namespace q2
