#include "model/distribution.h"

#include <algorithm>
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

// Moves of each row's NorthSum and EastSum, in feet.
struct Shifts {
  Column north{};
  Column east{};
};

// The running corrections along the legs, in their order, that reach -misclosure at the
// last leg; a share column that sums to 0 takes no correction.
void CorrectLegs(const ShotTable& table, const std::vector<int>& legs, float north, float east,
                 DistributionFallback& fallback, Shifts& shifts) {
  Column eastShare{}, northShare{}, lengths{};
  for (int r : legs) {
    eastShare[r] = std::fabs(table.NorthIncrement[r]);
    northShare[r] = std::fabs(table.EastInc[r]);
    lengths[r] = std::fabs(table.Distance[r]);
  }
  const int last = legs.back();
  fallback.eastByLength = SumOfAbsolutes(eastShare, last) == 0;
  fallback.northByLength = SumOfAbsolutes(northShare, last) == 0;
  const Column& byEast = fallback.eastByLength ? lengths : eastShare;
  const Column& byNorth = fallback.northByLength ? lengths : northShare;
  const float eastTotal = SumOfAbsolutes(byEast, last);
  const float northTotal = SumOfAbsolutes(byNorth, last);
  float eastCorrection = 0;
  float northCorrection = 0;
  for (int r : legs) {
    if (eastTotal != 0) eastCorrection += byEast[r] * east / eastTotal;
    if (northTotal != 0) northCorrection += byNorth[r] * north / northTotal;
    shifts.north[r] = -northCorrection;
    shifts.east[r] = -eastCorrection;
  }
}

}  // namespace

int FromRowOf(const ShotTable& table, int row) {
  for (int r = std::min(row, static_cast<int>(kRows)) - 1; r >= 1; --r)
    if (table.To[r] == table.From[row]) return r;
  return 0;
}

std::vector<int> LoopLegs(const ShotTable& table, int first, int second) {
  const int start = std::min(first, second);
  std::vector<int> legs;
  for (int r = std::max(first, second); r > start; r = FromRowOf(table, r)) legs.push_back(r);
  if (legs.empty() || FromRowOf(table, legs.back()) != start) return {};
  std::reverse(legs.begin(), legs.end());
  return legs;
}

std::optional<DistributionFallback> DistributeOverLoop(ShotTable& table, int first, int second) {
  const std::vector<int> legs = LoopLegs(table, first, second);
  if (legs.empty()) return std::nullopt;
  const int start = std::min(first, second);
  const int end = legs.back();
  DistributionFallback fallback;
  Shifts shifts;
  CorrectLegs(table, legs, table.NorthSum[end] - table.NorthSum[start],
              table.EastSum[end] - table.EastSum[start], fallback, shifts);
  const int last = LastDataRow(table);
  for (int r = start + 1, leg = 0; r <= last; ++r) {
    if (leg < static_cast<int>(legs.size()) && legs[leg] == r) {
      ++leg;
      continue;
    }
    const int from = FromRowOf(table, r);
    shifts.north[r] = shifts.north[from];
    shifts.east[r] = shifts.east[from];
  }
  for (int r = start + 1; r <= last; ++r) {
    table.NorthSum[r] += shifts.north[r];
    table.EastSum[r] += shifts.east[r];
  }
  return fallback;
}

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
