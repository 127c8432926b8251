#include "model/distribution.h"

#include <array>
#include <cmath>

namespace q2 {
namespace {

using Column = std::array<float, kRows>;

float SumOfAbsolutes(const Column& column, int last) {
  float sum = 0;
  for (int r = 1; r <= last; ++r) sum += std::fabs(column[r]);
  return sum;
}

// The column a component is shared out by: the crossed increments, or the leg lengths when
// those sum to 0. Sets `byLength` when it falls back.
const Column& ShareColumn(const ShotTable& table, const Column& increments, int last,
                          bool& byLength) {
  byLength = SumOfAbsolutes(increments, last) == 0;
  return byLength ? table.Distance : increments;
}

}  // namespace

DistributionFallback DistributeMisclosure(ShotTable& table, const Misclosure& misclosure) {
  int last = LastDataRow(table);
  DistributionFallback fallback;
  const Column& eastShare = ShareColumn(table, table.NorthIncrement, last, fallback.eastByLength);
  const Column& northShare = ShareColumn(table, table.EastInc, last, fallback.northByLength);
  float eastTotal = SumOfAbsolutes(eastShare, last);
  float northTotal = SumOfAbsolutes(northShare, last);
  float eastCorrection = 0;
  float northCorrection = 0;
  for (int r = 1; r <= last; ++r) {
    eastCorrection += std::fabs(eastShare[r]) * misclosure.east / eastTotal;
    northCorrection += std::fabs(northShare[r]) * misclosure.north / northTotal;
    table.NorthSum[r] -= northCorrection;
    table.EastSum[r] -= eastCorrection;
  }
  return fallback;
}

}  // namespace q2
