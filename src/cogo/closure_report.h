// The closure report of a tract: its misclosure and precision, an adjustment, the area as
// described and as adjusted, and (when the closure is poor) the search for a blunder. The
// `close` tool prints it; the plat takes its precision and area for the title block.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cogo/adjustment.h"
#include "cogo/area.h"
#include "cogo/blunder.h"
#include "cogo/loop.h"
#include "cogo/misclosure.h"
#include "tract/tract.h"

namespace q2::cogo {

// The precision below which the report looks for a blunder when no threshold is asked for.
inline constexpr double kDefaultAcceptRatio = 5000;

struct CloseOptions {
  std::string firstName;  // the two stations that are the same place; both empty for the
  std::string lastName;   // beginning corner and the end of the last call
  Method method = Method::kCompass;
  Sigmas sigmas;
  double acceptRatio = 0;  // the N of the precision 1:N asked for; 0 when none is
};

struct ClosureReport {
  Loop loop;
  std::vector<tract::Point> points;  // Reduce() of the tract: every station as described
  Misclosure misclosure;
  LoopArea describedArea;  // of the loop as described
  std::optional<Adjustment> adjustment;
  std::string adjustmentError;  // why there is no adjustment, when there is none
  std::optional<LoopArea> adjustedArea;
  double acceptRatio = 0;  // as in CloseOptions
  bool accepted = true;    // misclosure.ratio >= acceptRatio (true without one; false with one
                           // when the closure is not measured)
  double goodRatio = 0;    // acceptRatio, or kDefaultAcceptRatio without one: a closure
                           // below 1:goodRatio is poor, and a slip that reaches it explains
                           // the misclosure
  std::optional<BlunderSearch> blunders;  // made when the closure is poor
  // The calls of the loop that are unmeasured (tract::Call::computed): given the course that
  // closes the tract (tract::CloseComputedCall), so that the loop closes by construction and
  // its closure cannot be measured. `points` and the areas are of the tract so closed.
  struct ComputedCall {
    std::size_t call = 0;  // index into tract.calls
    double azimuth = 0;    // degrees, 0..360, true, of the course that closes the tract
    double distance = 0;   // feet
  };
  std::vector<ComputedCall> computed;
  bool measured = true;  // computed is empty: the misclosure is a measure of the calls
};

// The closure report of `tract` with `options`. Empty, with a one-line reason in `error`,
// when the loop cannot be found (see FindLoop) or the tract's unmeasured side cannot be
// computed (see tract::CloseComputedCall). A method that cannot close this loop leaves the
// report without an adjustment and says why in adjustmentError. A closure that is not
// measured meets no precision asked for, and has no blunder search.
std::optional<ClosureReport> CloseTract(const tract::Tract& tract, const CloseOptions& options,
                                        std::string& error);

}  // namespace q2::cogo
