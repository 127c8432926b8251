// The traverse as marks on a sheet: each call's line or arc and each named station, placed
// by a frame that maps ground feet to points of paper with north up.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "plat/sheet.h"
#include "tract/tract.h"

namespace q2::plat {

// Ground to paper: the ground point `north`, `east` feet from the beginning corner lies at
// x = originX + east * pointsPerFoot, y = originY - north * pointsPerFoot.
struct GroundFrame {
  double pointsPerFoot = 1;
  double originX = 0;
  double originY = 0;
};

Spot OnSheet(const GroundFrame& frame, const tract::Point& point);

struct CallMark {
  std::size_t call = 0;  // index of the call in the tract
  Spot from;
  Spot to;
  std::optional<Arc> arc;  // the curve a curved call follows
};

struct StationMark {
  std::string name;
  Spot spot;
};

struct TraverseMarks {
  std::vector<CallMark> calls;        // calls of length > 0, in the tract's order
  std::vector<StationMark> stations;  // named points, one mark for each place, its names
                                      // joined ("1, 6") when several fall on it
};

// The marks of `tract`, whose coordinates are `points` (tract::Reduce). A curve's arc runs
// through both ends of its chord with the curve's radius (made no less than half the chord,
// should the two disagree), bulging to the left of a curve to the right.
TraverseMarks MarkTraverse(const tract::Tract& tract, const std::vector<tract::Point>& points,
                           const GroundFrame& frame);

// The smallest box (in points of `marks`' sheet) holding every station and every arc.
struct SheetBounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
SheetBounds BoundsOf(const TraverseMarks& marks);

}  // namespace q2::plat
