// The closure report of any deed description or survey file (the bytes after the first),
// with the method, a pair of stations and a threshold chosen by the first byte: it never
// fails, its JSON always parses, and an adjustment always brings the loop's last station
// onto its first.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "cogo/closure_json.h"
#include "cogo/closure_report.h"
#include "cogo/closure_text.h"
#include "deed/load_tract.h"
#include "fuzz_support.h"

namespace {

using q2::fuzz::Require;

// True when the adjusted loop closes to a part in a million of its extent.
bool Closes(const q2::cogo::ClosureReport& report) {
  const auto& points = report.adjustment->points;
  double extent = 1;
  for (const auto& p : points) extent = std::fmax(extent, std::fabs(p.north) + std::fabs(p.east));
  const auto& first = points[report.loop.first];
  const auto& last = points[report.loop.last];
  double gap = std::hypot(last.north - first.north, last.east - first.east);
  return !std::isfinite(extent) || gap <= 1e-6 * extent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes = q2::fuzz::AsText(data + 1, size - 1);
  q2::deed::TractReading reading = q2::deed::LoadTract(bytes, "FUZZ.TXT");
  if (reading.tracts.empty()) return 0;
  const q2::tract::Tract& tract = reading.tracts.front();
  q2::cogo::CloseOptions options;
  options.method = q2::cogo::Methods()[data[0] % q2::cogo::Methods().size()].method;
  if ((data[0] & 8) && !tract.calls.empty()) {
    options.firstName = tract.calls.front().to;
    options.lastName = tract.calls.back().to;
  }
  options.acceptRatio = (data[0] & 16) ? 5000 : 0;
  std::string error;
  auto report = q2::cogo::CloseTract(tract, options, error);
  if (!report) return 0;
  std::string text = q2::cogo::ClosureText(tract, *report, {});
  Require(!text.empty() && text.back() == '\n', "the report ends its last line");
  Require(nlohmann::json::accept(q2::cogo::ClosureJson(tract, *report, {})), "the JSON parses");
  Require(!report->adjustment || Closes(*report), "an adjusted loop closes");
  return 0;
}
