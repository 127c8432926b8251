#include "platform/graphics_window.h"

#include <cstdlib>
#include <string>

#include "platform/module.h"

namespace q2 {

#ifdef QUORBEL2_WINDOW_MODULE

// The window module is loaded here and stays loaded for the rest of the process, since the
// window's code lives in it. A module that is missing or cannot be loaded (no SDL2 on this
// machine) means no window, as a missing display does.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow() {
  // No desktop display to show a window on: the module is not even loaded.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
  std::string error;
  void* symbol = ModuleSymbol(QUORBEL2_WINDOW_MODULE, "Quorbel2OpenGraphicsWindow", error);
  using Open = GraphicsWindow* (*)();
  auto open = reinterpret_cast<Open>(symbol);
  return std::unique_ptr<GraphicsWindow>(open ? open() : nullptr);
}
#else
// Built without a window library: there is never a display to open a window on.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow() {
  return nullptr;
}
#endif

}  // namespace q2
