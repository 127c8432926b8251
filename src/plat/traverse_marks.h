// The traverses as marks on a sheet: each call's line or arc, each tie's calls, each named
// station with the monument its call names, each witness, and each tract's outline, its
// beginning corner and, when it does not close, its misclosure; placed by a frame that maps
// ground feet to points of paper with north up.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plat/monuments.h"
#include "plat/plat_figure.h"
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
  const tract::Call* written = nullptr;  // the call drawn
  std::size_t tract = 0;                 // index of its tract among those given
  std::size_t call = 0;                  // index of the call among its tract's calls (or its tie's)
  Spot from;
  Spot to;
  std::optional<Arc> arc;  // the curve a curved call follows
  bool tie = false;        // a call of a tie: it places the beginning, it is no side
};

struct StationMark {
  std::string name;
  Spot spot;
  Monument monument = Monument::kNone;
};

// A witness is drawn where it stands, or kNearestWitness points from its corner along its
// bearing when it stands nearer on paper.
struct WitnessMark {
  const tract::Witness* witness = nullptr;
  Spot corner;
  Spot spot;
};
inline constexpr double kNearestWitness = 9;  // points

// Where a tract does not close: from the end of its last call to its beginning corner.
struct GapMark {
  Spot from;
  Spot to;
  double feet = 0;
  double azimuth = 0;  // degrees, true, from the end to the beginning
};

struct TractMark {
  const tract::Tract* tract = nullptr;
  std::size_t index = 0;      // among the tracts given
  std::vector<Spot> outline;  // its sides in order from the beginning corner, arcs as spots
  Spot beginning;
  std::optional<GapMark> gap;  // none for a tract that closes, and for a center line
};

struct TraverseMarks {
  std::vector<CallMark> calls;        // sides and ties of length > 0, tract by tract in order
  std::vector<StationMark> stations;  // named points, one mark for each place, its names
                                      // joined ("1, 6") when several fall on it
  std::vector<WitnessMark> witnesses;
  std::vector<TractMark> tracts;
};

// A gap of fewer feet than this is a tract that closes.
inline constexpr double kClosingGap = 0.005;

// The marks of `groups`. A curve's arc runs through both ends of its chord with the curve's
// radius (made no less than half the chord, should the two disagree), bulging to the left
// of a curve to the right.
TraverseMarks MarkTraverse(std::span<const FigureGroup> groups, const GroundFrame& frame);

// The smallest box (in points of `marks`' sheet) holding every station, witness and arc.
struct SheetBounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
SheetBounds BoundsOf(const TraverseMarks& marks);

}  // namespace q2::plat
