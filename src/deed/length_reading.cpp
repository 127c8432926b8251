#include "deed/length_reading.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "deed/deed_phrases.h"
#include "deed/number_reading.h"

namespace q2::deed {
namespace {

constexpr double kLongestFeet = 1e8;

// One way of writing a unit: the word (lower case), the unit's feet, the row of the
// length-unit table that echoes it, and whether it is an abbreviation (a period after it is
// the abbreviation's, "ch." "lks."; after a whole word it may end a sentence). Links and
// inches echo in chains and feet; varas and arpents are read apart, since their plain words
// take the state from the settings.
struct UnitWord {
  const char* word;
  double feet;
  const char* echoKey;
  bool abbreviation;
};

// clang-format off
constexpr std::array<UnitWord, 55> kUnitWords = {{
    {"feet", 1, "ft", false}, {"foot", 1, "ft", false}, {"ft", 1, "ft", true},
    {"'", 1, "ft", false}, {"′", 1, "ft", false},
    {"inches", 1.0 / 12, "ft", false}, {"inch", 1.0 / 12, "ft", false},
    {"in", 1.0 / 12, "ft", true}, {"ins", 1.0 / 12, "ft", true},
    {"\"", 1.0 / 12, "ft", false}, {"″", 1.0 / 12, "ft", false},
    {"metres", 3937.0 / 1200, "m", false}, {"meters", 3937.0 / 1200, "m", false},
    {"metre", 3937.0 / 1200, "m", false}, {"meter", 3937.0 / 1200, "m", false},
    {"m", 3937.0 / 1200, "m", true},
    {"chains", 66, "ch", false}, {"chain", 66, "ch", false}, {"ch", 66, "ch", true},
    {"chs", 66, "ch", true}, {"chns", 66, "ch", true}, {"chn", 66, "ch", true},
    {"links", 0.66, "ch", false}, {"link", 0.66, "ch", false}, {"lk", 0.66, "ch", true},
    {"lks", 0.66, "ch", true}, {"lnks", 0.66, "ch", true}, {"li", 0.66, "ch", true},
    {"rods", 16.5, "rd", false}, {"rod", 16.5, "rd", false}, {"rd", 16.5, "rd", true},
    {"rds", 16.5, "rd", true}, {"poles", 16.5, "rd", false}, {"pole", 16.5, "rd", false},
    {"po", 16.5, "rd", true}, {"pol", 16.5, "rd", true}, {"pls", 16.5, "rd", true},
    {"pos", 16.5, "rd", true},
    {"perches", 16.5, "rd", false}, {"perch", 16.5, "rd", false},
    {"per", 16.5, "rd", true}, {"pch", 16.5, "rd", true}, {"pchs", 16.5, "rd", true},
    {"pes", 16.5, "rd", true}, {"prs", 16.5, "rd", true},
    {"yards", 3, "yd", false}, {"yard", 3, "yd", false}, {"yd", 3, "yd", true},
    {"yds", 3, "yd", true},
    {"ropes", 20, "rope", false}, {"rope", 20, "rope", false},
    {"miles", 5280, "mi", false}, {"mile", 5280, "mi", false}, {"mi", 5280, "mi", true},
    {"mls", 5280, "mi", true},
}};
// clang-format on

constexpr std::string_view kVaraWords[] = {"varas", "vara", "vrs", "vr"};
constexpr std::string_view kArpentWords[] = {"arpents", "arpent", "arpens", "arpen", "arps", "arp"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool IsVaraWord(const Tokens& t, std::size_t i) {
  for (std::string_view word : kVaraWords)
    if (t.IsWord(i, word)) return true;
  return false;
}

bool IsArpentWord(const Tokens& t, std::size_t i) {
  for (std::string_view word : kArpentWords)
    if (t.IsWord(i, word)) return true;
  return false;
}

// A unit at token i: its echo row, its feet and the token after it; a refusal for a plain
// vara when the settings name none.
struct UnitAt {
  const tract::LengthUnit* echo = nullptr;
  double feet = 0;
  std::size_t end = 0;
  bool abbreviation = false;
  const char* assumed = nullptr;  // a unit word an OCR misspelt ("teet")
};

// The OCR's misreadings of "feet" on the pages of modern field notes ("2.65 teet", "1'eet",
// "0.45 lett"): feet, said in a warning.
constexpr std::string_view kOcrFeet[] = {"teet", "t'eet", "lett", "leet", "fcet", "feot", "fect"};

UnitAt RowAt(const char* key, std::size_t end, bool abbreviation) {
  const tract::LengthUnit* row = tract::LengthUnitNamed(key);
  return UnitAt{row, row->feet, end, abbreviation};
}

std::optional<UnitAt> VaraAt(const Tokens& t, std::size_t i, const LengthSettings& settings,
                             std::optional<Refusal>& refused) {
  constexpr std::pair<std::string_view, const char*> kStates[] = {{"texas", "vr"},
                                                                  {"california", "vrca"}};
  for (const auto& [state, key] : kStates)
    if (t.IsWord(i, state) && IsVaraWord(t, i + 1)) return RowAt(key, i + 2, false);
  if (t.IsWord(i, "new") && t.IsWord(i + 1, "mexico") && IsVaraWord(t, i + 2))
    return RowAt("vrnm", i + 3, false);
  if (!IsVaraWord(t, i)) return std::nullopt;
  if (!settings.vara) {
    refused = t.RefuseAt(i,
                         "Texas, New Mexico or California varas (or a Location: line that "
                         "names the state)");
    return std::nullopt;
  }
  return UnitAt{settings.vara, settings.vara->feet, i + 1, t[i].text.size() <= 3};
}

std::optional<UnitAt> UnitAtToken(const Tokens& t, std::size_t i, const LengthSettings& settings,
                                  std::optional<Refusal>& refused) {
  if (auto vara = VaraAt(t, i, settings, refused)) return vara;
  if (refused) return std::nullopt;
  if (IsArpentWord(t, i)) {
    const tract::LengthUnit* arpent =
        settings.arpent ? settings.arpent : tract::LengthUnitNamed("arp");
    return UnitAt{arpent, arpent->feet, i + 1, t[i].text.size() <= 4};
  }
  if (i >= t.size() || t[i].kind == TokenKind::kNumber) return std::nullopt;
  // ' and ″ only right after the number; a word unit after a blank as well.
  if (t[i].kind == TokenKind::kMark && t[i].spaceBefore) return std::nullopt;
  std::string lower = Lower(t[i].text);
  if (lower == "per" && t.IsAnyWord(i + 1, {"cent", "centum", "annum"})) return std::nullopt;
  // "3rd N 29 1/4 E": an ordinal, never 3 rods.
  if (lower == "rd" && !t[i].spaceBefore && i > 0 && t.IsNumber(i - 1) && t[i - 1].decimals == 0 &&
      t[i - 1].text.back() == '3' && (t[i - 1].text.size() < 2 || t[i - 1].text.end()[-2] != '1'))
    return std::nullopt;
  for (const UnitWord& w : kUnitWords) {
    if (lower == w.word)
      return UnitAt{tract::LengthUnitNamed(w.echoKey), w.feet, i + 1, w.abbreviation};
  }
  // "1c 30 links", "6c75 links": the clerk's c for chains, written onto the number; before E
  // or W it is his degree sign ("N 40c E").
  if (lower == "c" && !t[i].spaceBefore && i > 0 && t.IsNumber(i - 1) &&
      !t.IsAnyWord(i + 1, {"e", "w", "east", "west"}))
    return RowAt("ch", i + 1, true);
  for (std::string_view ocr : kOcrFeet)
    if (lower == ocr)
      return UnitAt{tract::LengthUnitNamed("ft"), 1, i + 1, false, "the word read as feet"};
  // "686.8 it.", "2,900.0 It.", "93.40 ít.": the OCR's letters for ft with its period.
  if ((lower == "it" || lower == "lt" || lower == "ít") && t[i].spaceBefore &&
      t.IsAttachedMark(i + 1, "."))
    return UnitAt{tract::LengthUnitNamed("ft"), 1, i + 1, true, "the word read as feet"};
  if (lower == "clains" || lower == "clain")  // a reporter's misprint of chains
    return UnitAt{tract::LengthUnitNamed("ch"), 66, i + 1, false, "the word read as chains"};
  return std::nullopt;
}

// The pairs of units that compound lengths join, the larger first, in feet: chains and
// links, chains and feet, rods and links, rods and feet, feet and inches, yards and feet,
// yards and inches, miles and chains, rods, yards or feet. Other pairs ("100 feet, 50
// links") are two lengths.
constexpr std::array<std::pair<double, double>, 11> kCompounds = {{
    {66, 0.66},
    {66, 1},
    {16.5, 0.66},
    {16.5, 1},
    {1, 1.0 / 12},
    {3, 1},
    {3, 1.0 / 12},
    {5280, 66},
    {5280, 16.5},
    {5280, 3},
    {5280, 1},
}};

bool Compounds(double larger, double smaller) {
  for (const auto& [a, b] : kCompounds)
    if (a == larger && b == smaller) return true;
  return false;
}

// Where the next part of a compound length would begin after a unit that ends before token
// i: past the period of an abbreviation and one separator (",", "&", "+", "and", "plus", ",
// and", or the "[" of a transcriber's insertion): "8 ch. 50 lks.", "8 chains, 50 links", "8
// chains & 50 links", "5 poles + 6 links", "89 Chains [thirty links - written above]".
std::size_t NextPart(const Tokens& t, std::size_t i, bool abbreviation) {
  if (abbreviation && t.IsAttachedMark(i, ".")) ++i;
  if (t.IsMark(i, ",")) ++i;
  // "eighty nine Chains [thirty links - written above so insert here]": the clerk's
  // interlined part, which the transcriber puts in brackets where it belongs.
  if (t.IsMark(i, "[")) return i + 1;
  if (t.IsAnyMark(i, {"&", "+"}) || t.IsAnyWord(i, {"and", "plus"})) ++i;
  return i;
}

// A fraction of the unit just read: "six poles and a half", "20 chains and 1/2".
std::optional<NumberRead> FractionOfUnit(const Tokens& t, std::size_t i) {
  if (!t.IsWord(i, "and")) return std::nullopt;
  std::optional<NumberRead> fraction = ReadNumber(t, i + 1);
  if (!fraction || !fraction->fraction || fraction->value >= 1) return std::nullopt;
  return fraction;
}

constexpr const char* kUnitList =
    "a unit of length (feet, ft, ', metres, m, chains, ch, links, rods, poles, perches, yards, "
    "ropes, miles, varas, arpents)";

}  // namespace

std::optional<LengthRead> ReadLength(const Tokens& t, std::size_t pos,
                                     const LengthSettings& settings, bool required,
                                     std::optional<Refusal>& refused) {
  std::optional<NumberRead> q = ReadNumber(t, pos);
  // "West 2 5. O feet": a number the print broke, when a unit follows it and it names nothing.
  if (std::optional<NumberRead> broken = ReadBrokenNumber(t, pos);
      broken && !IsNoDistance(t, pos)) {
    std::optional<Refusal> ignored;
    if (UnitAtToken(t, broken->end, settings, ignored)) q = broken;
  }
  if (!q) {
    if (required) refused = t.RefuseAt(pos, "a distance");
    return std::nullopt;
  }
  std::size_t unitAt = q->end;
  if (q->fraction && q->value < 1 && t.IsWord(unitAt, "of") && t.IsAnyWord(unitAt + 1, {"a", "an"}))
    unitAt += 2;  // "three quarters of a pole"
  std::optional<UnitAt> unit = UnitAtToken(t, unitAt, settings, refused);
  if (!unit && !refused && q->whole && q->value < 1000 && t.IsAttachedMark(unitAt, ".") &&
      unitAt + 1 < t.size() && t[unitAt + 1].kind == TokenKind::kWord)
    unit = UnitAtToken(t, unitAt + 1, settings, refused);  // a clerk's period: "9. poles"
  if (refused) return std::nullopt;
  // "81.3 *892feet": the unit after the reporter's page mark, said in a warning.
  bool pageMark = !unit && IsPageMark(t, unitAt);
  if (pageMark) {
    unit = UnitAtToken(t, unitAt + 2, settings, refused);
    if (refused || !unit) return std::nullopt;
  }
  LengthRead length;
  if (!unit) {
    if (!settings.bare) {
      if (required) refused = t.RefuseAt(q->end, std::string(kUnitList) + " after the number");
      return std::nullopt;
    }
    length = {q->value * settings.bare->feet, settings.bare, false, q->decimals, true, pos, q->end};
    length.unitFeet = settings.bare->feet;
  } else {
    length = {q->value * unit->feet, unit->echo, false, q->decimals, false, pos, unit->end};
    length.unitFeet = unit->feet;
    if (auto fraction = FractionOfUnit(t, unit->end)) {
      length.feet += fraction->value * unit->feet;
      length.decimals = 2;
      length.end = fraction->end;
    }
    double last = unit->feet;
    bool abbreviation = unit->abbreviation;
    while (true) {
      std::size_t at = NextPart(t, length.end, abbreviation);
      std::optional<NumberRead> more = ReadNumber(t, at);
      if (!more) break;
      std::optional<UnitAt> smaller = UnitAtToken(t, more->end, settings, refused);
      if (refused) return std::nullopt;
      if (!smaller || !Compounds(last, smaller->feet)) break;
      length.feet += more->value * smaller->feet;
      length.compound = true;
      length.decimals = more->decimals;
      length.end = smaller->end;
      last = smaller->feet;
      abbreviation = smaller->abbreviation;
    }
  }
  length.assumed = q->assumed ? q->assumed : unit ? unit->assumed : nullptr;
  if (pageMark) length.assumed = "the reporter's page mark (a star and the page's number) left out";
  if (!(length.feet <= kLongestFeet)) {
    refused = t.RefuseAt(pos, "a distance of at most 100,000,000 ft");
    return std::nullopt;
  }
  return length;
}

bool InchesAlone(const Tokens& t, const LengthRead& length) {
  std::size_t unit = t.IsAttachedMark(length.end - 1, ".") ? length.end - 2 : length.end - 1;
  return !length.compound &&
         (t.IsAnyWord(unit, {"inch", "inches", "in"}) || t.IsAnyMark(unit, {"\"", "″"}));
}

bool SizeOfAMark(const Tokens& t, const LengthRead& length) {
  std::size_t next = length.end;
  if (t.IsAttachedMark(next, ".")) ++next;  // a period the length left ("5 ft. long")
  return InchesAlone(t, length) ||
         t.IsAnyWord(next, {"long", "high", "tall", "deep", "thick", "square", "diameter", "diam"});
}

tract::LengthNotation WrittenLength(const LengthRead& length) {
  return tract::LengthNotation{length.unit, length.compound, length.decimals};
}

// `a` and `b` the same but for the case of their ASCII letters; asked of every word a reader
// tries as a unit, so it makes no copy of either.
bool SameButCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (lower(a[k]) != lower(b[k])) return false;
  return true;
}

const tract::LengthUnit* LengthUnitWritten(std::string_view name, const LengthSettings& settings) {
  if (const tract::LengthUnit* row = tract::LengthUnitNamed(name)) return row;
  for (const tract::LengthUnit& unit : tract::LengthUnits()) {
    std::string_view plural = unit.name;
    if (SameButCase(name, plural) ||
        (plural.size() == name.size() + 1 && SameButCase(plural.substr(name.size()), "s") &&
         SameButCase(name, plural.substr(0, name.size()))))
      return &unit;
  }
  for (std::string_view word : kVaraWords)
    if (SameButCase(name, word)) return settings.vara;
  for (std::string_view word : kArpentWords)
    if (SameButCase(name, word))
      return settings.arpent ? settings.arpent : tract::LengthUnitNamed("arp");
  for (const UnitWord& w : kUnitWords)
    if (w.feet >= 1 && SameButCase(name, w.word)) return tract::LengthUnitNamed(w.echoKey);
  return nullptr;
}

}  // namespace q2::deed
