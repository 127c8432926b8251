// Reading direction text in the notation of the input direction unit.
#pragma once
#include <string_view>

#include "model/number_reading.h"
#include "model/parameter_set.h"
#include "model/unit_tables.h"

namespace q2 {

// The azimuth that stands for direction text no notation accepts.
inline constexpr float kUnrecognisedDirection = -12345;

// The letters that may begin a bearing in Quadrants mode.
inline constexpr std::string_view kBearingLetters = "NESW";

// The bearing letters ("NE", "SE", "SW", "NW") of a keypad corner key ('9', '3', '1', '7');
// nullptr for any other key.
const char* CornerBearing(char key);

// Direction text to an azimuth in degrees, clockwise from north, for DirectionInUnit.
// Accepted: a number or degrees/minutes/seconds ("34/30/36"), a quadrant bearing ("S34/30W",
// "N 34 E"), a cardinal letter (N, E, S, W, or 0), in any case; in Quadrants mode the keypad
// form, a corner key followed by the angle ("934" is N34E). Numbers are in the input unit:
// gradians, mils and radians are turned into degrees with the unit's factor, the angle of a
// bearing too; in Semis a negative number gets 360 added. Empty text is 0; an unrecognised
// form is kUnrecognisedDirection. An infinity when a typed number is beyond the single range.
// The range is not checked here. Minutes or seconds above 60 add their warnings (ParseDms).
float ParseDirection(const ParameterSet& params, const UnitTables& units, std::string_view text,
                     RangeWarnings& warnings);

}  // namespace q2
