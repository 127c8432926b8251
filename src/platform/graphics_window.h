// A real window that shows the graphics screen while a graphics mode is on, stretched to 4:3
// as a monitor shows it. Keys typed in it reach the program's keyboard buffer.
#pragma once
#include <memory>

#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace q2 {

class GraphicsWindow {
 public:
  virtual ~GraphicsWindow() = default;
  // Shows the framebuffer (opening the window if it is closed); called whenever the program
  // waits for a key in a graphics mode.
  virtual void Show(const Graphics& graphics) = 0;
  // Closes the window; called when the program goes back to text mode.
  virtual void Hide() = 0;
  // Moves keys typed in the window into the buffer, with the window's own NumLock and
  // CapsLock state. Returns true when at least one key came.
  virtual bool PumpKeys(Keyboard& keys) = 0;
};

// A window on this machine's desktop display (DISPLAY or WAYLAND_DISPLAY), or nullptr when
// there is none to open one on or the window module (quorbel2window.so beside the program)
// cannot be loaded.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow();

}  // namespace q2
