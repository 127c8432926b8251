// What every plat has around its drawing: the border, the north arrow (with a magnetic
// arrow when the declination is known), the graphic scale bar and the title block, each in
// its own region of the sheet (points).
#pragma once
#include "plat/plat.h"
#include "plat/traverse_marks.h"
#include "tract/tract.h"

namespace q2::plat {

// A border around `region`.
void SetBorder(Sheet& sheet, const SheetBounds& region, double width);

// The true north arrow, and when `declination` is given (degrees east) a magnetic arrow
// turned by it with its value, centred in `region`.
void SetNorthArrow(Sheet& sheet, const SheetBounds& region,
                   const std::optional<double>& declination);

// A bar of four or five alternately filled parts, a round length in `options.units` (feet
// when none) long and no wider than `region` allows, numbered at every part, with the
// scale's text above it.
void SetScaleBar(Sheet& sheet, const SheetBounds& region, const PlatScale& scale,
                 const PlatOptions& options, TextMeasure& measure);

// The title, the file, the date and place, the scale, the closure precision and the area
// (when `summary` knows them), and the north the bearings are drawn to. A line too wide for
// the block is set smaller, and cut short with "…" if that is not enough.
void SetTitleBlock(Sheet& sheet, const SheetBounds& region, const tract::Tract& tract,
                   const PlatScale& scale, const PlatSummary& summary, const PlatOptions& options,
                   TextMeasure& measure);

}  // namespace q2::plat
