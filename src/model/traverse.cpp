#include "model/traverse.h"

#include <cmath>

#include "model/constants.h"

namespace q2 {

void ReduceShot(ShotTable& t, float declination, std::int16_t row, std::int16_t fromRow) {
  const double a = (static_cast<double>(t.Direction[row]) - declination) * kDegToRad;
  t.NorthIncrement[row] = static_cast<float>(std::cos(a) * t.Distance[row]);
  t.EastInc[row] = static_cast<float>(std::sin(a) * t.Distance[row]);
  t.NorthSum[row] =
      static_cast<float>(static_cast<double>(t.NorthSum[fromRow]) + t.NorthIncrement[row]);
  t.EastSum[row] = static_cast<float>(static_cast<double>(t.EastSum[fromRow]) + t.EastInc[row]);
}

void Recalculate(ShotTable& t, float declination) {
  for (std::int16_t r = 1; r < t.RowCount && r <= kRowBound; ++r)
    ReduceShot(t, declination, r, FindStation(t, t.From[r]));
}

}  // namespace q2
