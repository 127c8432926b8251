// Typed directions: the direction step of the shot dialogue and the reading of direction text
// in the notation of the input direction unit.
#pragma once
#include <cstdint>
#include <string_view>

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

// Direction text to an azimuth in degrees, clockwise from north, for DirectionInUnit.
// Accepted: a number or degrees/minutes/seconds ("34/30/36"), a quadrant bearing ("S34/30W",
// "N 34 E"), a cardinal letter (N, E, S, W, or 0), in any case; in Quadrants mode the keypad
// form, a corner key followed by the angle ("934" is N34E). Numbers are in the input unit:
// gradians, mils and radians are turned into degrees with the unit's factor, the angle of a
// bearing too; in Semis a negative number gets 360 added. Empty text is 0; an unrecognised
// form is -12345. An infinity when a typed number is beyond the single range. The range is
// not checked here.
float ParseDirection(Program& p, std::string_view text);

}  // namespace q2
