#include "deed/call_audit.h"

#include <string>
#include <string_view>

#include "deed/bearing_reading.h"
#include "deed/deed_phrases.h"
#include "deed/number_reading.h"

namespace q2::deed {
namespace {

// The words after a length that make it the width of a road, also past the way it runs ("a ten
// foot, North and South alley").
bool WidthOfAWay(const Tokens& t, std::size_t i) {
  std::size_t k = t.IsMark(i, ",") ? i + 1 : i;
  auto cardinal = [&t](std::size_t w) {
    return t.IsAnyWord(w, {"north", "south", "east", "west"});
  };
  if (cardinal(k) && t.IsAnyWord(k + 1, {"and", "&"}) && cardinal(k + 2)) i = k + 3;
  // "a strip of land 10 feet wide", "a strip 20 feet in width"
  if (t.IsWord(i, "wide") || (t.IsWord(i, "in") && t.IsWord(i + 1, "width"))) return true;
  return t.IsAnyWord(i, {"right-of-way", "right", "road", "roadway", "street", "alley", "highway",
                         "lane", "avenue", "drive", "ditch"});
}

// "thence ... 154 feet to a point on said Bar 10 feet distant from South Bank of Ditch": a
// length "distant from" something in the words after a call's "to" says where the call ends,
// which the call has placed already.
bool PlacesTheCorner(const Tokens& t, const std::vector<bool>& accounted, std::size_t first,
                     std::size_t end) {
  std::size_t after = t.IsMark(end, ",") ? end + 1 : end;
  if (!t.IsWord(after, "distant") || !(FromWord(t, after + 1) || t.IsWord(after + 1, "of")))
    return false;
  bool to = false;
  for (std::size_t k = first; k-- > 0;) {
    if (IsThence(t, k) || t.IsMark(k, ";")) return false;
    if (k < accounted.size() && accounted[k]) return to;
    to = to || t.IsWord(k, "to");
  }
  return false;
}

// "..., which point is a flat iron bar ... and distant North from the fence of H.T. West 34
// feet": the length at `first`, after "distant" and what it is "from" (no number between), in
// a clause that says it describes the point ("which point is", "said point being"), places the
// corner again, which its tie or call has placed.
bool DescribesThePoint(const Tokens& t, std::size_t first) {
  std::size_t distant = first;
  bool from = false;
  for (std::size_t k = first; k-- > 0 && first - k <= 12;) {
    if (IsThence(t, k) || t.IsMark(k, ";") || t.IsNumber(k)) return false;
    from = from || FromWord(t, k).has_value();
    if (t.IsWord(k, "distant")) {
      distant = k;
      break;
    }
  }
  if (distant == first || !from) return false;
  for (std::size_t k = distant; k-- > 0 && distant - k <= 30;) {
    if (IsThence(t, k) || t.IsMark(k, ";")) return false;
    if (t.IsAnyWord(k, {"which", "said"}) && t.IsWord(k + 1, "point")) return true;
  }
  return false;
}

std::string Quoted(const Tokens& t, std::size_t first, std::size_t end) {
  return "'" + TokenText(t, first, end) + "'";
}

// "about Six Miles within the Boundary Line of the Northern Neck", "situated about 1,200 feet
// northwest of Central telegraph station": a distance that no one measured, in miles or
// before a direction and "of", where the land lies, no call.
bool AboutPlace(const Tokens& t, std::size_t i, const LengthRead& length) {
  if (i == 0 || !t.IsAnyWord(i - 1, {"about", "abt", "nearly", "some"})) return false;
  if (length.unit && std::string_view(length.unit->key) == "mi") return true;
  std::size_t at = t.IsMark(length.end, ",") ? length.end + 1 : length.end;
  std::optional<Refusal> ignored;
  auto bearing = ReadBearing(t, at, DirectionSettings{}, ignored);
  return bearing && bearing->begin == at &&
         (t.IsWord(bearing->end, "of") || FromWord(t, bearing->end).has_value());
}

// "containing Fifty three poles", "containing Eleven acres & forty eight poles": an area in
// square poles, no distance.
bool AnArea(const Tokens& t, std::size_t i) {
  if (i >= 2 && (t.IsWord(i - 1, "and") || t.IsMark(i - 1, "&")) &&
      t.IsAnyWord(i - 2, {"acre", "acres"}))
    return true;
  return i > 0 && t.IsAnyWord(i - 1, {"contain", "contains", "containing", "contained"});
}

}  // namespace

std::vector<Warning> AuditCallWords(const Tokens& t, std::size_t first, std::size_t end,
                                    const LengthSettings& lengths) {
  std::vector<Warning> warnings;
  for (std::size_t i = first; i < end && i < t.size(); ++i) {
    if (!t.IsNumber(i)) continue;
    std::optional<Refusal> ignored;
    auto length = ReadLength(t, i, lengths, false, ignored);
    bool remark = length && !length->bare &&
                  (SizeOfAMark(t, *length) || WidthOfAWay(t, length->end) || t.IsWord(i - 1, "at"));
    // "said Lot 1 and 2": a number in a list after one that names something names too.
    bool listed = i >= 2 && (t.IsAnyWord(i - 1, {"and", "to"}) || t.IsAnyMark(i - 1, {",", "&"})) &&
                  t.IsNumber(i - 2) && IsNoDistance(t, i - 2);
    bool named = (listed || IsNoDistance(t, i)) && !t.IsMark(i + 1, "%");
    if (remark) i = length->end - 1;
    if (named)
      if (auto number = ReadNumber(t, i)) i = number->end - 1;  // "the Jones 1/3 league"
    if (remark || named) continue;
    std::size_t quoteEnd = t.IsMark(i + 1, "%") ? i + 2 : i + 1;
    warnings.push_back(Warning{t[i].line, t[i].column,
                               "'" + TokenText(t, i, quoteEnd) + "' in the words of the call '" +
                                   TokenText(t, first, end) +
                                   "' is not part of its bearing or distance"});
  }
  return warnings;
}

std::vector<Warning> AuditAssumed(const Tokens& t, const std::optional<BearingRead>& bearing,
                                  const std::optional<LengthRead>& length) {
  std::vector<Warning> warnings;
  if (bearing && bearing->assumed) {
    tract::AngleNotation notation = bearing->notation;
    warnings.push_back(Warning{t[bearing->begin].line, t[bearing->begin].column,
                               Quoted(t, bearing->begin, bearing->end) + " is read as " +
                                   tract::BearingText(bearing->azimuth, notation) + ": " +
                                   bearing->assumed});
  }
  if (length && length->assumed && length->unit)
    warnings.push_back(
        Warning{t[length->begin].line, t[length->begin].column,
                Quoted(t, length->begin, length->end) + " is read as " +
                    (length->compound && length->unit->subPerUnit > 0
                         ? tract::CompoundLengthText(length->feet, *length->unit, length->decimals)
                         : tract::LengthText(length->feet, *length->unit, length->decimals)) +
                    ": " + length->assumed});
  return warnings;
}

std::vector<Warning> AuditWords(const Tokens& t, const std::vector<bool>& accounted,
                                const LengthSettings& lengths) {
  std::vector<Warning> warnings;
  auto warn = [&](std::size_t first, std::string message) {
    warnings.push_back(Warning{t[first].line, t[first].column, std::move(message)});
  };
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i < accounted.size() && accounted[i]) continue;
    std::optional<Refusal> ignored;
    if (auto bearing = ReadBearing(t, i, DirectionSettings{}, ignored);
        bearing && !bearing->tentative) {
      warn(i, Quoted(t, i, bearing->end) + " is not part of any call");
      i = bearing->end - 1;
      continue;
    }
    if (!t.IsNumber(i)) {
      // "eighty nine Chains [thirty links ...]": a length in words.
      if (!IsNumberWord(t, i) || (i > 0 && IsNumberWord(t, i - 1))) continue;
      auto words = ReadLength(t, i, lengths, false, ignored);
      if (!words || words->bare || SizeOfAMark(t, *words) || WidthOfAWay(t, words->end) ||
          AnArea(t, i) || AboutPlace(t, i, *words))
        continue;
      warn(i, Quoted(t, i, words->end) + " is not part of any call");
      i = words->end - 1;
      continue;
    }
    if (IsNoDistance(t, i)) continue;
    auto length = ReadLength(t, i, lengths, false, ignored);
    if (length && !length->bare) {
      if (!SizeOfAMark(t, *length) && !AnArea(t, i) && !WidthOfAWay(t, length->end) &&
          !AboutPlace(t, i, *length) && !PlacesTheCorner(t, accounted, i, length->end) &&
          !DescribesThePoint(t, i)) {
        if (i > 0 && IsVagueDirection(t, i - 1))
          warn(i - 1, Quoted(t, i - 1, length->end) + ": a vague direction is no call");
        else
          warn(i, Quoted(t, i, length->end) + " is not part of any call");
      }
      i = length->end - 1;
      continue;
    }
    bool year = t[i].decimals == 0 && t[i].value >= 1600 && t[i].value <= 2100 &&
                t[i].text.find(',') == std::string::npos;
    if (length && length->bare && !year) {
      warn(i, Quoted(t, i, length->end) + " is not part of any call");
      i = length->end - 1;
      continue;
    }
    // "253.110. All parts of ...": the number of a statute's paragraph, at the head of its line.
    bool paragraph = (i == 0 || t[i].lineBefore) && t.IsAttachedMark(i + 1, ".") &&
                     (i + 2 >= t.size() || t[i + 2].spaceBefore);
    if (t[i].decimals > 0 && !paragraph) warn(i, Quoted(t, i, i + 1) + " is not part of any call");
  }
  return warnings;
}

}  // namespace q2::deed
