// The enclosed area of a loop of shots and its text in the output distance unit.
#pragma once
#include <cstdint>
#include <string>

#include "model/shot_table.h"
#include "model/unit_tables.h"

namespace q2 {

// Twice the signed area, in square feet, of the chain row 0, row 1, ..., last data row:
// the sum of (NorthSum(r) + NorthSum(r-1)) * (EastSum(r) - EastSum(r-1)) for r from 1 to
// the last, plus the closing term (NorthSum(last) + NorthSum(1)) * (EastSum(last) -
// EastSum(1)). Its sign follows the sense of travel. 0 when there is no data row.
float DoubledArea(const ShotTable& table);

// The area as printed after "The area enclosed by this loop is ": |doubled| over the divisor
// of the output distance unit, through "###.##", and the unit word. Metres give hectares
// (20000 times the square of the metres row's feet per unit), poles roods (21780), every
// other unit acres (87120, divided in double precision): "  0.23 acres".
std::string AreaText(const UnitTables& units, std::int16_t distanceOutUnit, float doubled);

}  // namespace q2
