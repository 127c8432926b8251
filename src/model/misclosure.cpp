#include "model/misclosure.h"

#include <algorithm>
#include <cmath>

#include "model/whole_numbers.h"

namespace q2 {

int LastDataRow(const ShotTable& table) {
  return std::min<int>(table.RowCount, kRows) - 1;
}

Misclosure MeasureMisclosure(const ShotTable& table, int first, int second, float degToRad) {
  Misclosure m;
  m.north = table.NorthSum[second] - table.NorthSum[first];
  m.east = table.EastSum[second] - table.EastSum[first];
  m.error = std::sqrt(m.north * m.north + m.east * m.east);
  m.direction = std::atan(m.east / (m.north + 1E-8f)) / degToRad;
  if (m.north < 0) m.direction += 180;
  if (m.direction < 0) m.direction += 360;
  return m;
}

double RunLength(const ShotTable& table) {
  double run = 0;
  for (int r = 1; r <= LastDataRow(table); ++r)
    run = RoundHalfEven(static_cast<float>(run) + table.Distance[r]);
  return run;
}

}  // namespace q2
