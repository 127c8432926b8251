#include "tools/closure_listing.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "cogo/closure_json.h"
#include "deed/description_echo.h"
#include "tools/declination_source.h"
#include "tract/notation.h"

namespace q2::tools {
namespace {

using nlohmann::json;

constexpr double kSquareFeetPerAcre = 43560;
constexpr double kSquareFeetPerHectare = 10000 * tract::kFeetPerMetre * tract::kFeetPerMetre;

const tract::LengthUnit& UnitOf(const cogo::ReportNotation& notation) {
  return notation.unit ? *notation.unit : *tract::LengthUnitNamed("ft");
}

std::string TieLines(const tract::Tract& tract, const cogo::ReportNotation& notation) {
  std::string out;
  for (const tract::Tie& tie : tract.ties) {
    out += "Tie" + (tie.mark.empty() ? std::string() : " from " + tie.mark) + ":";
    for (const tract::Call& call : tie.calls)
      out += " " + tract::BearingText(call.azimuth, notation.angles) + " " +
             tract::LengthText(call.distance, UnitOf(notation), 2) + " to " + call.to + ";";
    out += " not part of the closure\n";
  }
  return out;
}

// The area of each tract as described, in square feet: its closure's, or for one without calls
// the area its description states; nullopt where neither is known.
std::vector<std::optional<double>> DescribedAreas(
    const deed::TractReading& reading,
    const std::vector<std::optional<cogo::ClosureReport>>& reports) {
  std::vector<std::optional<double>> areas;
  for (std::size_t i = 0; i < reports.size(); ++i)
    areas.push_back(reports[i] ? std::optional<double>(reports[i]->describedArea.total)
                               : reading.tracts[i].statedArea);
  return areas;
}

// "  LABEL  43560.00 sq ft", the label padded and the number right-aligned, so that the lines of
// a net area stand in columns; "not known" for an area not known.
std::string AreaLine(const std::string& label, std::optional<double> squareFeet) {
  std::string number = squareFeet ? tract::FixedText(*squareFeet, 2) : "not known";
  std::string line = "  " + label;
  line += std::string(label.size() < 18 ? 18 - label.size() : 1, ' ');
  line += std::string(number.size() < 11 ? 11 - number.size() : 0, ' ') + number;
  return squareFeet ? line + " sq ft" : line;
}

std::string AcresAndHectares(double squareFeet) {
  return tract::FixedText(squareFeet / kSquareFeetPerAcre, 4) + " acres   " +
         tract::FixedText(squareFeet / kSquareFeetPerHectare, 4) + " ha";
}

// The number of tract k in its file, for the lines of a net area.
std::size_t NumberOf(const deed::TractReading& reading, std::size_t k) {
  return reading.tracts[k].number > 0 ? reading.tracts[k].number : k + 1;
}

// The net area of tract i: its area less its exceptions', nullopt when any is not known; and
// the sum of the exceptions' known areas.
struct Net {
  std::optional<double> net;
  double excepted = 0;
  std::vector<std::size_t> exceptions;  // indices in the reading
};

// The exceptions of each tract, by their indices in the reading, found in one pass.
std::vector<std::vector<std::size_t>> ExceptionsByTract(const deed::TractReading& reading) {
  std::vector<std::vector<std::size_t>> of(reading.tracts.size());
  for (std::size_t k = 0; k < reading.tracts.size(); ++k) {
    const std::optional<std::size_t>& from = reading.tracts[k].exceptFrom;
    if (from && *from < of.size()) of[*from].push_back(k);
  }
  return of;
}

Net NetArea(const std::vector<std::optional<double>>& areas, std::size_t i,
            const std::vector<std::size_t>& exceptions) {
  Net n;
  n.exceptions = exceptions;
  bool known = areas[i].has_value();
  for (std::size_t k : exceptions) {
    known = known && areas[k].has_value();
    n.excepted += areas[k].value_or(0);
  }
  if (known) n.net = *areas[i] - n.excepted;
  return n;
}

std::string NetAreaLines(const deed::TractReading& reading,
                         const std::vector<std::optional<double>>& areas) {
  std::string out;
  std::vector<std::vector<std::size_t>> exceptionsOf = ExceptionsByTract(reading);
  for (std::size_t i = 0; i < reading.tracts.size(); ++i) {
    Net n = NetArea(areas, i, exceptionsOf[i]);
    if (n.exceptions.empty()) continue;
    out += "\nNet area of tract " + std::to_string(NumberOf(reading, i)) + "\n" +
           AreaLine("as described", areas[i]) + (areas[i] ? "" : " (no calls)") + "\n";
    for (std::size_t k : n.exceptions) {
      const tract::Tract& e = reading.tracts[k];
      out += AreaLine("less exception " + std::to_string(NumberOf(reading, k)), areas[k]);
      if (!e.statedAreaText.empty() && e.calls.empty())
        out += " (stated: " + e.statedAreaText + ")";
      if (!areas[k]) out += " (no calls and no area stated)";
      out += "\n";
    }
    if (n.net)
      out += AreaLine("net", n.net) + "   " + AcresAndHectares(*n.net) + "\n";
    else
      out += AreaLine("net", std::nullopt) + " (" + tract::FixedText(n.excepted, 2) +
             " sq ft are excepted: " + tract::FixedText(n.excepted / kSquareFeetPerAcre, 4) +
             " acres)\n";
  }
  return out;
}

bool Headed(const deed::TractReading& reading) {
  return reading.tracts.size() > 1 || !reading.tracts.front().name.empty();
}

json TiesJson(const tract::Tract& tract, const cogo::ReportNotation& notation) {
  json ties = json::array();
  for (const tract::Tie& tie : tract.ties) {
    json calls = json::array();
    for (const tract::Call& call : tie.calls)
      calls.push_back({{"azimuth", call.azimuth},
                       {"bearing", tract::BearingText(call.azimuth, notation.angles)},
                       {"distance", call.distance / UnitOf(notation).feet}});
    ties.push_back({{"mark", tie.mark}, {"calls", calls}});
  }
  return ties;
}

json NetAreasJson(const deed::TractReading& reading,
                  const std::vector<std::optional<double>>& areas) {
  auto area = [](std::optional<double> a) { return a ? json(*a) : json(nullptr); };
  json all = json::array();
  std::vector<std::vector<std::size_t>> exceptionsOf = ExceptionsByTract(reading);
  for (std::size_t i = 0; i < reading.tracts.size(); ++i) {
    Net n = NetArea(areas, i, exceptionsOf[i]);
    if (n.exceptions.empty()) continue;
    json exceptions = json::array();
    for (std::size_t k : n.exceptions)
      exceptions.push_back({{"tract", k + 1},
                            {"area", area(areas[k])},
                            {"stated", reading.tracts[k].calls.empty() && areas[k].has_value()}});
    all.push_back({{"tract", i + 1},
                   {"described", area(areas[i])},
                   {"exceptions", exceptions},
                   {"excepted", n.excepted},
                   {"net", area(n.net)}});
  }
  return all;
}

// One tract of the reports: its name, what it is taken out of, its closure (null for a tract
// by reference only), references and ties.
void WriteTractEntry(std::ostream& out, const tract::Tract& t,
                     const std::optional<cogo::ClosureReport>& report,
                     const cogo::ReportNotation& notation, int depth) {
  tract::JsonWrite closure = [&](std::ostream& o, int d) {
    if (report)
      tract::WriteJsonObject(o, cogo::ClosureMembers(t, *report, notation), d);
    else
      tract::WriteJson(o, nullptr, d);
  };
  tract::WriteJsonObject(
      out,
      {tract::JsonValue("name", t.name),
       tract::JsonValue("number", t.number > 0 ? json(t.number) : json(nullptr)),
       tract::JsonValue("except_from",
                        tract::ExceptedFrom(t) > 0 ? json(tract::ExceptedFrom(t)) : json(nullptr)),
       {"closure", closure},
       tract::JsonValue("references", t.references),
       tract::JsonValue("center_line", t.centerLine),
       tract::JsonValue("front_and_depth", t.frontAndDepth
                                               ? tract::FrontAndDepthJson(*t.frontAndDepth)
                                               : json(nullptr)),
       tract::JsonValue("ties", TiesJson(t, notation))},
      depth);
}

}  // namespace

void WriteClosuresText(std::ostream& out, const deed::TractReading& reading,
                       const std::vector<std::optional<cogo::ClosureReport>>& reports,
                       const cogo::ReportNotation& notation) {
  for (std::size_t i = 0; i < reading.tracts.size(); ++i) {
    const tract::Tract& t = reading.tracts[i];
    if (i > 0) out << "\n";
    if (Headed(reading)) out << deed::TractHeading(reading, i) << "\n";
    if (reports[i])
      out << cogo::ClosureText(t, *reports[i], notation, DeclinationLine(t));
    else if (t.centerLine)
      out << "No loop to close: the " << t.calls.size()
          << " calls are a center line, not a boundary\n";
    else if (t.frontAndDepth)
      out << "No calls to close: the tract is given by its front and depth only\n"
          << "Front and depth: " << tract::FrontAndDepthText(*t.frontAndDepth) << "\n";
    else if (t.statedArea)
      out << "No calls to close: the description states the area only, " << t.statedAreaText << " ("
          << tract::FixedText(*t.statedArea, 2) << " sq ft)\n";
    else
      out << "No calls to close: " << t.file << (t.title.empty() ? "" : ": " + t.title)
          << " is described by reference only\n";
    for (const std::string& reference : t.references) out << "Reference: " << reference << "\n";
    out << TieLines(t, notation);
  }
  out << NetAreaLines(reading, DescribedAreas(reading, reports));
}

void WriteClosuresJson(std::ostream& out, const deed::TractReading& reading,
                       const std::vector<std::optional<cogo::ClosureReport>>& reports,
                       const cogo::ReportNotation& notation) {
  std::vector<tract::JsonMember> members;
  if (reports.front())
    members = cogo::ClosureMembers(reading.tracts.front(), *reports.front(), notation);
  json warnings = json::array();
  for (const deed::Warning& w : reading.warnings)
    warnings.push_back({{"line", w.line}, {"column", w.column}, {"message", w.message}});
  members.push_back(tract::JsonValue("warnings", std::move(warnings)));
  members.push_back({"tracts", [&](std::ostream& o, int depth) {
                       tract::WriteJsonArray(o, reading.tracts.size(), depth,
                                             [&](std::ostream& e, std::size_t i, int n) {
                                               WriteTractEntry(e, reading.tracts[i], reports[i],
                                                               notation, n);
                                             });
                     }});
  members.push_back(
      tract::JsonValue("net_areas", NetAreasJson(reading, DescribedAreas(reading, reports))));
  tract::WriteJsonObject(out, std::move(members), 0);
  out << "\n";
}

}  // namespace q2::tools
