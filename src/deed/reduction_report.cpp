#include "deed/reduction_report.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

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

std::vector<Row> Rows(const tract::Tract& tract, const ReductionStyle& style) {
  std::vector<tract::Point> points = tract::Reduce(tract);
  std::vector<Row> rows;
  rows.push_back({points[0].name, Number(0, style), Number(0, style), "", "", "", "", "", ""});
  for (std::size_t k = 0; k < tract.calls.size(); ++k) {
    const tract::Call& call = tract.calls[k];
    const tract::Point& p = points[k + 1];
    Row row{p.name,
            Number(p.north, style),
            Number(p.east, style),
            std::to_string(k + 1),
            call.from,
            tract::BearingText(call.azimuth, style.angles),
            "",
            Number(call.distance, style),
            call.remark};
    if (tract.declination)
      row.trueBearing = tract::BearingText(tract::TrueAzimuth(tract, call), style.angles);
    if (call.curve)
      row.remark = CurveNote(*call.curve, style) + (call.remark.empty() ? "" : " " + call.remark);
    rows.push_back(std::move(row));
  }
  return rows;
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

}  // namespace

int ReductionDecimals(const tract::LengthUnit& unit) {
  return 2 + static_cast<int>(std::lround(std::log10(unit.feet)));
}

std::string ReductionText(const tract::Tract& tract, const ReductionStyle& style) {
  std::vector<Row> rows = Rows(tract, style);
  std::string symbol = style.unit->symbol;
  Row heading{"Station",
              "North " + symbol,
              "East " + symbol,
              "Call",
              "From",
              "Bearing",
              tract.declination ? "True bearing" : "",
              "Distance " + symbol,
              "Remark"};
  rows.insert(rows.begin(), heading);
  auto fields = [](Row& r) {
    return std::vector<std::string*>{&r.station, &r.north,       &r.east,     &r.call,  &r.from,
                                     &r.bearing, &r.trueBearing, &r.distance, &r.remark};
  };
  const bool right[] = {false, true, true, true, false, false, false, true, false};
  std::vector<std::size_t> widths(9, 0);
  for (Row& r : rows) {
    auto f = fields(r);
    for (std::size_t c = 0; c < f.size(); ++c) widths[c] = std::max(widths[c], Width(*f[c]));
  }
  std::string out = tract.file + (tract.title.empty() ? "" : ": " + tract.title) + "\n";
  if (tract.declination) out += DeclinationLine(tract);
  for (Row& r : rows) {
    auto f = fields(r);
    std::string line;
    for (std::size_t c = 0; c < f.size(); ++c) {
      if (widths[c] == 0) continue;
      line += (line.empty() ? "" : "  ") + Padded(*f[c], widths[c], right[c]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string ReductionCsv(const tract::Tract& tract, const ReductionStyle& style) {
  std::string out = "station,north,east,call,from,bearing,true_bearing,distance,remark\r\n";
  for (const Row& r : Rows(tract, style)) {
    const std::string* f[] = {&r.station, &r.north,       &r.east,     &r.call,  &r.from,
                              &r.bearing, &r.trueBearing, &r.distance, &r.remark};
    std::string line = CsvField(*f[0]);
    for (std::size_t c = 1; c < std::size(f); ++c) line += "," + CsvField(*f[c]);
    out += line + "\r\n";
  }
  return out;
}

namespace {

using nlohmann::json;

// `value` as json.dump(2) prints it `depth` levels in: every line after the first indented by
// two blanks a level (a string holds no line end of its own: dump escapes it).
std::string Nested(const json& value, int depth) {
  std::string text = value.dump(2, ' ', false, json::error_handler_t::replace);
  std::string indent(static_cast<std::size_t>(2 * depth), ' ');
  std::string nested;
  nested.reserve(text.size());
  for (char c : text) {
    nested += c;
    if (c == '\n') nested += indent;
  }
  return nested;
}

json StationJson(const tract::Point& p, double perFoot) {
  return {{"name", p.name}, {"north", p.north * perFoot}, {"east", p.east * perFoot}};
}

json CallJson(const tract::Tract& tract, std::size_t k, const tract::Point& end,
              const ReductionStyle& style) {
  const double perFoot = 1 / style.unit->feet;
  const tract::Call& c = tract.calls[k];
  double trueAzimuth = tract::TrueAzimuth(tract, c);
  json call = {{"number", k + 1},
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
               {"column", c.column}};
  call["curve"] = c.curve ? json{{"right", c.curve->right},
                                 {"radius", c.curve->radius * perFoot},
                                 {"delta", c.curve->delta},
                                 {"arc", c.curve->arc * perFoot},
                                 {"chord", c.curve->chord * perFoot}}
                          : json(nullptr);
  return call;
}

// Writes the array of `count` elements made by `element` one at a time, as dump(2) prints an
// array one level in, so that only one element is ever held as json.
template <typename Element>
void WriteArray(std::ostream& out, std::size_t count, const Element& element) {
  if (count == 0) {
    out << "[]";
    return;
  }
  out << "[\n";
  for (std::size_t i = 0; i < count; ++i)
    out << "    " << Nested(element(i), 2) << (i + 1 < count ? ",\n" : "\n");
  out << "  ]";
}

}  // namespace

void WriteReductionJson(std::ostream& out, const tract::Tract& tract, const ReductionStyle& style) {
  const double perFoot = 1 / style.unit->feet;
  std::vector<tract::Point> points = tract::Reduce(tract);
  json j;  // the members but the two long arrays, which are written as they are made
  j["file"] = tract.file;
  j["title"] = tract.title;
  j["units"] = style.unit->key;
  j["angles"] = {{"quadrant", style.angles.quadrant},
                 {"dms", style.angles.dms},
                 {"decimals", style.angles.decimals}};
  j["declination"] = tract.declination ? json{{"east", tract.declination->east},
                                              {"source", tract.declination->source}}
                                       : json(nullptr);
  j["beginning"] = tract.beginning;
  j["stations"] = json::array();
  j["calls"] = json::array();
  out << "{\n";
  bool first = true;
  for (const auto& [key, value] : j.items()) {  // in the order of the keys, as dump prints
    out << (first ? "" : ",\n") << "  " << json(key).dump() << ": ";
    first = false;
    if (key == "stations")
      WriteArray(out, points.size(),
                 [&](std::size_t i) { return StationJson(points[i], perFoot); });
    else if (key == "calls")
      WriteArray(out, tract.calls.size(),
                 [&](std::size_t k) { return CallJson(tract, k, points[k + 1], style); });
    else
      out << Nested(value, 1);
  }
  out << "\n}\n";
}

std::string ReductionJson(const tract::Tract& tract, const ReductionStyle& style) {
  std::ostringstream out;
  WriteReductionJson(out, tract, style);
  return out.str();
}

}  // namespace q2::deed
