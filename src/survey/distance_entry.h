// Typed distances: the distance step of the shot dialogue, with the change of the input unit
// on the fly.
#pragma once
#include <cstdint>

#include "survey/entry_step.h"

namespace q2 {

struct Program;

// The distance step for `row` (the row being entered). Prompts "Distance "; "-" ends the
// step with kBackUp, the cursor staying on the line. One character above ":" picks the input
// unit by its key (any case), prints " Distance unit changed on the fly to " and the unit's
// name, and for U asks its length ("Distance unit, in feet ? "); "Invalid unit error" when no
// unit has that key. Then "Distance " is asked once more and that answer is always a
// distance. Appends the distance token to the row's Data, stores the length in feet as the
// row's Distance and echoes "   Distance is " and the feet. A typed number or a length beyond
// the single range is refused with OutOfRangeMessage and the step starts again.
StepEnd DistanceStep(Program& p, std::int16_t row);

}  // namespace q2
