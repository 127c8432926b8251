// Printing on the text screen with the layout rules of printed items.
#pragma once
#include <string_view>

namespace q2 {

struct Program;

void Say(Program& p, std::string_view text);        // a text item, no line end
void SayLine(Program& p, std::string_view text);    // a text item and a line end
void SayNumber(Program& p, float value);            // number text and a blank
void SayInteger(Program& p, long long value);       // integer text and a blank
void EndLine(Program& p);                           // a line end

}  // namespace q2
