// The line table (the bearing and distance of each numbered line) and the curve table
// (radius, arc, delta, chord bearing and chord of each curve), set in blocks of columns at
// the right of the drawing, top-aligned, a block continuing in the next one to its left
// when it is longer than the room.
#pragma once
#include "plat/call_labels.h"
#include "plat/plat_layout.h"

namespace q2::plat {

// Sets the tables of `placed` with their right edge at `right` and their top at `top`, no
// block taller than `height` points, appending their texts and strokes to `sheet` unless it
// is nullptr. Returns the width they take in points (0 when there is no row), or infinity
// when `height` has no room for one row.
double SetTables(const tract::Tract& tract, const PlacedLabels& placed, const PlatOptions& options,
                 TextMeasure& measure, double right, double top, double height, Sheet* sheet);

}  // namespace q2::plat
