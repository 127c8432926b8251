// The video-mode table and the test that picks the graphics mode of this display.
#pragma once

namespace q2 {

struct Program;

// Sets VideoLast, tries each mode of the video-mode table at once (quietly, under the error
// trap), and keeps the last one that can be entered.
void DetectAdapter(Program& p);

}  // namespace q2
