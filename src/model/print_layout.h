// Printed items and print zones, the same on the screen, the printer and in files:
// a number is its number text and one blank; an item that does not fit in the rest of the
// line starts a new line; a zone separator moves to the next multiple of 14 columns, or to a
// new line when fewer than 14 columns would remain.
#pragma once
#include <string_view>

#include "model/output_device.h"

namespace q2 {

constexpr int kZoneWidth = 14;

void PrintText(OutputDevice& out, std::string_view text);  // a text item
void PrintNumber(OutputDevice& out, float value);          // NumberText and a blank
void PrintDouble(OutputDevice& out, double value);         // DoubleNumberText and a blank
void PrintInteger(OutputDevice& out, long long value);     // IntegerText and a blank
void PrintZone(OutputDevice& out);                         // on to the next print zone
void PrintEnd(OutputDevice& out);                          // a line end (CR LF off screen)

}  // namespace q2
