// The machine as the program sees it: text screen, keyboard, graphics, disk, printer ports
// and clock, all reached through one object that a run of the program is given.
#pragma once
#include <cstdint>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace q2 {

class Console {
 public:
  Console(Backend& backend, Disk& disk, DeviceHub& devices, Clock& clock, Adapter adapter);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  TextScreen& Screen() { return screen_; }
  Keyboard& Keys() { return keys_; }
  Graphics& Gfx() { return graphics_; }
  Disk& Files() { return disk_; }
  DeviceHub& Devices() { return devices_; }
  Clock& Time() { return clock_; }
  Backend& Output() { return backend_; }

  // Waits for one keyboard character. Throws InputEnded when none can come.
  std::uint8_t WaitKey();
  // One keyboard character if one is there, else -1; a poll that finds the input ended for
  // good throws InputEnded, since the program is then waiting for nothing.
  int PollKey();
  // Enters a screen mode (0 = text). Entering another mode clears the text screen; entering
  // the mode already shown changes nothing. Returns 0, or 5 when the adapter refuses.
  int SetScreenMode(int mode);

 private:
  Backend& backend_;
  Disk& disk_;
  DeviceHub& devices_;
  Clock& clock_;
  TextScreen screen_;
  Keyboard keys_;
  Graphics graphics_;
};

}  // namespace q2
