#include "deed/header_lines.h"

#include <array>

#include "deed/bearing_reading.h"
#include "deed/description_text.h"

namespace q2::deed {
namespace {

// The value of a header line: its text and where it stands.
struct Value {
  std::string_view whole;  // the whole description
  std::size_t begin;       // byte offsets of the value in it
  std::size_t end;
  int line;
  int column;
  std::string Text() const {
    std::string_view v = whole.substr(begin, end - begin);
    std::size_t first = v.find_first_not_of(" \t");
    std::size_t last = v.find_last_not_of(" \t");
    return first == std::string_view::npos ? "" : std::string(v.substr(first, last - first + 1));
  }
};

using ReadValue = std::optional<Refusal> (*)(const Value&, DescriptionHeader&);

std::optional<Refusal> ReadTitle(const Value& v, DescriptionHeader& h) {
  h.title = v.Text();
  return std::nullopt;
}

std::optional<Refusal> ReadDate(const Value& v, DescriptionHeader& h) {
  h.date = v.Text();
  return std::nullopt;
}

std::optional<Refusal> ReadBasis(const Value& v, DescriptionHeader& h) {
  h.basis = v.Text();
  return std::nullopt;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The states whose name on the Location: line gives a plain "varas" or "arpents" its value;
// of two, the one named last ("Texas County, Missouri" is in Missouri).
struct StateUnit {
  std::string_view state;  // lower case
  bool vara;               // a vara (true) or an arpent
  const char* key;         // the row of tract::LengthUnits()
};

// clang-format off
constexpr std::array<StateUnit, 9> kStateUnits = {{
    {"new mexico", true, "vrnm"}, {"texas", true, "vr"}, {"california", true, "vrca"},
    {"louisiana", false, "arpla"}, {"mississippi", false, "arpla"},
    {"alabama", false, "arpla"},   {"florida", false, "arpla"},
    {"missouri", false, "arpmo"},  {"arkansas", false, "arpmo"},
}};
// clang-format on

std::optional<Refusal> ReadLocation(const Value& v, DescriptionHeader& h) {
  h.location = v.Text();
  std::string lower = Lower(h.location);
  std::size_t varaAt = 0, arpentAt = 0;  // where the state of each was named, + 1
  for (const StateUnit& row : kStateUnits) {
    std::size_t at = lower.rfind(row.state);
    if (at == std::string::npos) continue;
    std::size_t& best = row.vara ? varaAt : arpentAt;
    if (at + 1 <= best) continue;
    best = at + 1;
    (row.vara ? h.lengths.vara : h.lengths.arpent) = tract::LengthUnitNamed(row.key);
  }
  return std::nullopt;
}

// "2°30' W", "W 2°30'", "2.5 E", "2 degrees 30 minutes East", "0".
std::optional<Refusal> ReadDeclination(const Value& v, DescriptionHeader& h) {
  Tokens t;
  if (auto refused = Tokenize(v.whole, v.begin, v.end, v.line, v.column, t)) return refused;
  auto side = [&](std::size_t i) -> int {
    if (t.IsAnyWord(i, {"e", "east"})) return 1;
    if (t.IsAnyWord(i, {"w", "west"})) return -1;
    return 0;
  };
  std::size_t at = side(0) != 0 ? 1 : 0;
  std::optional<Refusal> refused;
  auto angle = ReadAngle(t, at, refused);
  if (refused) return refused;
  if (!angle) return t.RefuseAt(at, "a declination such as 2°30' W");
  int sign = at == 1 ? side(0) : side(angle->end);
  std::size_t end = angle->end + (at == 1 || sign == 0 ? 0 : 1);
  if (t.IsAttachedMark(end, ".")) ++end;
  if (sign == 0 && angle->degrees != 0)
    return t.RefuseAt(angle->end, "E or W after the declination");
  if (end < t.size()) return t.RefuseAt(end, "the end of the line after the declination");
  if (angle->degrees > 90) return t.RefuseAt(at, "a declination of at most 90°");
  h.declination =
      tract::Declination{sign * angle->degrees, "Declination: line " + std::to_string(v.line)};
  return std::nullopt;
}

// The words of a Bearings: line (lower case, blanks collapsed) and what they say.
struct DirectionsRow {
  std::string_view words;
  bool azimuths;
  bool fromSouth;
};

// clang-format off
constexpr std::array<DirectionsRow, 11> kDirectionsRows = {{
    {"azimuth", true, false},            {"azimuths", true, false},
    {"azimuths from north", true, false}, {"azimuths from the north", true, false},
    {"azimuths from south", true, true},  {"azimuths from the south", true, true},
    {"south azimuths", true, true},
    {"quadrant", false, false},           {"quadrants", false, false},
    {"bearings", false, false},           {"quadrant bearings", false, false},
}};
// clang-format on

// Blanks and tabs run together as one blank, none at the ends.
std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::optional<Refusal> ReadDirections(const Value& v, DescriptionHeader& h) {
  std::string words = Collapsed(Lower(v.Text()));
  for (const DirectionsRow& row : kDirectionsRows) {
    if (words == row.words) {
      h.directions = {row.azimuths, row.fromSouth};
      return std::nullopt;
    }
  }
  return Refusal{v.line, v.column, "azimuths or quadrants (or azimuths from south)", v.Text()};
}

std::optional<Refusal> ReadUnits(const Value& v, DescriptionHeader& h) {
  h.lengths.bare = LengthUnitWritten(v.Text(), h.lengths);
  if (!h.lengths.bare)
    return Refusal{v.line, v.column, "a unit of length (feet, metres, chains, rods, ...)",
                   v.Text()};
  return std::nullopt;
}

struct HeaderRow {
  std::string_view name;  // lower case
  ReadValue read;
  int field;  // rows of one field share it, so that the field is given once
};

constexpr std::array<HeaderRow, 10> kHeaderRows = {{
    {"title", ReadTitle, 0},
    {"date", ReadDate, 1},
    {"location", ReadLocation, 2},
    {"basis of bearings", ReadBasis, 3},
    {"basis", ReadBasis, 3},
    {"declination", ReadDeclination, 4},
    {"bearings", ReadDirections, 5},
    {"directions", ReadDirections, 5},
    {"units", ReadUnits, 6},
    {"unit", ReadUnits, 6},
}};

// The header row that the line text[begin, end) names before its colon; nullptr if none.
const HeaderRow* RowOf(std::string_view line, std::size_t& colon) {
  colon = line.find(':');
  if (colon == std::string_view::npos) return nullptr;
  std::string name;
  for (char c : line.substr(0, colon)) {
    if (c == ' ' || c == '\t') {
      if (!name.empty() && name.back() != ' ') name += ' ';
    } else {
      name += c;
    }
  }
  if (!name.empty() && name.back() == ' ') name.pop_back();
  name = Lower(name);
  for (const HeaderRow& row : kHeaderRows)
    if (row.name == name) return &row;
  return nullptr;
}

int Characters(std::string_view text) {
  int n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::optional<Refusal> ReadHeader(std::string_view text, DescriptionHeader& header) {
  std::array<bool, 7> given{};
  std::size_t pos = 0;
  int line = 1;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(pos, end - pos);
    std::size_t colon = 0;
    const HeaderRow* row = nullptr;
    if (content.find_first_not_of(" \t\f") != std::string_view::npos) {
      row = RowOf(content, colon);
      if (!row) break;
      if (given[static_cast<std::size_t>(row->field)])
        return Refusal{line, 1, "each header line once", std::string(content.substr(0, colon + 1))};
      given[static_cast<std::size_t>(row->field)] = true;
      std::size_t start = colon + 1;
      while (start < content.size() && (content[start] == ' ' || content[start] == '\t')) ++start;
      Value value{text, pos + start, end, line, Characters(content.substr(0, start)) + 1};
      if (auto refused = row->read(value, header)) return refused;
    }
    pos = end;
    if (pos < text.size()) {
      ++pos;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    ++line;
  }
  header.bodyBegin = pos;
  header.bodyLine = line;
  return std::nullopt;
}

}  // namespace q2::deed
