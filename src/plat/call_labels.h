// Where the texts of the traverse go: station names beside their corners, each call's
// bearing and distance along its line on either side, and, where they do not fit, a line
// number ("L3") for the line table; every curve gets a curve number ("C1") beside its arc.
// No label touches another label or a line of the traverse, wherever any room is left;
// where none is, a label goes where it touches the fewest.
#pragma once
#include <vector>

#include "plat/label_space.h"
#include "plat/plat.h"
#include "plat/traverse_marks.h"
#include "tract/tract.h"

namespace q2::plat {

inline constexpr TextStyle kLineLabelStyle{7, false};
inline constexpr TextStyle kStationStyle{7.5, true};
inline constexpr TextStyle kTagStyle{7, true};
inline constexpr double kStationMarkRadius = 1.5;  // points

struct PlacedLabels {
  std::vector<Text> texts;
  std::vector<Box> boxes;             // the box of each text, for checks
  std::vector<std::size_t> numbered;  // calls numbered L1, L2, ... in this order
  std::vector<std::size_t> curves;    // curved calls numbered C1, C2, ... in this order
};

// Labels for `marks` of `tract`, each wholly within `area` (points of the sheet).
PlacedLabels PlaceLabels(const tract::Tract& tract, const TraverseMarks& marks,
                         const PlatOptions& options, TextMeasure& measure, const SheetBounds& area);

// The box a text of `metrics` fills when centred at `centre` and turned by `angle`.
Box TextBox(const TextMetrics& metrics, Spot centre, double angle);

}  // namespace q2::plat
