// The video-mode table and the test that picks the graphics mode of this display.
#pragma once

namespace q2 {

struct Program;
class FixedTableStream;

// Reads the video rows from the stream, tries each mode at once (quietly, under the error
// trap), and keeps the last one that can be entered.
void DetectAdapter(Program& p, FixedTableStream& tables);

}  // namespace q2
