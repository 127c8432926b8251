#include "cogo/closure_json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "cogo/bearing_north.h"

namespace q2::cogo {
namespace {

using nlohmann::json;

constexpr std::size_t kSlipsListed = 20;

struct Writer {
  const tract::Tract& tract;
  const ReportNotation& notation;

  double Length(double feet) const { return feet / (notation.unit ? notation.unit->feet : 1.0); }
  std::string Bearing(double azimuth) const { return tract::BearingText(azimuth, notation.angles); }

  json Ratio(double ratio) const { return std::isinf(ratio) ? json(nullptr) : json(ratio); }

  json MisclosureOf(const Misclosure& m) const {
    return {{"north", Length(m.north)},      {"east", Length(m.east)},
            {"length", Length(m.length)},    {"azimuth", m.azimuth},
            {"bearing", Bearing(m.azimuth)}, {"perimeter", Length(m.perimeter)},
            {"ratio", Ratio(m.ratio)},       {"precision", PrecisionText(m.ratio)},
            {"percent", m.percent}};
  }

  json AreaOf(const LoopArea& area) const {
    json figures = json::object();
    for (const tract::AreaUnit& unit : tract::AreaUnits())
      figures[unit.key] = area.total / unit.squareFeet;
    figures["segments"] = area.segments;
    return figures;
  }

  json AdjustmentOf(const Adjustment& a, const Loop& loop) const {
    json stations = json::array();
    for (const tract::Point& p : a.points)
      stations.push_back({{"name", p.name}, {"north", Length(p.north)}, {"east", Length(p.east)}});
    std::vector<bool> onLoop(tract.calls.size(), false);
    for (std::size_t call : loop.calls) onLoop[call] = true;
    json calls = json::array();
    for (std::size_t i = 0; i < tract.calls.size(); ++i)
      calls.push_back({{"number", i + 1},
                       {"from", tract.calls[i].from},
                       {"to", tract.calls[i].to},
                       {"azimuth", a.azimuths[i]},
                       {"bearing", Bearing(a.azimuths[i])},
                       {"distance", Length(a.distances[i])},
                       {"onLoop", onLoop[i]}});
    json out = {{"method", MethodOf(a.method).key},
                {"name", MethodOf(a.method).name},
                {"stations", stations},
                {"calls", calls}};
    if (a.method == Method::kLeastSquares) out["unitWeightError"] = a.unitWeightError;
    return out;
  }

  json BlundersOf(const BlunderSearch& search, double threshold) const {
    json slips = json::array();
    for (std::size_t i = 0; i < search.slips.size() && i < kSlipsListed; ++i) {
      const Slip& s = search.slips[i];
      slips.push_back({{"call", s.call + 1},
                       {"kind", SlipRowOf(s.kind).key},
                       {"description", SlipRowOf(s.kind).description},
                       {"azimuth", s.azimuth},
                       {"bearing", Bearing(s.azimuth)},
                       {"distance", Length(s.distance)},
                       {"ratio", Ratio(s.misclosure.ratio)},
                       {"precision", PrecisionText(s.misclosure.ratio)},
                       {"explains", Explains(s)}});
    }
    const MissingCall& m = search.missing;
    bool explained = std::any_of(search.slips.begin(), search.slips.end(),
                                 [](const Slip& s) { return Explains(s); });
    return {{"threshold", threshold},
            {"tried", search.tried},
            {"measurementError", search.measurementError},
            {"expectedError", Length(search.expectedError)},
            {"statistic", std::isfinite(search.statistic) ? json(search.statistic) : json(nullptr)},
            {"statisticLimit", kRandomErrorLimit},
            {"explained", explained},
            {"slips", slips},
            {"missingCall",
             {{"from", m.from},
              {"to", m.to},
              {"azimuth", m.azimuth},
              {"bearing", Bearing(m.azimuth)},
              {"distance", Length(m.distance)}}}};
  }
};

const char* NorthKey(const tract::Tract& tract) {
  switch (NorthOf(tract)) {
    case North::kTrue:
      return "true";
    case North::kGrid:
      return "grid";
    case North::kAsWritten:
      break;
  }
  return "as-written";
}

std::string StationName(const tract::Tract& tract, std::size_t point) {
  return point == 0 ? tract.beginning : tract.calls[point - 1].to;
}

}  // namespace

std::string ClosureJson(const tract::Tract& tract, const ClosureReport& report,
                        const ReportNotation& notation) {
  Writer w{tract, notation};
  json loopCalls = json::array();
  for (std::size_t call : report.loop.calls) loopCalls.push_back(call + 1);
  json out;
  out["file"] = tract.file;
  out["title"] = tract.title;
  out["lengthUnit"] = notation.unit ? notation.unit->key : "ft";
  out["declination"] = tract.declination ? json{{"east", tract.declination->east},
                                                {"source", tract.declination->source}}
                                         : json(nullptr);
  out["loop"] = {{"from", StationName(tract, report.loop.first)},
                 {"to", StationName(tract, report.loop.last)},
                 {"calls", loopCalls}};
  out["north"] = NorthKey(tract);
  out["misclosure"] = w.MisclosureOf(report.misclosure);
  out["measured"] = report.measured;
  json computed = json::array();
  for (const ClosureReport::ComputedCall& c : report.computed)
    computed.push_back({{"number", c.call + 1},
                        {"azimuth", c.azimuth},
                        {"bearing", w.Bearing(c.azimuth)},
                        {"distance", w.Length(c.distance)}});
  out["computedCalls"] = computed;
  out["accept"] = report.acceptRatio > 0 ? json{{"ratio", report.acceptRatio},
                                                {"precision", PrecisionText(report.acceptRatio)},
                                                {"accepted", report.accepted}}
                                         : json(nullptr);
  out["adjustment"] =
      report.adjustment ? w.AdjustmentOf(*report.adjustment, report.loop) : json(nullptr);
  if (!report.adjustment) out["adjustmentError"] = report.adjustmentError;
  out["area"] = {
      {"described", w.AreaOf(report.describedArea)},
      {"adjusted", report.adjustedArea ? w.AreaOf(*report.adjustedArea) : json(nullptr)}};
  out["blunders"] =
      report.blunders ? w.BlundersOf(*report.blunders, report.goodRatio) : json(nullptr);
  // Text that is not UTF-8 (a title in another code page) is replaced, never a failure.
  return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace q2::cogo
