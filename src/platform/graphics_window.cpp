#include "platform/graphics_window.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace q2 {

#ifdef QUORBEL2_WINDOW_MODULE
namespace {

// The path of a file in the folder of the running program.
std::string BesideProgram(const std::string& name) {
  char path[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return name;
  std::string program(path, static_cast<std::size_t>(n));
  return program.substr(0, program.find_last_of('/') + 1) + name;
}

}  // namespace

// The window module is loaded here and stays loaded for the rest of the process, since the
// window's code lives in it. A module that is missing or cannot be loaded (no SDL2 on this
// machine) means no window, as a missing display does.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow() {
  // No desktop display to show a window on: the module is not even loaded.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
  void* module = ::dlopen(BesideProgram(QUORBEL2_WINDOW_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  using Open = GraphicsWindow* (*)();
  auto open = reinterpret_cast<Open>(::dlsym(module, "Quorbel2OpenGraphicsWindow"));
  return std::unique_ptr<GraphicsWindow>(open ? open() : nullptr);
}
#else
// Built without a window library: there is never a display to open a window on.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow() {
  return nullptr;
}
#endif

}  // namespace q2
