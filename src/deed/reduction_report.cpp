#include "deed/reduction_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "deed/description_echo.h"
#include "tract/json_stream.h"

namespace q2::deed {
namespace {

// One row of the table: the station, and the call that reaches it (empty for the
// beginning).
struct Row {
  std::string station, north, east, call, from, bearing, trueBearing, distance, remark;
};

std::string Number(double feet, const ReductionStyle& style) {
  return tract::FixedText(feet / style.unit->feet, ReductionDecimals(*style.unit));
}

std::string CurveNote(const tract::Curve& c, const ReductionStyle& style) {
  tract::AngleNotation delta{false, true, 0};
  return std::string("(curve ") + (c.right ? "right" : "left") + ", radius " +
         Number(c.radius, style) + ", arc " + Number(c.arc, style) + ", delta " +
         tract::BearingText(c.delta, delta) + ")";
}

// Row k of the table of `tract` whose points are `points` (tract::Reduce): the beginning for
// 0, else the station call k reaches. The rows are made one at a time, so that a long tract's
// table is never held whole.
Row RowAt(const tract::Tract& tract, const std::vector<tract::Point>& points, std::size_t k,
          const ReductionStyle& style) {
  if (k == 0) return {points[0].name, Number(0, style), Number(0, style), "", "", "", "", "", ""};
  const tract::Call& call = tract.calls[k - 1];
  const tract::Point& p = points[k];
  Row row{p.name,
          Number(p.north, style),
          Number(p.east, style),
          std::to_string(k),
          call.from,
          tract::BearingText(call.azimuth, style.angles),
          "",
          Number(call.distance, style),
          call.remark};
  if (tract.declination)
    row.trueBearing = tract::BearingText(tract::TrueAzimuth(tract, call), style.angles);
  if (call.curve)
    row.remark = CurveNote(*call.curve, style) + (call.remark.empty() ? "" : " " + call.remark);
  return row;
}

// Characters of a UTF-8 text, for the alignment of columns.
std::size_t Width(const std::string& text) {
  std::size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
  std::string pad(width > Width(text) ? width - Width(text) : 0, ' ');
  return right ? pad + text : text + pad;
}

std::string DeclinationLine(const tract::Tract& tract) {
  const tract::Declination& d = *tract.declination;
  tract::AngleNotation dms{false, true, 0};
  std::string angle = tract::BearingText(std::fabs(d.east), dms);
  return "Declination " + angle + (d.east < 0 ? " W" : " E") + " applied (" + d.source + ")\n";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The table of `tract`: the widths of its columns from every row, then each row as it is made
// again.
void WriteTractTable(std::ostream& out, const tract::Tract& tract, const ReductionStyle& style) {
  std::vector<tract::Point> points = tract::Reduce(tract);
  std::string symbol = style.unit->symbol;
  const Row heading{"Station",
                    "North " + symbol,
                    "East " + symbol,
                    "Call",
                    "From",
                    "Bearing",
                    tract.declination ? "True bearing" : "",
                    "Distance " + symbol,
                    "Remark"};
  auto fields = [](const Row& r) {
    return std::array<const std::string*, 9>{&r.station,     &r.north,    &r.east,
                                             &r.call,        &r.from,     &r.bearing,
                                             &r.trueBearing, &r.distance, &r.remark};
  };
  const bool right[] = {false, true, true, true, false, false, false, true, false};
  std::vector<std::size_t> widths(9, 0);
  auto measure = [&](const Row& r) {
    auto f = fields(r);
    for (std::size_t c = 0; c < f.size(); ++c) widths[c] = std::max(widths[c], Width(*f[c]));
  };
  auto write = [&](const Row& r) {
    auto f = fields(r);
    std::string line;
    for (std::size_t c = 0; c < f.size(); ++c) {
      if (widths[c] == 0) continue;
      line += (line.empty() ? "" : "  ") + Padded(*f[c], widths[c], right[c]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  };
  measure(heading);
  for (std::size_t k = 0; k < points.size(); ++k) measure(RowAt(tract, points, k, style));
  out << tract.file << (tract.title.empty() ? "" : ": " + tract.title) << "\n";
  if (tract.declination) out << DeclinationLine(tract);
  if (!style.north.empty()) out << style.north << "\n";
  write(heading);
  for (std::size_t k = 0; k < points.size(); ++k) write(RowAt(tract, points, k, style));
}

void WriteTractCsvRows(std::ostream& out, const tract::Tract& tract, std::size_t number,
                       const ReductionStyle& style) {
  std::vector<tract::Point> points = tract::Reduce(tract);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Row r = RowAt(tract, points, k, style);
    const std::string* f[] = {&r.station, &r.north,       &r.east,     &r.call,  &r.from,
                              &r.bearing, &r.trueBearing, &r.distance, &r.remark};
    std::string line = CsvField(*f[0]);
    for (std::size_t c = 1; c < std::size(f); ++c) line += "," + CsvField(*f[c]);
    out << line << "," << number << "\r\n";
  }
}

using nlohmann::json;

json CallJson(const tract::Tract& tract, const tract::Call& c, const tract::Point& end,
              std::size_t number, const ReductionStyle& style) {
  const double perFoot = 1 / style.unit->feet;
  double trueAzimuth = tract::TrueAzimuth(tract, c);
  json call = {{"number", number},
               {"from", c.from},
               {"to", c.to},
               {"azimuth", c.azimuth},
               {"true_azimuth", trueAzimuth},
               {"bearing", tract::BearingText(c.azimuth, style.angles)},
               {"true_bearing", tract::BearingText(trueAzimuth, style.angles)},
               {"distance", c.distance * perFoot},
               {"north", end.north * perFoot},
               {"east", end.east * perFoot},
               {"written", {{"bearing", c.bearingText}, {"distance", c.distanceText}}},
               {"remark", c.remark},
               {"line", c.line},
               {"column", c.column},
               {"end_line", c.endLine},
               {"end_column", c.endColumn},
               {"computed", c.computed}};
  call["curve"] = c.curve ? json{{"right", c.curve->right},
                                 {"radius", c.curve->radius * perFoot},
                                 {"delta", c.curve->delta},
                                 {"arc", c.curve->arc * perFoot},
                                 {"chord", c.curve->chord * perFoot}}
                          : json(nullptr);
  return call;
}

json StationJson(const tract::Point& p, const ReductionStyle& style) {
  const double perFoot = 1 / style.unit->feet;
  return {{"name", p.name}, {"north", p.north * perFoot}, {"east", p.east * perFoot}};
}

json TieJson(const tract::Tract& tract, const tract::Tie& tie, const ReductionStyle& style) {
  std::vector<tract::Point> points = tract::TiePoints(tract, tie);
  json j = {{"mark", tie.mark}, {"stations", json::array()}, {"calls", json::array()}};
  for (const tract::Point& p : points) j["stations"].push_back(StationJson(p, style));
  for (std::size_t k = 0; k < tie.calls.size(); ++k)
    j["calls"].push_back(CallJson(tract, tie.calls[k], points[k + 1], k + 1, style));
  return j;
}

json WitnessJson(const tract::Tract& tract, const tract::Witness& w,
                 const std::vector<tract::Point>& stations, const ReductionStyle& style) {
  const double perFoot = 1 / style.unit->feet;
  tract::Call line;
  line.azimuth = w.azimuth;
  double trueAzimuth = tract::TrueAzimuth(tract, line);
  tract::Point at = tract::WitnessPoint(tract, w, stations);
  return {{"corner", w.corner},
          {"what", w.what},
          {"azimuth", w.azimuth},
          {"true_azimuth", trueAzimuth},
          {"bearing", tract::BearingText(w.azimuth, style.angles)},
          {"distance", w.distance * perFoot},
          {"north", at.north * perFoot},
          {"east", at.east * perFoot},
          {"written", {{"bearing", w.bearingText}, {"distance", w.distanceText}}},
          {"line", w.line},
          {"column", w.column}};
}

// Writes the members of a tract's object `depth` levels in, each after ",\n" but the first
// when `first`; the stations and calls one at a time.
void WriteTractMembers(std::ostream& out, const tract::Tract& tract, const ReductionStyle& style,
                       int depth, bool first) {
  std::vector<tract::Point> points = tract::Reduce(tract);
  json j;  // the members but the two long arrays, which are written as they are made
  j["name"] = tract.name;
  j["number"] = tract.number > 0 ? json(tract.number) : json(nullptr);
  j["stated_area"] = tract.statedArea
                         ? json{{"square_feet", *tract.statedArea}, {"text", tract.statedAreaText}}
                         : json(nullptr);
  j["center_line"] = tract.centerLine;
  j["title"] = tract.title;
  const std::size_t of = tract::ExceptedFrom(tract);
  j["except_from"] = of > 0 ? json(of) : json(nullptr);
  j["declination"] = tract.declination ? json{{"east", tract.declination->east},
                                              {"source", tract.declination->source}}
                                       : json(nullptr);
  j["beginning"] = tract.beginning;
  j["ties"] = json::array();
  for (const tract::Tie& tie : tract.ties) j["ties"].push_back(TieJson(tract, tie, style));
  j["witnesses"] = json::array();
  for (const tract::Witness& w : tract.witnesses)
    j["witnesses"].push_back(WitnessJson(tract, w, points, style));
  j["references"] = tract.references;
  j["front_and_depth"] =
      tract.frontAndDepth ? tract::FrontAndDepthJson(*tract.frontAndDepth) : json(nullptr);
  std::string indent(static_cast<std::size_t>(2 * depth), ' ');
  for (const auto& [key, value] : j.items()) {
    out << (first ? "" : ",\n") << indent << json(key).dump() << ": ";
    tract::WriteJson(out, value, depth);
    first = false;
  }
  out << ",\n" << indent << "\"stations\": ";
  tract::WriteJsonArray(out, points.size(), depth, [&](std::ostream& o, std::size_t i, int d) {
    tract::WriteJson(o, StationJson(points[i], style), d);
  });
  out << ",\n" << indent << "\"calls\": ";
  tract::WriteJsonArray(out, tract.calls.size(), depth, [&](std::ostream& o, std::size_t k, int d) {
    tract::WriteJson(o, CallJson(tract, tract.calls[k], points[k + 1], k + 1, style), d);
  });
}

// The lines after a tract's table: its ties, station by station from the mark to the
// beginning corner, and its witnesses, where they stand.
std::string StructureLines(const tract::Tract& tract, const ReductionStyle& style) {
  std::string out;
  for (const tract::Tie& tie : tract.ties) {
    out += "Tie" + (tie.mark.empty() ? std::string() : " from " + tie.mark) + ":\n";
    std::vector<tract::Point> points = tract::TiePoints(tract, tie);
    for (std::size_t k = 0; k < points.size(); ++k) {
      out += "  " + points[k].name + "  north " + Number(points[k].north, style) + "  east " +
             Number(points[k].east, style);
      if (k < tie.calls.size())
        out += "  then " + tract::BearingText(tie.calls[k].azimuth, style.angles) + " " +
               Number(tie.calls[k].distance, style) + " " + style.unit->symbol;
      out += "\n";
    }
  }
  std::vector<tract::Point> stations = tract::Reduce(tract);
  for (const tract::Witness& w : tract.witnesses) {
    tract::Point at = tract::WitnessPoint(tract, w, stations);
    out += "Witness of " + w.corner + (w.what.empty() ? "" : ", " + w.what) + ": " +
           tract::BearingText(w.azimuth, style.angles) + " " + Number(w.distance, style) + " " +
           style.unit->symbol + ", at north " + Number(at.north, style) + "  east " +
           Number(at.east, style) + "\n";
  }
  for (const std::string& reference : tract.references) out += "Reference: " + reference + "\n";
  if (tract.frontAndDepth)
    out += "Front and depth: " + tract::FrontAndDepthText(*tract.frontAndDepth) + "\n";
  if (tract.calls.empty() && tract.statedArea)
    out += "Area stated: " + tract.statedAreaText + " (" + tract::FixedText(*tract.statedArea, 2) +
           " sq ft)\n";
  return out;
}

bool Headed(const TractReading& reading) {
  return reading.tracts.size() > 1 ||
         (!reading.tracts.empty() && !reading.tracts.front().name.empty());
}

}  // namespace

int ReductionDecimals(const tract::LengthUnit& unit) {
  return 2 + static_cast<int>(std::lround(std::log10(unit.feet)));
}

void WriteReductionText(std::ostream& out, const TractReading& reading,
                        const ReductionStyle& style) {
  for (std::size_t i = 0; i < reading.tracts.size(); ++i) {
    if (i > 0) out << "\n";
    if (Headed(reading)) out << TractHeading(reading, i) << "\n";
    WriteTractTable(out, reading.tracts[i], style);
    out << StructureLines(reading.tracts[i], style);
  }
}

std::string ReductionText(const TractReading& reading, const ReductionStyle& style) {
  std::ostringstream out;
  WriteReductionText(out, reading, style);
  return out.str();
}

void WriteReductionCsv(std::ostream& out, const TractReading& reading,
                       const ReductionStyle& style) {
  out << "station,north,east,call,from,bearing,true_bearing,distance,remark,tract\r\n";
  for (std::size_t i = 0; i < reading.tracts.size(); ++i)
    WriteTractCsvRows(out, reading.tracts[i], i + 1, style);
}

std::string ReductionCsv(const TractReading& reading, const ReductionStyle& style) {
  std::ostringstream out;
  WriteReductionCsv(out, reading, style);
  return out.str();
}

void WriteReductionJson(std::ostream& out, const TractReading& reading,
                        const ReductionStyle& style) {
  json head;
  head["file"] = reading.tracts.front().file;
  head["units"] = style.unit->key;
  if (!style.north.empty()) head["north"] = style.north;
  head["angles"] = {{"quadrant", style.angles.quadrant},
                    {"dms", style.angles.dms},
                    {"decimals", style.angles.decimals}};
  head["warnings"] = json::array();
  for (const Warning& w : reading.warnings)
    head["warnings"].push_back({{"line", w.line}, {"column", w.column}, {"message", w.message}});
  out << "{\n";
  for (const auto& [key, value] : head.items()) {
    out << "  " << json(key).dump() << ": ";
    tract::WriteJson(out, value, 1);
    out << ",\n";
  }
  WriteTractMembers(out, reading.tracts.front(), style, 1, true);
  out << ",\n  \"tracts\": [\n";
  for (std::size_t i = 0; i < reading.tracts.size(); ++i) {
    out << "    {\n";
    WriteTractMembers(out, reading.tracts[i], style, 3, true);
    out << "\n    }" << (i + 1 < reading.tracts.size() ? ",\n" : "\n");
  }
  out << "  ]\n}\n";
}

std::string ReductionJson(const TractReading& reading, const ReductionStyle& style) {
  std::ostringstream out;
  WriteReductionJson(out, reading, style);
  return out.str();
}

}  // namespace q2::deed
