// Where the texts of the traverse go: station names beside their corners, each call's
// bearing and distance along its line on either side, and, where they do not fit, a line
// number ("L3") for the line table; every curve gets a curve number ("C1") beside its arc.
// No text touches another text, a line or a mark (a text set off from its spot has a leader
// back to it); a name or number with no room anywhere is left off and counted.
#pragma once
#include <vector>

#include "plat/label_placer.h"
#include "plat/plat.h"
#include "plat/traverse_marks.h"
#include "tract/tract.h"

namespace q2::plat {

inline constexpr TextStyle kLineLabelStyle{7, false};
inline constexpr TextStyle kStationStyle{7.5, true};
inline constexpr TextStyle kTagStyle{7, true};
inline constexpr double kStationMarkRadius = 1.5;  // points

struct PlacedLabels : PlacedTexts {
  std::vector<const tract::Call*> numbered;  // calls numbered L1, L2, ... in this order
  std::vector<const tract::Call*> curves;    // curved calls numbered C1, C2, ... in this order
};

// Labels for `marks` of `tract`, each wholly within `area` (points of the sheet).
PlacedLabels PlaceLabels(const tract::Tract& tract, const TraverseMarks& marks,
                         const PlatOptions& options, TextMeasure& measure, const SheetBounds& area);

}  // namespace q2::plat
