// Typed directions: the direction step of the shot dialogue.
#pragma once
#include <cstdint>

#include "survey/entry_step.h"

namespace q2 {

struct Program;

// The direction step for `row` (the row being entered). Prompts "Direction " (in Quadrants
// mode first one key: 9, 3, 1, 7 for the keypad corners NE, SE, SW, NW, or N, E, S, W; any
// other key prints "Illegal quadrant" and asks again), appends the direction token to the
// row's Data, and asks again after "Illegal direction!" (outside 0 to 360) or after
// OutOfRangeMessage (a typed number beyond the single range). On success stores the azimuth
// in degrees as the row's Direction and echoes "   Direction is " and the value.
// "-" (not in Quadrants mode) ends the step with kBackUp, changing nothing; the cursor stays
// on the line, so the prompt backed up to follows it there.
StepEnd DirectionStep(Program& p, std::int16_t row);

}  // namespace q2
