#include "deed/length_reading.h"

#include <array>
#include <cmath>
#include <string>

namespace q2::deed {
namespace {

constexpr double kLongestFeet = 1e8;

// One way of writing a unit: the word (lower case), the unit's feet, and the row of the
// length-unit table that echoes it. Links and inches echo in chains and feet; varas are read
// apart, since a plain "varas" takes the state from the settings.
struct UnitWord {
  const char* word;
  double feet;
  const char* echoKey;
};

// clang-format off
constexpr std::array<UnitWord, 36> kUnitWords = {{
    {"feet", 1, "ft"}, {"foot", 1, "ft"}, {"ft", 1, "ft"}, {"'", 1, "ft"}, {"′", 1, "ft"},
    {"inches", 1.0 / 12, "ft"}, {"inch", 1.0 / 12, "ft"}, {"in", 1.0 / 12, "ft"},
    {"\"", 1.0 / 12, "ft"}, {"″", 1.0 / 12, "ft"},
    {"metres", 3937.0 / 1200, "m"}, {"meters", 3937.0 / 1200, "m"},
    {"metre", 3937.0 / 1200, "m"}, {"meter", 3937.0 / 1200, "m"}, {"m", 3937.0 / 1200, "m"},
    {"chains", 66, "ch"}, {"chain", 66, "ch"}, {"ch", 66, "ch"}, {"chs", 66, "ch"},
    {"links", 0.66, "ch"}, {"link", 0.66, "ch"}, {"lk", 0.66, "ch"}, {"lks", 0.66, "ch"},
    {"rods", 16.5, "rd"}, {"rod", 16.5, "rd"}, {"rd", 16.5, "rd"}, {"poles", 16.5, "rd"},
    {"pole", 16.5, "rd"}, {"perches", 16.5, "rd"}, {"perch", 16.5, "rd"},
    {"yards", 3, "yd"}, {"yard", 3, "yd"}, {"yd", 3, "yd"}, {"yds", 3, "yd"},
    {"ropes", 20, "rope"}, {"rope", 20, "rope"},
}};
// clang-format on

constexpr const char* kVaraWords[] = {"varas", "vara", "vrs", "vr"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool IsVaraWord(const Tokens& t, std::size_t i) {
  for (const char* word : kVaraWords)
    if (t.IsWord(i, word)) return true;
  return false;
}

// A unit at token i: its echo row, its feet and the token after it; a refusal for a plain
// vara when the settings name none.
struct UnitAt {
  const tract::LengthUnit* echo = nullptr;
  double feet = 0;
  std::size_t end = 0;
};

std::optional<UnitAt> UnitAtToken(const Tokens& t, std::size_t i, const LengthSettings& settings,
                                  std::optional<Refusal>& refused) {
  if (t.IsWord(i, "texas") && IsVaraWord(t, i + 1)) {
    const tract::LengthUnit* vr = tract::LengthUnitNamed("vr");
    return UnitAt{vr, vr->feet, i + 2};
  }
  if (t.IsWord(i, "new") && t.IsWord(i + 1, "mexico") && IsVaraWord(t, i + 2)) {
    const tract::LengthUnit* nm = tract::LengthUnitNamed("vrnm");
    return UnitAt{nm, nm->feet, i + 3};
  }
  if (IsVaraWord(t, i)) {
    if (!settings.vara) {
      refused = t.RefuseAt(i,
                           "Texas varas or New Mexico varas (or a Location: line that names "
                           "the state)");
      return std::nullopt;
    }
    return UnitAt{settings.vara, settings.vara->feet, i + 1};
  }
  if (i >= t.size() || t[i].kind == TokenKind::kNumber) return std::nullopt;
  // ' and ″ only right after the number; a word unit after a blank as well.
  if (t[i].kind == TokenKind::kMark && t[i].spaceBefore) return std::nullopt;
  std::string lower = Lower(t[i].text);
  for (const UnitWord& w : kUnitWords) {
    if (lower == w.word) return UnitAt{tract::LengthUnitNamed(w.echoKey), w.feet, i + 1};
  }
  return std::nullopt;
}

// A quantity at i: a number with a fraction after it ("200 1/2", "200½"), or a fraction alone.
struct Quantity {
  double value = 0;
  int decimals = 0;
  std::size_t end = 0;
};

std::optional<Quantity> QuantityAt(const Tokens& t, std::size_t i) {
  if (!t.IsNumber(i)) return std::nullopt;
  auto proper = [&](std::size_t k) {
    return t.IsNumber(k) && t.IsMark(k + 1, "/") && t.IsNumber(k + 2) && t[k].decimals == 0 &&
           t[k + 2].decimals == 0 && t[k + 2].value > t[k].value;
  };
  if (proper(i)) return Quantity{t[i].value / t[i + 2].value, 2, i + 3};
  Quantity q{t[i].value, t[i].decimals, i + 1};
  if (t[i].decimals != 0) return q;
  if (proper(i + 1)) return Quantity{q.value + t[i + 1].value / t[i + 3].value, 2, i + 4};
  if (t.IsAttachedMark(i + 1, "½")) return Quantity{q.value + 0.5, 2, i + 2};
  if (t.IsAttachedMark(i + 1, "¼")) return Quantity{q.value + 0.25, 2, i + 2};
  if (t.IsAttachedMark(i + 1, "¾")) return Quantity{q.value + 0.75, 2, i + 2};
  return q;
}

constexpr const char* kUnitList =
    "a unit of length (feet, ft, ', metres, m, chains, ch, links, rods, poles, perches, yards, "
    "ropes, varas)";

}  // namespace

std::optional<LengthRead> ReadLength(const Tokens& t, std::size_t pos,
                                     const LengthSettings& settings, bool required,
                                     std::optional<Refusal>& refused) {
  std::optional<Quantity> q = QuantityAt(t, pos);
  if (!q) {
    if (required) refused = t.RefuseAt(pos, "a distance");
    return std::nullopt;
  }
  std::optional<UnitAt> unit = UnitAtToken(t, q->end, settings, refused);
  if (refused) return std::nullopt;
  LengthRead length;
  if (!unit) {
    if (!settings.bare) {
      if (required) refused = t.RefuseAt(q->end, std::string(kUnitList) + " after the number");
      return std::nullopt;
    }
    length = {q->value * settings.bare->feet, settings.bare, false, q->decimals, true, pos, q->end};
  } else {
    length = {q->value * unit->feet, unit->echo, false, q->decimals, false, pos, unit->end};
    double last = unit->feet;
    while (true) {
      std::size_t at = t.IsWord(length.end, "and") ? length.end + 1 : length.end;
      std::optional<Quantity> more = QuantityAt(t, at);
      if (!more) break;
      std::optional<UnitAt> smaller = UnitAtToken(t, more->end, settings, refused);
      if (refused) return std::nullopt;
      if (!smaller || smaller->feet >= last) break;
      length.feet += more->value * smaller->feet;
      length.compound = true;
      length.decimals = more->decimals;
      length.end = smaller->end;
      last = smaller->feet;
    }
  }
  if (!(length.feet <= kLongestFeet)) {
    refused = t.RefuseAt(pos, "a distance of at most 100,000,000 ft");
    return std::nullopt;
  }
  return length;
}

const tract::LengthUnit* LengthUnitWritten(std::string_view name, const LengthSettings& settings) {
  if (const tract::LengthUnit* row = tract::LengthUnitNamed(name)) return row;
  std::string lower = Lower(name);
  if (lower == "texas varas" || lower == "texas vara") return tract::LengthUnitNamed("vr");
  if (lower == "new mexico varas" || lower == "new mexico vara")
    return tract::LengthUnitNamed("vrnm");
  for (const char* word : kVaraWords)
    if (lower == word) return settings.vara;
  for (const UnitWord& w : kUnitWords)
    if (lower == w.word && w.feet >= 1) return tract::LengthUnitNamed(w.echoKey);
  return nullptr;
}

}  // namespace q2::deed
