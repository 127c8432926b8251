#include "model/traverse.h"

#include <cmath>

#include "model/constants.h"

namespace q2 {

bool ReduceShot(ShotTable& t, float declination, std::int16_t row, std::int16_t fromRow) {
  const double a = (static_cast<double>(t.Direction[row]) - declination) * kDegToRad;
  const float north = static_cast<float>(std::cos(a) * t.Distance[row]);
  const float east = static_cast<float>(std::sin(a) * t.Distance[row]);
  const float northSum = static_cast<float>(static_cast<double>(t.NorthSum[fromRow]) + north);
  const float eastSum = static_cast<float>(static_cast<double>(t.EastSum[fromRow]) + east);
  if (!std::isfinite(northSum) || !std::isfinite(eastSum)) return false;
  t.NorthIncrement[row] = north;
  t.EastInc[row] = east;
  t.NorthSum[row] = northSum;
  t.EastSum[row] = eastSum;
  return true;
}

bool Recalculate(ShotTable& t, float declination) {
  bool allFit = true;
  for (std::int16_t r = 1; r < t.RowCount && r <= kRowBound; ++r)
    allFit = ReduceShot(t, declination, r, FindStation(t, t.From[r])) && allFit;
  return allFit;
}

}  // namespace q2
