#include "cogo/blunder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "cogo/bearing_slips.h"

namespace q2::cogo {
namespace {

constexpr std::array<SlipRow, 17> kSlipKinds = {{
    {SlipKind::kDegreeDigits, "degree-digits", "degrees transposed", true},
    {SlipKind::kDegreeOneDigit, "degree-one-digit", "one-digit degrees written for two", true},
    {SlipKind::kMinuteDigits, "minute-digits", "minutes transposed", true},
    {SlipKind::kSecondDigits, "second-digits", "seconds transposed", true},
    {SlipKind::kMinutesSeconds, "minutes-seconds", "minutes and seconds swapped", true},
    {SlipKind::kNorthSouth, "north-south", "N for S", true},
    {SlipKind::kEastWest, "east-west", "E for W", true},
    {SlipKind::kReversed, "reversed", "bearing reversed", true},
    {SlipKind::kDistanceDigits, "distance-digits", "distance digits transposed", false},
    {SlipKind::kChainsAsFeet, "chains-as-feet", "chains read as feet", false},
    {SlipKind::kFeetAsChains, "feet-as-chains", "feet read as chains", false},
    {SlipKind::kRodsAsFeet, "rods-as-feet", "rods read as feet", false},
    {SlipKind::kFeetAsRods, "feet-as-rods", "feet read as rods", false},
    {SlipKind::kTapeDropped, "tape-dropped", "a 100 ft tape length dropped", false},
    {SlipKind::kTapeAdded, "tape-added", "a 100 ft tape length added", false},
    {SlipKind::kChainDropped, "chain-dropped", "a 66 ft chain length dropped", false},
    {SlipKind::kChainAdded, "chain-added", "a 66 ft chain length added", false},
}};

struct Vector {
  double north = 0;
  double east = 0;
};

Vector CourseOf(double trueAzimuth, double distance) {
  double radians = trueAzimuth * std::numbers::pi / 180.0;
  return {distance * std::cos(radians), distance * std::sin(radians)};
}

// The closure of the loop when one of its calls runs `changed` instead of `was`, and is
// `lengthChange` feet longer along the boundary.
Misclosure WithCourse(const Misclosure& misclosure, Vector was, Vector changed,
                      double lengthChange) {
  Misclosure result = misclosure;
  result.north += changed.north - was.north;
  result.east += changed.east - was.east;
  result.length = std::hypot(result.north, result.east);
  if (result.length < kExactClosure) result.length = 0;
  result.azimuth = result.length > 0 ? AzimuthOf(result.north, result.east) : 0;
  result.perimeter += lengthChange;
  result.ratio = result.length > 0 ? result.perimeter / result.length : INFINITY;
  result.percent = result.perimeter > 0 ? 100.0 * result.length / result.perimeter : 0;
  return result;
}

std::size_t Rank(SlipKind kind) {
  return static_cast<std::size_t>(kind);
}

// Puts `slips` best first (ties kept in the order they were tried) and drops every one that
// is neither among the best kSlipsKept nor among the best kSlipsKept that explain. A slip
// kept by the whole search is kept by every such cut of a part of it, so cutting as the
// slips come gives what one cut at the end gives.
void KeepTheBest(std::vector<Slip>& slips) {
  std::stable_sort(slips.begin(), slips.end(), [](const Slip& a, const Slip& b) {
    return a.misclosure.ratio > b.misclosure.ratio;
  });
  std::size_t explaining = 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slips.size(); ++i) {
    bool explains = Explains(slips[i]);
    if (i >= kSlipsKept && !(explains && explaining < kSlipsKept)) continue;
    if (explains) ++explaining;
    slips[kept++] = slips[i];
  }
  slips.resize(kept);
}

}  // namespace

std::span<const SlipRow> SlipKinds() {
  return kSlipKinds;
}

const SlipRow& SlipRowOf(SlipKind kind) {
  return kSlipKinds[Rank(kind)];
}

BlunderSearch SearchBlunders(const tract::Tract& tract, const std::vector<tract::Point>& points,
                             const Loop& loop, const Misclosure& misclosure, const Sigmas& sigmas) {
  BlunderSearch search;
  const MisclosureSpread spread = SpreadOf(tract, loop, sigmas);
  search.expectedError = ExpectedLength(spread);
  search.statistic = Statistic(spread, misclosure.north, misclosure.east);
  search.measurementError = search.statistic <= kRandomErrorLimit;
  const tract::Point& first = points[loop.first];
  const tract::Point& last = points[loop.last];
  search.missing.from = last.name;
  search.missing.to = first.name;
  search.missing.distance = misclosure.length;
  search.missing.azimuth =
      misclosure.length > 0 ? AzimuthOf(-misclosure.north, -misclosure.east) : 0;
  if (search.measurementError) return search;
  double declination = tract.declination ? tract.declination->east : 0.0;
  for (std::size_t index : loop.calls) {
    const tract::Call& call = tract.calls[index];
    if (call.computed) continue;
    Vector was = CourseOf(tract::TrueAzimuth(tract, call), call.distance);
    auto consider = [&](SlipKind kind, double azimuth, double distance) {
      ++search.tried;
      Misclosure changed = WithCourse(misclosure, was, CourseOf(azimuth + declination, distance),
                                      call.curve ? 0.0 : distance - call.distance);
      if (!(changed.ratio > misclosure.ratio)) return;
      search.slips.push_back({index, kind, azimuth, distance, changed,
                              Statistic(spread, changed.north, changed.east)});
      if (search.slips.size() >= 8 * kSlipsKept) KeepTheBest(search.slips);
    };
    for (const Variant& v : BearingVariants(call.azimuth)) consider(v.kind, v.value, call.distance);
    if (call.curve) continue;
    for (const Variant& v : DistanceVariants(call.distance, call.distanceText))
      consider(v.kind, call.azimuth, v.value);
  }
  KeepTheBest(search.slips);
  return search;
}

bool Explains(const Slip& slip) {
  return slip.statistic <= kRandomErrorLimit;
}

}  // namespace q2::cogo
