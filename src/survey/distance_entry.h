// Typed distances: the distance step of the shot dialogue, with the change of the input unit
// on the fly, and the reading of distance text into feet.
#pragma once
#include <cstdint>
#include <string_view>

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

// Distance text in DistanceInUnit to feet, in single precision: whole units, optionally "/"
// and a count of sub-units (inches or links; ignored for a unit without them). More
// sub-units than make one unit print a blank, OutOfRangeMessage and the typed count on a
// line; a negative length prints a blank and OutOfRangeMessage with no line end. Both are
// kept. Text that is no number reads as 0. An infinity, with no warning, when a typed number
// or the length is beyond the single range.
float ParseDistance(Program& p, std::string_view text);

}  // namespace q2
