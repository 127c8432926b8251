#include "cogo/bearing_north.h"

#include <cctype>

namespace q2::cogo {
namespace {

// True when `text` holds `word` (lower case) in any case, not inside a longer word.
bool HasWord(std::string_view text, std::string_view word) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
    bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(lower[at - 1]));
    std::size_t end = at + word.size();
    bool after = end == lower.size() || !std::isalnum(static_cast<unsigned char>(lower[end]));
    if (before && after) return true;
  }
  return false;
}

}  // namespace

bool SaysGrid(std::string_view basis) {
  for (std::string_view word : {"grid", "state plane", "utm", "spcs", "coordinate system"})
    if (HasWord(basis, word)) return true;
  return false;
}

North NorthOf(const tract::Tract& tract, std::optional<bool> grid) {
  if (tract.declination) return North::kTrue;
  return grid.value_or(SaysGrid(tract.basis)) ? North::kGrid : North::kAsWritten;
}

std::string NorthLine(const tract::Tract& tract, std::optional<bool> grid) {
  switch (NorthOf(tract, grid)) {
    case North::kTrue:
      return "North: true; the calls are magnetic as written, turned by the declination, and "
             "every bearing worked out here is true";
    case North::kGrid:
      return std::string("North: grid (") +
             (grid ? "--bearings grid" : "the Basis of bearings: line") +
             "); every bearing here is a grid bearing";
    case North::kAsWritten:
      break;
  }
  return "North: as the calls are written, taken as true (no declination)";
}

}  // namespace q2::cogo
