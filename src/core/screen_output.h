// Printing on the text screen with the layout rules of printed items.
#pragma once
#include <string_view>

#include "model/number_reading.h"

namespace q2 {

struct Program;

void Say(Program& p, std::string_view text);      // a text item, no line end
void SayLine(Program& p, std::string_view text);  // a text item and a line end
void SayNumber(Program& p, float value);          // number text and a blank
void SayInteger(Program& p, long long value);     // integer text and a blank
void EndLine(Program& p);                         // a line end

// Each warning of reading typed text: a blank, OutOfRangeMessage and, unless it shows
// nothing, the typed value and a line end.
void SayWarnings(Program& p, const RangeWarnings& warnings);

}  // namespace q2
