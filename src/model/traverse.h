// Reducing shots to coordinates: north and east increments of each shot from its direction
// (corrected for the declination) and distance, and the running coordinates of its TO
// station, in feet north and east of the beginning corner.
#pragma once
#include <cstdint>

#include "model/shot_table.h"

namespace q2 {

// Row `row`'s NorthIncrement and EastInc from its Direction less `declination` (degrees,
// positive west) and its Distance, and its NorthSum and EastSum as the sums of row `fromRow`
// plus those increments. Worked in double, each result stored as a single. Returns false,
// and leaves the row as it was, when a sum would lie beyond the single range.
bool ReduceShot(ShotTable& table, float declination, std::int16_t row, std::int16_t fromRow);

// Reduces rows 1 to RowCount - 1 again, in that order, each from the row FindStation gives
// for its From (0, the header row, when there is none). Returns false when some row could
// not be reduced within the single range (that row keeps its values).
bool Recalculate(ShotTable& table, float declination);

}  // namespace q2
