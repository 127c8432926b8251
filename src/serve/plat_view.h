// The plat of the deed desk: the sheet `quorbel2 plat` lays out for a tract, drawn as SVG by
// the same renderer, with where each call lies on the sheet so that the page can point at it.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "plat/plat_layout.h"
#include "serve/desk_options.h"
#include "serve/renderer_pool.h"
#include "tools/plat_sheet.h"

namespace q2::serve {

// Sets the paper, orientation and scale of `plat` from `options` (empty ones keep the plat
// tool's defaults). False with a one-line reason in `error` for one the tool would refuse.
bool ReadPlatOptions(const DeskOptions& options, plat::PlatOptions& plat, std::string& error);

// The plat of the tracts of `sheet` as JSON: {"svg": the SVG document of the sheets the plat
// tool lays out for the same tracts and options, one below another as the tool sets them in
// one image, its texts as text (sheet_svg.h), "width", "height" (points, of them all),
// "sheets" (how many), "sheetHeight" (points, of one), "continued" (of the sheets after the
// first, how many go on with the tables), "details" (each drawing of a group of tracts on a
// further sheet, as the first sheet's title block names it: "LESS AND EXCEPT at 1 in = 2 ft on
// sheet 2"), "scale" ("1 in = 100 ft"), "landscape", "calls": [{"tract": its index, "number":
// 1-based among its tract's calls or its tie's, "tie": true for a call of a tie, "from": [x, y],
// "to": [x, y], "arc": null | {"centre": [x, y], "radius", "start", "end", "clockwise"}}] in points
// of the sheet, "figure": [left, top, width, height] of the drawing on the first sheet, its
// texts (witnesses, the ends of ties, notes) within, or null}, or {"error": why it cannot be
// drawn}.
nlohmann::json PlatView(const tools::SheetTracts& sheet, const plat::PlatOptions& options,
                        RendererPool& renderers);

}  // namespace q2::serve
