// The misclosure of a loop: how far apart the coordinates of two rows of the shot table lie
// when both stand for the same physical place, and the run that the loop covers.
#pragma once
#include <cstdint>

#include "model/shot_table.h"

namespace q2 {

struct Misclosure {
  float north = 0;      // feet: NorthSum of the second row minus that of the first
  float east = 0;       // feet: EastSum of the second row minus that of the first
  float error = 0;      // feet: length of the misclosure
  float direction = 0;  // degrees of azimuth, clockwise from north, 0 up to 360
};

// The last data row (RowCount - 1, held within the table); below 1 when there is none.
int LastDataRow(const ShotTable& table);

// The misclosure from row `first` to row `second` (both 0..kRowBound). The direction is the
// arctangent of east over north plus 1E-8 (so due east is 90 and due west 270), turned into
// degrees by dividing by `degToRad`, plus 180 when north is negative, plus 360 when still
// negative.
Misclosure MeasureMisclosure(const ShotTable& table, int first, int second, float degToRad);

// Whole feet of the run: the Distance of every data row added in row order, each sum taken
// as a single and rounded half to even (so 0.5-foot legs add up to 0 and 1.5-foot legs to
// 2, then 4). Held in a double: no length of a table of singles overflows it.
double RunLength(const ShotTable& table);

}  // namespace q2
