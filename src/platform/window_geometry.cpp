#include "platform/window_geometry.h"

#include <algorithm>

namespace q2 {

PixelRect OpeningWindowSize(int desktopWidth, int desktopHeight) {
  int scale = std::max(1, std::min(desktopWidth / kPictureWidth, desktopHeight / kPictureHeight));
  return {0, 0, scale * kPictureWidth, scale * kPictureHeight};
}

PixelRect PictureInArea(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  // The wider of the two shapes gets bars at its sides, the taller above and below.
  long long widthAtFullHeight = static_cast<long long>(areaHeight) * kPictureWidth / kPictureHeight;
  PixelRect rect;
  if (widthAtFullHeight <= areaWidth) {
    rect.width = static_cast<int>(widthAtFullHeight);
    rect.height = areaHeight;
  } else {
    rect.width = areaWidth;
    rect.height =
        static_cast<int>(static_cast<long long>(areaWidth) * kPictureHeight / kPictureWidth);
  }
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

}  // namespace q2
