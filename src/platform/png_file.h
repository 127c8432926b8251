// PNG pictures of the graphics screen.
#pragma once
#include <string>

#include "platform/graphics.h"

namespace q2 {

// Writes the framebuffer as an RGB PNG, each pixel in the colour the window shows it in
// (AttributeColor).
// Returns 0 or an error number.
int WriteGraphicsPng(const Graphics& graphics, const std::string& path);

}  // namespace q2
