#include "deed/call_audit.h"

#include <string>

#include "deed/bearing_reading.h"
#include "deed/deed_phrases.h"

namespace q2::deed {
namespace {

// Words before a number that say what it numbers: never a distance.
bool NumbersSomething(const Tokens& t, std::size_t i) {
  std::size_t k = i;
  if (k > 0 && t.IsAttachedMark(k - 1, ".")) --k;
  if (k > 0 && t.IsMark(k - 1, "#")) return true;
  return k > 0 &&
         t.IsAnyWord(k - 1,
                     {"lot",        "lots",     "block",    "blk",      "blocks",     "section",
                      "sections",   "sec",      "township", "twp",      "range",      "rge",
                      "rng",        "volume",   "vol",      "page",     "pages",      "pg",
                      "book",       "bk",       "plat",     "cabinet",  "cab",        "slide",
                      "map",        "tract",    "parcel",   "no",       "number",     "survey",
                      "abstract",   "abs",      "document", "doc",      "instrument", "file",
                      "reception",  "highway",  "hwy",      "route",    "road",       "fm",
                      "interstate", "unit",     "phase",    "article",  "chapter",    "series",
                      "year",       "dated",    "january",  "february", "march",      "april",
                      "may",        "june",     "july",     "august",   "september",  "october",
                      "november",   "december", "jan",      "feb",      "mar",        "apr",
                      "jun",        "jul",      "aug",      "sep",      "sept",       "oct",
                      "nov",        "dec",      "ad",       "d",        "of",         "and",
                      "lot's",      "tracts",   "parcels",  "street",   "avenue",     "ave",
                      "county",     "state",    "us",       "sh",       "ih",         "cr",
                      "precinct",   "district", "school",   "census",   "id",         "serial"});
}

// Words after a number that say what it counts or that it is a date or an ordinal.
bool CountsSomething(const Tokens& t, std::size_t i) {
  std::size_t k = i + 1;
  if (t.IsNumber(i) && k < t.size() && !t[k].spaceBefore &&
      t.IsAnyWord(k, {"st", "nd", "rd", "th"}))
    return true;
  if (t.IsMark(k, "/") || t.IsMark(k, "%")) return true;
  return t.IsAnyWord(k, {"acres", "acre", "ac", "sq", "square", "percent", "hectares", "ha", "day",
                         "days", "years", "year", "a.d", "ad"});
}

// The words after a length that make it the width of a road.
bool WidthOfAWay(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"right-of-way", "right", "road", "roadway", "street", "alley", "highway",
                         "lane", "avenue", "drive", "ditch"});
}

std::string Quoted(const Tokens& t, std::size_t first, std::size_t end) {
  return "'" + TokenText(t, first, end) + "'";
}

}  // namespace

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
    if (!t.IsNumber(i)) continue;
    if (NumbersSomething(t, i) || CountsSomething(t, i)) continue;
    auto length = ReadLength(t, i, lengths, false, ignored);
    if (length && !length->bare) {
      std::size_t unit = t.IsAttachedMark(length->end - 1, ".") ? length->end - 2 : length->end - 1;
      bool inches = !length->compound &&
                    (t.IsAnyWord(unit, {"inch", "inches", "in"}) || t.IsAnyMark(unit, {"\"", "″"}));
      if (!inches && !WidthOfAWay(t, length->end)) {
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
    if (t[i].decimals > 0) warn(i, Quoted(t, i, i + 1) + " is not part of any call");
  }
  return warnings;
}

}  // namespace q2::deed
