// Which north a tract's bearings are reckoned from, for the reports that must say so.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tract/tract.h"

namespace q2::cogo {

enum class North {
  kAsWritten,  // no declination and no grid basis: the bearings as written, taken as true
  kTrue,       // magnetic bearings as written, turned to true north by the tract's declination
  kGrid,       // grid bearings of a projected system, as the basis of bearings says
};

// True when a "Basis of bearings:" text names grid north: "grid", "state plane", "UTM",
// "SPCS" or "coordinate system" in any case.
bool SaysGrid(std::string_view basis);

// The north of `tract`: kTrue with a declination, else kGrid when `grid` says so (as
// `--bearings grid` or `true` asks) or, when it says nothing, its basis says grid, else
// kAsWritten.
North NorthOf(const tract::Tract& tract, std::optional<bool> grid = std::nullopt);

// The reports' line: "North: true; the calls are magnetic as written, turned by the
// declination, and every bearing worked out here is true", "North: grid (the Basis of
// bearings: line); every bearing here is a grid bearing", or "North: as the calls are
// written, taken as true (no declination)".
std::string NorthLine(const tract::Tract& tract, std::optional<bool> grid = std::nullopt);

}  // namespace q2::cogo
