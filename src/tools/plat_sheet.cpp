#include "tools/plat_sheet.h"

#include <optional>

#include "cogo/closure_report.h"
#include "cogo/closure_text.h"

namespace q2::tools {
namespace {

// The precision and area of the closure report, when the tract has a loop to close (a center
// line has none).
plat::PlatSummary Summary(const tract::Tract& tract) {
  if (tract.centerLine) return {};
  std::string error;
  std::optional<cogo::ClosureReport> report = cogo::CloseTract(tract, {}, error);
  if (!report) return {};
  return {cogo::PrecisionText(report->misclosure.ratio), report->describedArea.total};
}

}  // namespace

std::string SheetSource(const std::string& source) {
  if (source == "--declination") return "given for this plat";
  if (source == "Declination: line") return "stated by the description";
  // "IGRF-13 at ... on ..., place and date from --at and --date; extrapolated ...": the model,
  // place and date, and how far past its span, without where the place and date came from.
  std::size_t origin = source.find(", place");
  if (origin == std::string::npos) return source;
  std::size_t beyond = source.find("; extrapolated", origin);
  return source.substr(0, origin) + (beyond == std::string::npos ? "" : source.substr(beyond));
}

SheetTracts ForSheet(std::span<const tract::Tract> tracts) {
  SheetTracts sheet;
  for (const tract::Tract& tract : tracts) {
    sheet.summaries.push_back(Summary(tract));
    sheet.tracts.push_back(tract);
    if (tract.declination)
      sheet.tracts.back().declination->source = SheetSource(tract.declination->source);
  }
  return sheet;
}

}  // namespace q2::tools
