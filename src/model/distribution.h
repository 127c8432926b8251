// The distribution of a misclosure over the coordinates of every data row, on the model of
// an error in direction: each leg's end moves across the leg, so the north coordinates are
// corrected in proportion to the east increments and the east coordinates in proportion to
// the north increments.
#pragma once
#include <optional>
#include <vector>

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

// The row a data row was shot from: the highest row before it, from 1 on, whose To is its
// From, as the FROM lookup found it when the shot was entered; 0 when there is none.
int FromRowOf(const ShotTable& table, int row);

// The legs of the loop between rows `first` and `second` (1..the last data row, either way
// round): the chain of FROM links from the later of the two back to the earlier, in row
// order, the earlier left out. Empty when the earlier row is not on that chain.
std::vector<int> LoopLegs(const ShotTable& table, int first, int second);

// Closes the loop between two rows that stand for the same place: the later row is moved
// onto the earlier by the same running, crossed corrections as DistributeMisclosure, shared
// out over the legs of the loop only (by leg lengths when a component has no crossed
// increments on it; not at all when the legs have no length either). Every other row after
// the earlier one moves with its FROM station, keeping its increments: a side shot off the
// loop moves as its station does, a row off the later station by the whole misclosure. So C
// on the same pair again finds a misclosure of about 0. Gives nothing, and changes nothing,
// when the two rows are not on one chain of FROM links.
std::optional<DistributionFallback> DistributeOverLoop(ShotTable& table, int first, int second);

}  // namespace q2
