#include "cogo/closure_json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cogo/bearing_north.h"

namespace q2::cogo {
namespace {

using nlohmann::json;

constexpr std::size_t kSlipsListed = kSlipsKept;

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

  // The adjustment's members, its stations and calls written one at a time.
  void WriteAdjustment(std::ostream& out, const Adjustment& a, const Loop& loop, int depth) const {
    std::vector<bool> onLoop(tract.calls.size(), false);
    for (std::size_t call : loop.calls) onLoop[call] = true;
    std::vector<tract::JsonMember> members = {
        tract::JsonValue("method", MethodOf(a.method).key),
        tract::JsonValue("name", MethodOf(a.method).name),
        {"stations",
         [&](std::ostream& o, int d) {
           // One object for every station, its values replaced: no object built for each.
           json station = json::object();
           tract::WriteJsonArray(o, a.points.size(), d, [&](std::ostream& e, std::size_t i, int n) {
             const tract::Point& p = a.points[i];
             station["name"] = p.name;
             station["north"] = Length(p.north);
             station["east"] = Length(p.east);
             tract::WriteJson(e, station, n);
           });
         }},
        {"calls", [&](std::ostream& o, int d) {
           json call = json::object();
           tract::WriteJsonArray(o, tract.calls.size(), d,
                                 [&](std::ostream& e, std::size_t i, int n) {
                                   call["number"] = i + 1;
                                   call["from"] = tract.calls[i].from;
                                   call["to"] = tract.calls[i].to;
                                   call["azimuth"] = a.azimuths[i];
                                   call["bearing"] = Bearing(a.azimuths[i]);
                                   call["distance"] = Length(a.distances[i]);
                                   call["onLoop"] = static_cast<bool>(onLoop[i]);
                                   tract::WriteJson(e, call, n);
                                 });
         }}};
    if (a.method == Method::kLeastSquares)
      members.push_back(tract::JsonValue("unitWeightError", a.unitWeightError));
    tract::WriteJsonObject(out, std::move(members), depth);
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

std::vector<tract::JsonMember> ClosureMembers(const tract::Tract& tract,
                                              const ClosureReport& report,
                                              const ReportNotation& notation) {
  Writer w{tract, notation};
  std::vector<tract::JsonMember> members;
  auto add = [&](std::string key, json value) {
    members.push_back(tract::JsonValue(std::move(key), std::move(value)));
  };
  add("file", tract.file);
  add("title", tract.title);
  add("lengthUnit", notation.unit ? notation.unit->key : "ft");
  add("declination", tract.declination ? json{{"east", tract.declination->east},
                                              {"source", tract.declination->source}}
                                       : json(nullptr));
  members.push_back({"loop", [&tract, &report](std::ostream& out, int depth) {
                       const Loop& loop = report.loop;
                       tract::JsonWrite calls = [&loop](std::ostream& o, int d) {
                         tract::WriteJsonArray(o, loop.calls.size(), d,
                                               [&](std::ostream& e, std::size_t i, int n) {
                                                 tract::WriteJson(e, loop.calls[i] + 1, n);
                                               });
                       };
                       tract::WriteJsonObject(
                           out,
                           {tract::JsonValue("from", StationName(tract, loop.first)),
                            tract::JsonValue("to", StationName(tract, loop.last)),
                            {"calls", calls}},
                           depth);
                     }});
  add("north", NorthKey(tract));
  add("misclosure", w.MisclosureOf(report.misclosure));
  add("measured", report.measured);
  json computed = json::array();
  for (const ClosureReport::ComputedCall& c : report.computed)
    computed.push_back({{"number", c.call + 1},
                        {"azimuth", c.azimuth},
                        {"bearing", w.Bearing(c.azimuth)},
                        {"distance", w.Length(c.distance)}});
  add("computedCalls", computed);
  add("accept", report.acceptRatio > 0 ? json{{"ratio", report.acceptRatio},
                                              {"precision", PrecisionText(report.acceptRatio)},
                                              {"accepted", report.accepted}}
                                       : json(nullptr));
  if (report.adjustment)
    members.push_back({"adjustment", [w, &report](std::ostream& out, int depth) {
                         w.WriteAdjustment(out, *report.adjustment, report.loop, depth);
                       }});
  else
    add("adjustment", nullptr);
  if (!report.adjustment) add("adjustmentError", report.adjustmentError);
  add("area", {{"described", w.AreaOf(report.describedArea)},
               {"adjusted", report.adjustedArea ? w.AreaOf(*report.adjustedArea) : json(nullptr)}});
  add("blunders",
      report.blunders ? w.BlundersOf(*report.blunders, report.goodRatio) : json(nullptr));
  return members;
}

std::string ClosureJson(const tract::Tract& tract, const ClosureReport& report,
                        const ReportNotation& notation) {
  std::ostringstream out;
  tract::WriteJsonObject(out, ClosureMembers(tract, report, notation), 0);
  out << "\n";
  return out.str();
}

std::string CompactClosureJson(const tract::Tract& tract, const ClosureReport& report,
                               const ReportNotation& notation) {
  std::ostringstream out;
  tract::WriteJsonObject(out, ClosureMembers(tract, report, notation), tract::kCompact);
  return out.str();
}

}  // namespace q2::cogo
