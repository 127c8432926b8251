// The plat of the deed desk: the sheet `quorbel2 plat` lays out for a tract, drawn as SVG by
// the same renderer, with where each call lies on the sheet so that the page can point at it.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cogo/closure_report.h"
#include "plat/plat_layout.h"
#include "serve/desk_options.h"
#include "serve/renderer_pool.h"

namespace q2::serve {

// Sets the paper, orientation and scale of `plat` from `options` (empty ones keep the plat
// tool's defaults). False with a one-line reason in `error` for one the tool would refuse.
bool ReadPlatOptions(const DeskOptions& options, plat::PlatOptions& plat, std::string& error);

// The plat of `tract` as JSON: {"svg": the SVG document (points, as the tool writes it),
// "width", "height" (points), "scale" ("1 in = 100 ft"), "landscape", "calls": [{"number",
// "from": [x, y], "to": [x, y], "arc": null | {"centre": [x, y], "radius", "start", "end",
// "clockwise"}}] in points of the sheet}, or {"error": why it cannot be drawn}. The title
// block takes the precision and area of `report` as the plat tool's does.
nlohmann::json PlatView(const tract::Tract& tract, const plat::PlatOptions& options,
                        const std::optional<cogo::ClosureReport>& report, RendererPool& renderers);

}  // namespace q2::serve
