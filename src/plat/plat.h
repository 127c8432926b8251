// What the files of the plat share: the options a plat is laid out with and what the closure
// report says of the tract. The layout's entry point is plat/plat_layout.h.
#pragma once
#include <optional>
#include <string>

#include "plat/paper.h"
#include "tract/notation.h"

namespace q2::plat {

struct PlatOptions {
  const Paper* paper = &Papers()[0];           // letter
  std::optional<bool> landscape;               // empty: the orientation that gives the larger scale
  std::optional<PlatScale> scale;              // empty: the largest engineering scale that fits
  std::optional<tract::AngleNotation> angles;  // empty: the bearings as the tract writes them
  const tract::LengthUnit* units = nullptr;    // nullptr: the distances as the tract writes them
  bool corners = false;  // a corner table: each corner's coordinates from the beginning corner
};

// What the closure report says of the tract, stated in the title block when known.
struct PlatSummary {
  std::optional<std::string> precision;  // the closure's precision as the reports state it
                                         // ("1:26,600", "exact")
  std::optional<double> areaSquareFeet;  // >= 0
};

}  // namespace q2::plat
