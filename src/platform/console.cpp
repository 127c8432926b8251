#include "platform/console.h"

#include "platform/dos_errors.h"

namespace q2 {

Console::Console(Backend& backend, Disk& disk, DeviceHub& devices, Clock& clock, Adapter adapter)
    : backend_(backend), disk_(disk), devices_(devices), clock_(clock), graphics_(adapter) {
  screen_.SetListener(&backend_);
}

std::uint8_t Console::WaitKey() {
  while (keys_.Empty()) {
    backend_.Show(screen_, graphics_);
    if (!backend_.FetchKeys(keys_, true)) throw InputEnded{};
  }
  return keys_.Pop();
}

int Console::PollKey() {
  if (keys_.Empty()) {
    backend_.Show(screen_, graphics_);
    if (!backend_.FetchKeys(keys_, false)) throw InputEnded{};
  }
  if (keys_.Empty()) return -1;
  return keys_.Pop();
}

int Console::SetScreenMode(int mode) {
  if (mode == graphics_.Mode()) return 0;
  if (mode != 0 && !graphics_.CanEnter(mode)) return kIllegalFunctionCall;
  screen_.Clear();
  int result = graphics_.SetMode(mode);
  backend_.ModeChanged(graphics_);
  return result;
}

}  // namespace q2
