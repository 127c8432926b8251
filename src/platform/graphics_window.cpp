#include "platform/graphics_window.h"

namespace q2 {

#ifndef QUORBEL2_HAVE_SDL2
// Built without a window library: there is never a display to open a window on.
std::unique_ptr<GraphicsWindow> OpenGraphicsWindow() { return nullptr; }
#endif

}  // namespace q2
