#include "serve/plat_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "plat/label_space.h"
#include "serve/sheet_svg.h"

namespace q2::serve {
namespace {

using nlohmann::json;

json SpotJson(const plat::Spot& spot) {
  return json::array({spot.x, spot.y});
}

json CallMarksJson(const plat::Plat& plat) {
  json calls = json::array();
  for (const plat::CallMark& mark : plat.calls) {
    json arc = nullptr;
    if (mark.arc)
      arc = {{"centre", SpotJson(mark.arc->centre)},
             {"radius", mark.arc->radius},
             {"start", mark.arc->start},
             {"end", mark.arc->end},
             {"clockwise", mark.arc->clockwise}};
    calls.push_back({{"tract", mark.tract},
                     {"number", mark.call + 1},
                     {"tie", mark.tie},
                     {"from", SpotJson(mark.from)},
                     {"to", SpotJson(mark.to)},
                     {"arc", arc}});
  }
  return calls;
}

// The spot halfway along `arc`.
plat::Spot ArcMiddle(const plat::Arc& arc) {
  double sweep = arc.clockwise ? arc.end - arc.start : arc.start - arc.end;
  while (sweep < 0) sweep += 2 * std::numbers::pi;
  double middle = arc.start + (arc.clockwise ? sweep : -sweep) / 2;
  return {arc.centre.x + arc.radius * std::cos(middle),
          arc.centre.y + arc.radius * std::sin(middle)};
}

// The part of the first sheet the drawing takes: the ends of every call and tie (a curve's
// middle too) and the box of every text of the drawing, witnesses and notes among them, as
// [left, top, width, height] in points; null when nothing is drawn.
json FigureJson(const plat::Plat& plat) {
  constexpr double kFar = std::numeric_limits<double>::infinity();
  double left = kFar, top = kFar, right = -kFar, bottom = -kFar;
  auto add = [&](const plat::Spot& spot) {
    left = std::min(left, spot.x);
    right = std::max(right, spot.x);
    top = std::min(top, spot.y);
    bottom = std::max(bottom, spot.y);
  };
  for (const plat::CallMark& mark : plat.calls) {
    add(mark.from);
    add(mark.to);
    if (mark.arc) add(ArcMiddle(*mark.arc));
  }
  for (const plat::Box& box : plat.labels)
    for (const plat::Spot& corner : plat::Corners(box)) add(corner);
  if (!(left <= right && top <= bottom)) return nullptr;
  return json::array({left, top, right - left, bottom - top});
}

}  // namespace

bool ReadPlatOptions(const DeskOptions& options, plat::PlatOptions& plat, std::string& error) {
  if (!options.paper.empty() && !(plat.paper = plat::PaperNamed(options.paper))) {
    error = "paper must be letter, legal, tabloid, a4 or a3, not " + options.paper;
    return false;
  }
  if (options.orientation == "portrait" || options.orientation == "landscape")
    plat.landscape = options.orientation == "landscape";
  else if (!options.orientation.empty() && options.orientation != "either") {
    error = "orientation must be portrait, landscape or either, not " + options.orientation;
    return false;
  }
  if (!options.scale.empty() && options.scale != "fit" &&
      !(plat.scale = plat::PlatScaleNamed(options.scale))) {
    error = "scale must be like 1in=100ft, 1:1200 or fit, not " + options.scale;
    return false;
  }
  return true;
}

json PlatView(const tools::SheetTracts& sheet, const plat::PlatOptions& options,
              RendererPool& renderers) {
  std::string error;
  RendererPool::Lease renderer = renderers.Take(error);
  if (!renderer.get()) return {{"error", error}};
  plat::Plat plat;
  if (plat::LayOutPlat(sheet.tracts, options, sheet.summaries, *renderer.get(), plat, error) !=
      plat::PlatOutcome::kLaidOut)
    return {{"error", error}};
  std::size_t sheets = 1 + plat.further.size();
  double sheetHeight = plat.sheet.height;
  plat::Sheet all = plat::AllSheets(plat);
  return {{"svg", SheetSvg(all, *renderer.get())},
          {"width", all.width},
          {"height", all.height},
          {"sheets", sheets},
          {"sheetHeight", sheetHeight},
          {"details", plat.details},
          {"continued", plat.continuedSheets},
          {"scale", plat.scale.text},
          {"landscape", plat.landscape},
          {"calls", CallMarksJson(plat)},
          {"figure", FigureJson(plat)}};
}

}  // namespace q2::serve
