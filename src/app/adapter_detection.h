// The video-mode table and the test that picks the graphics mode of this display.
#pragma once
#include <cstdint>
#include <string>

namespace q2 {

struct Program;
class FixedTableStream;

// The graphics mode chosen at start-up; all 0 or empty when no mode works.
struct GraphicsChoice {
  std::int16_t GraphicsMode = 0;
  std::int16_t GraphicsWidth = 0;
  std::int16_t GraphicsHeight = 0;
  std::string GraphicsName;
  std::int16_t GraphicsRow = 0;  // selects each printer's density column
  std::int16_t VideoLast = -1;   // highest index of the video-mode table
};

// Reads the video rows from the stream, tries each mode at once (quietly, under the error
// trap), and keeps the last one that can be entered.
void DetectAdapter(Program& p, FixedTableStream& tables);

}  // namespace q2
