#include "cogo/loop.h"

#include <algorithm>

namespace q2::cogo {
namespace {

std::string NameOf(const tract::Tract& tract, std::size_t point) {
  return point == 0 ? tract.beginning : tract.calls[point - 1].to;
}

// Index of the earliest point at or after `from` named `name`, or of the latest when
// `latest`; npos when there is none.
std::size_t PointNamed(const tract::Tract& tract, std::string_view name, std::size_t from,
                       bool latest) {
  std::size_t found = std::string::npos;
  for (std::size_t i = from; i <= tract.calls.size(); ++i) {
    if (NameOf(tract, i) != name) continue;
    found = i;
    if (!latest) break;
  }
  return found;
}

}  // namespace

std::optional<Loop> FindLoop(const tract::Tract& tract, std::string_view firstName,
                             std::string_view lastName, std::string& error) {
  if (tract.calls.empty()) {
    error = "the tract has no calls";
    return std::nullopt;
  }
  Loop loop;
  loop.last = tract.calls.size();
  if (!firstName.empty() || !lastName.empty()) {
    loop.first = PointNamed(tract, firstName, 0, false);
    if (loop.first == std::string::npos) {
      error = "no station is named \"" + std::string(firstName) + "\"";
      return std::nullopt;
    }
    loop.last = PointNamed(tract, lastName, loop.first + 1, true);
    if (loop.last == std::string::npos) {
      error = "no station named \"" + std::string(lastName) + "\" follows \"" +
              std::string(firstName) + "\"";
      return std::nullopt;
    }
  }
  std::vector<std::size_t> starts = tract::CallStarts(tract);
  for (std::size_t point = loop.last; point > loop.first; point = starts[point - 1])
    loop.calls.push_back(point - 1);
  if (starts[loop.calls.back()] != loop.first) {
    error = "\"" + std::string(lastName) + "\" does not follow from \"" + std::string(firstName) +
            "\" along the calls";
    return std::nullopt;
  }
  std::reverse(loop.calls.begin(), loop.calls.end());
  return loop;
}

std::vector<tract::Point> LoopPoints(const std::vector<tract::Point>& points, const Loop& loop) {
  std::vector<tract::Point> chain;
  chain.reserve(loop.calls.size() + 1);
  chain.push_back(points[loop.first]);
  for (std::size_t call : loop.calls) chain.push_back(points[call + 1]);
  return chain;
}

}  // namespace q2::cogo
