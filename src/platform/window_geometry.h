// Where the graphics screen goes in the map window: the picture is shown at 4:3, as a monitor
// shows every graphics mode, as large as the window's drawing area allows, centred, with black
// bars where the area's shape differs.
#pragma once

namespace q2 {

// The picture's proportions and its size at the smallest window.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

struct PixelRect {
  int x = 0, y = 0;  // top left corner, pixels from the drawing area's top left
  int width = 0, height = 0;
};

// The size a new window opens at on a desktop whose usable area is `desktopWidth` by
// `desktopHeight` pixels: the largest whole multiple of 640 x 480 that fits, at least 1.
PixelRect OpeningWindowSize(int desktopWidth, int desktopHeight);

// The rectangle of a drawing area of `areaWidth` by `areaHeight` pixels that shows the
// picture: the largest 4:3 rectangle that fits, centred. Empty for an empty area.
PixelRect PictureInArea(int areaWidth, int areaHeight);

}  // namespace q2
