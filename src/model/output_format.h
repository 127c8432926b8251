// Directions (degrees) and distances (feet) as the reports show them, in the output units of
// the parameter set: decimal or degrees/minutes/seconds angles, quadrant bearings, whole
// units with inches or links. Every function returns a new text and changes nothing.
#pragma once
#include <string>

#include "model/parameter_set.h"
#include "model/unit_tables.h"

namespace q2 {

// An angle x in the output unit. With AngleDmsOutput 0 its NumberText; otherwise degrees
// right-aligned in at least 3 characters, the degree sign 0xF8, minutes in 2, "'", seconds
// in 2 and the double quote: 123.5125 gives 123, 0xF8, 30'45 and the quote. Seconds rounding
// to 60 carry into the minutes and on into the degrees. A negative angle shows its sign once,
// before the degrees: -5.25 gives " -5", 0xF8, "15' 0" and the quote; one that rounds to
// 0 degrees 0 minutes 0 seconds shows unsigned, as 0 does. A value that is not
// finite or too large for whole degrees is shown as its NumberText.
std::string AngleText(const ParameterSet& params, float x);

// A direction x in degrees as a quadrant bearing: "N", "E", "S" or "W" on the four axes,
// otherwise N or S, the AngleText of the angle from that axis (at most 90) and " E" or " W"
// ("S 34.5 W"). Below 0 adds 360 once and above 360 takes 360 once; what is still outside
// 0..360 (or not a number) gives "ERROR".
std::string QuadrantText(const ParameterSet& params, float x);

// The direction column of the data display: a stored azimuth less `offset` (degrees: the
// declination or 0), brought into 0..360 once, in DirectionOutUnit: quadrant bearings,
// semicircles from -180 to 180, or the unit's own value. Degrees/minutes/seconds only for
// the units of whole degrees.
std::string DirectionText(const ParameterSet& params, const UnitTables& units, float direction,
                          float offset);

// The distance column of the data display: feet in DistanceOutUnit, as NumberText or, with
// DistanceFractionOutput set, whole units "/" sub-units (10.5 feet: " 10/ 6"). The sub-unit
// count keeps the sign of the distance; a count that rounds to a whole unit carries into
// the whole units (" 12/ 0", never " 11/ 12").
std::string DistanceText(const ParameterSet& params, const UnitTables& units, float feet);

// A coordinate of the coordinate list: feet in DistanceOutUnit. As DistanceText, but the
// sub-unit count is always positive and the sign stands once, before the whole units
// (-10.5 feet: "-10/ 6", -0.5 feet: "-0/ 6"). In both, a negative value that rounds to 0
// whole units and 0 sub-units shows unsigned (" 0/ 0"). The user-defined unit is always
// decimal.
std::string CoordinateText(const ParameterSet& params, const UnitTables& units, float feet);

// The distance-unit row that reports use (DistanceOutUnit); the first row (feet) when the
// index lies outside the table.
const UnitRow& DistanceOutRow(const ParameterSet& params, const UnitTables& units);

// Feet per output unit of DistanceOutUnit, for the reports and the map's scale alike. For the
// user-defined unit its output length UserOutUnitLength, the length D and L report in; while
// that is not a length (0 until the distance dialogue sets it, or negative as typed), the
// unit's input length, so that no report or scale is divided by nothing or turned inside out.
// For any other unit the row's feet (the first row's when DistanceOutUnit lies outside the
// table).
float OutputUnitLength(const ParameterSet& params, const UnitTables& units);

}  // namespace q2
