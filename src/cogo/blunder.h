// The search for a blunder: the slips a person makes in copying or reading a deed, each tried
// on each call of a loop that closes poorly, ranked by the precision the loop would have
// without it; and the call that would close the loop if one was left out. A misclosure that
// the random errors of measurement would give is no blunder, and a slip explains one only
// when what it leaves is such an error (random_error.h).
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cogo/adjustment.h"
#include "cogo/loop.h"
#include "cogo/misclosure.h"
#include "cogo/random_error.h"
#include "tract/tract.h"

namespace q2::cogo {

enum class SlipKind {
  kDegreeDigits,    // the two digits of the degrees transposed (54° for 45°)
  kDegreeOneDigit,  // a one-digit degree written for two (5° or 05° for 50°)
  kMinuteDigits,    // the two digits of the minutes transposed
  kSecondDigits,    // the two digits of the whole seconds transposed
  kMinutesSeconds,  // minutes and seconds swapped
  kNorthSouth,      // N written for S or S for N
  kEastWest,        // E written for W or W for E
  kReversed,        // the bearing written from the far end of the line
  kDistanceDigits,  // two neighbouring digits of the distance transposed
  kChainsAsFeet,    // a length in chains taken as feet
  kFeetAsChains,    // a length in feet taken as chains
  kRodsAsFeet,      // a length in rods taken as feet
  kFeetAsRods,      // a length in feet taken as rods
  kTapeDropped,     // a 100 ft tape length left out of the distance
  kTapeAdded,       // a 100 ft tape length counted once too often
  kChainDropped,    // a 66 ft chain length left out
  kChainAdded,      // a 66 ft chain length counted once too often
};

// One kind of slip: one row of SlipKinds().
struct SlipRow {
  SlipKind kind;
  const char* key;          // "degree-digits", ... (the report's JSON)
  const char* description;  // "degrees transposed", ...
  bool bearing;             // a slip of the bearing (true) or of the distance (false)
};

std::span<const SlipRow> SlipKinds();

// The row of `kind`.
const SlipRow& SlipRowOf(SlipKind kind);

// One slip tried on one call: the call as it would read without the slip (as written, before
// any declination), and the closure of the loop with the call so.
struct Slip {
  std::size_t call = 0;  // index into tract.calls
  SlipKind kind = SlipKind::kDegreeDigits;
  double azimuth = 0;   // degrees, 0..360, in the frame the calls are written in
  double distance = 0;  // feet
  Misclosure misclosure;
  double statistic = 0;  // of what the loop would still miss by (see Statistic())
};

// The call that closes the loop exactly: from its last station back to its first.
struct MissingCall {
  std::string from;
  std::string to;
  double azimuth = 0;   // degrees, 0..360, true (the tract's declination applied)
  double distance = 0;  // feet: the misclosure's length
};

// How many of the slips that better the precision a search keeps: the best of them all, and
// the best of those that explain the misclosure (Explains()), so that a loop of many calls
// holds a few dozen slips, not one for every slip of every call.
inline constexpr std::size_t kSlipsKept = 20;

struct BlunderSearch {
  // The slips tried that better the precision, best first (ties in the order of the calls,
  // then of SlipKinds()): the best kSlipsKept of them, and besides the best kSlipsKept of
  // those that explain the misclosure.
  std::vector<Slip> slips;
  std::size_t tried = 0;  // how many slips were tried in all
  MissingCall missing;
  double expectedError = 0;       // feet: the misclosure random error gives the loop on average
  double statistic = 0;           // of the misclosure against that error (see Statistic())
  bool measurementError = false;  // statistic <= kRandomErrorLimit: no slip was tried
};

// Tries every slip on every call of `loop` (with `points` from Reduce() and `misclosure`
// from MeasureMisclosure()), unless the misclosure is what random error with `sigmas` gives.
// Bearings are taken in quadrant form from each call's azimuth as written, to the hundredth
// of a second; distances in the unit their text names (feet when it names none) with the
// decimals it has. A curve is tried for the slips of its chord bearing only, a computed call
// for none. Slips and the missing call are in the frame the calls are written in; the
// missing call is a true bearing.
BlunderSearch SearchBlunders(const tract::Tract& tract, const std::vector<tract::Point>& points,
                             const Loop& loop, const Misclosure& misclosure, const Sigmas& sigmas);

// True when `slip` leaves a misclosure that random error gives: a single slip that explains
// the misclosure.
bool Explains(const Slip& slip);

}  // namespace q2::cogo
