// Reducing shots to coordinates: north and east increments of each shot from its direction
// (corrected for the declination) and distance, and the running coordinates of its TO
// station, in feet north and east of the beginning corner.
#pragma once
#include <cstdint>

#include "model/shot_table.h"

namespace q2 {

// Row `row`'s NorthIncrement and EastInc from its Direction less `declination` (degrees,
// positive west) and its Distance, and its NorthSum and EastSum as the sums of row `fromRow`
// plus those increments. Worked in double, each result stored as a single.
void ReduceShot(ShotTable& table, float declination, std::int16_t row, std::int16_t fromRow);

// Reduces rows 1 to RowCount - 1 again, in that order, each from the row FindStation gives
// for its From (0, the header row, when there is none).
void Recalculate(ShotTable& table, float declination);

}  // namespace q2
