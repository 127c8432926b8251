// The loop of a closure: the chain of calls that leads from one station to another that
// stands for the same place, found in a tract's reduced points (tract::Reduce).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tract/tract.h"

namespace q2::cogo {

struct Loop {
  std::size_t first = 0;           // index in Reduce()'s points of the station it starts at
  std::size_t last = 0;            // index of the station that should fall on the first
  std::vector<std::size_t> calls;  // indices of the calls from first to last, in travel order
};

// The loop from the station named `firstName` to the one named `lastName`: the earliest point
// of the first name and the latest point of the second name after it, joined by the calls
// that lead back from the second to the first (a branch off the chain is not part of it).
// With both names empty: from the beginning corner to the end of the last call. Empty, with
// a one-line reason in `error`, when the tract has no calls, a name is unknown, or the second
// station does not hang on the first ("B does not follow from A along the calls").
std::optional<Loop> FindLoop(const tract::Tract& tract, std::string_view firstName,
                             std::string_view lastName, std::string& error);

// The points of the loop in travel order: the first station, then the end of every call.
std::vector<tract::Point> LoopPoints(const std::vector<tract::Point>& points, const Loop& loop);

}  // namespace q2::cogo
