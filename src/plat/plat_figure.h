// The tracts of a plat on the ground: each tract's corners, the calls of its ties and the
// spots of its witnesses in feet, true north up. Tracts whose ties start from one mark (the
// same words) share a frame; tracts that nothing relates are separate groups, which the
// layout sets apart side by side.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "tract/tract.h"

namespace q2::plat {

struct TractFigure {
  const tract::Tract* tract = nullptr;
  std::size_t index = 0;             // of the tract among those given
  std::vector<tract::Point> points;  // tract::Reduce's, moved with the group
  // Per tie: the mark (T1), the points between, and the beginning corner, in order.
  std::vector<std::vector<tract::Point>> ties;
  // Per witness of the tract (in its order): the corner it witnesses and the witness itself;
  // both at the beginning corner when the corner is not a station of the tract.
  std::vector<std::array<tract::Point, 2>> witnesses;
};

// Tracts drawn in one frame.
struct FigureGroup {
  std::vector<TractFigure> tracts;
};

// The groups of `tracts` (those with calls), in the order of their first tracts. Empty when
// no tract has calls.
std::vector<FigureGroup> GroupTracts(std::span<const tract::Tract> tracts);

// Moves every point of `group` by (north, east) feet.
void Move(FigureGroup& group, double north, double east);

}  // namespace q2::plat
