// The distribution of a misclosure over the coordinates of every data row, on the model of
// an error in direction: each leg's end moves across the leg, so the north coordinates are
// corrected in proportion to the east increments and the east coordinates in proportion to
// the north increments.
#pragma once

#include "model/misclosure.h"
#include "model/shot_table.h"

namespace q2 {

// Which components could not be shared out by the crossed increments, because every leg
// runs along the other axis, and were shared out by leg lengths instead (compass rule).
struct DistributionFallback {
  bool northByLength = false;  // every leg due north-south: no east increments to go by
  bool eastByLength = false;   // every leg due east-west: no north increments to go by
};

// Moves NorthSum and EastSum of rows 1 to the last data row back by running corrections
// that reach the whole misclosure at the last row:
//   east correction  += |NorthIncrement| * misclosure east  / sum of |NorthIncrement|
//   north correction += |EastInc|        * misclosure north / sum of |EastInc|
// A sum of absolute increments of 0 puts |Distance| and the sum of |Distance| in place of
// the increments for that component. Needs at least one data row with a Distance other
// than 0. Nothing else in the table changes.
DistributionFallback DistributeMisclosure(ShotTable& table, const Misclosure& misclosure);

}  // namespace q2
