// The graphics mode chosen at start-up and its place in the fixed tables.
#pragma once
#include <cstdint>
#include <string>

namespace q2 {

// The graphics mode chosen at start-up; all 0 or empty when no mode works.
struct GraphicsChoice {
  std::int16_t GraphicsMode = 0;
  std::int16_t GraphicsWidth = 0;
  std::int16_t GraphicsHeight = 0;
  std::string GraphicsName;
  std::int16_t GraphicsRow = 0;  // selects each printer's density column
  std::int16_t VideoLast = -1;   // highest index of the video-mode table
};

}  // namespace q2
