#include "deed/deed_phrases.h"

#include <string>
#include <string_view>

namespace q2::deed {
namespace {

bool IsBeginningWord(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"beginning", "begining", "beginnning"});
}

// The token after a word and the period a recorder writes after its abbreviation.
std::size_t AfterAbbreviation(const Tokens& t, std::size_t i) {
  return t.IsAttachedMark(i + 1, ".") ? i + 2 : i + 1;
}

// "P.O.B." and "T.P.O.B.": letters each followed by a period.
std::optional<std::size_t> DottedLetters(const Tokens& t, std::size_t i, std::string_view letters) {
  for (char c : letters) {
    if (!t.IsWord(i, std::string(1, c)) || !t.IsAttachedMark(i + 1, ".")) return std::nullopt;
    i += 2;
  }
  return i;
}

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
                      "nov",        "dec",      "ad",       "d",        "lot's",      "tracts",
                      "parcels",    "street",   "avenue",   "ave",      "county",     "state",
                      "us",         "sh",       "ih",       "cr",       "precinct",   "grant",
                      "patent",     "entry",    "league",   "labor",    "district",   "school",
                      "census",     "id",       "serial"});
}

// Words after a number that say what it counts or that it is a date or an ordinal.
bool CountsSomething(const Tokens& t, std::size_t i) {
  std::size_t k = i + 1;
  if (t.IsNumber(i) && k < t.size() && !t[k].spaceBefore &&
      t.IsAnyWord(k, {"st", "nd", "rd", "th"}))
    return true;
  if (t.IsMark(k, "/") || t.IsMark(k, "%")) return true;
  if (t.IsMark(k, ")") && t.IsMark(i - 1, "(")) ++k;  // "the following four (4) courses"
  if (t.IsAnyWord(k, {"courses", "course", "calls", "bearings"})) return true;
  // "containing 0.69 of an acre"
  if (t.IsWord(k, "of") && t.IsAnyWord(k + 1, {"an", "a"}) && t.IsAnyWord(k + 2, {"acre", "acres"}))
    return true;
  if (IsMilePost(t, i)) return true;
  return t.IsAnyWord(k, {"acres", "acre", "ac", "sq", "square", "percent", "hectares", "ha", "day",
                         "days", "years", "year", "a.d", "ad"});
}

// The coordinates of a point named by a capital: "A(8000.000,5000.000)", "B (100, 200)".
bool IsCoordinate(const Tokens& t, std::size_t i) {
  std::size_t open = i;
  if (t.IsMark(open - 1, ",") && t.IsNumber(open - 2)) open -= 2;
  if (open < 2 || !t.IsMark(open - 1, "(") || !t.IsAnyMark(i + 1, {",", ")"})) return false;
  const Token& name = t[open - 2];
  return name.kind == TokenKind::kWord && name.text.size() == 1 && name.text[0] >= 'A' &&
         name.text[0] <= 'Z';
}

}  // namespace

bool IsNoDistance(const Tokens& t, std::size_t i) {
  return NumbersSomething(t, i) || CountsSomething(t, i) || IsCoordinate(t, i);
}

bool IsMilePost(const Tokens& t, std::size_t i) {
  return t.IsNumber(i) && t.IsAnyWord(i + 1, {"mile", "miles", "mi"}) &&
         t.IsAnyWord(i + 2, {"post", "posts", "stake", "marker", "stone", "corner", "monument"});
}

bool IsThence(const Tokens& t, std::size_t i) {
  if (t.IsAnyWord(i, {"thence", "thense", "thance"})) return true;
  // "Then Surveyed for James Roberts 50 acres", "then laid out": the surveyor's "then" of
  // time, no call.
  if (t.IsWord(i, "then"))
    return !t.IsAnyWord(i + 1, {"surveyed", "survey'd", "surveyd", "laid", "resurveyed"});
  // "TH" of the recorders, never the "th" of "5th".
  return t.IsWord(i, "th") && t[i].spaceBefore;
}

std::size_t AfterThence(const Tokens& t, std::size_t i) {
  return AfterAbbreviation(t, i);
}

std::optional<std::size_t> BeginningMention(const Tokens& t, std::size_t i) {
  if (t.IsAnyWord(i, {"pob", "tpob"})) return AfterAbbreviation(t, i);
  if (auto end = DottedLetters(t, i, "pob")) return end;
  if (auto end = DottedLetters(t, i, "tpob")) return end;
  std::size_t at = i;
  if (t.IsAnyWord(at, {"true", "actual", "real"})) ++at;
  // "pointof beginning": a page's OCR may run the two words together.
  if (t.IsAnyWord(at, {"pointof", "placeof"}) && IsBeginningWord(t, at + 1)) return at + 2;
  if (t.IsAnyWord(at, {"point", "place", "pt"})) {
    std::size_t of = AfterAbbreviation(t, at);
    if (t.IsWord(of, "of") && IsBeginningWord(t, of + 1)) return of + 2;
    if (t.IsAnyWord(of, {"pob"})) return AfterAbbreviation(t, of);
    return std::nullopt;
  }
  if (t.IsWord(i, "the") && IsBeginningWord(t, i + 1)) {
    if (t.IsWord(i + 2, "of")) return std::nullopt;  // the beginning of a curve
    if (t.IsAnyWord(i + 2, {"corner", "point"})) return i + 3;
    return i + 2;
  }
  if (IsBeginningWord(t, i) && t.IsAnyWord(i + 1, {"corner", "point"})) return i + 2;
  if (t.IsWord(i, "the") && t.IsWord(i + 1, "first") && t.IsAnyWord(i + 2, {"station", "corner"}))
    return i + 3;
  if (t.IsWord(i, "the") && t.IsWord(i + 1, "starting") && t.IsAnyWord(i + 2, {"point", "corner"}))
    return i + 3;
  if (t.IsAnyWord(i, {"point", "place"}) && t.IsWord(i + 1, "of") &&
      t.IsWord(i + 2, "commencement"))
    return i + 3;
  // "then to begin"
  if (t.IsWord(i, "begin") && i > 0 && t.IsWord(i - 1, "to")) return i + 1;
  // "TO BEG." of the recorders.
  if (t.IsWord(i, "beg") && i > 0 && t.IsWord(i - 1, "to")) return AfterAbbreviation(t, i);
  return std::nullopt;
}

bool IsTrueBeginning(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"true", "actual", "real", "tpob"}) ||
         DottedLetters(t, i, "tpob").has_value();
}

bool IsCommencing(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"commencing", "commence", "com", "comm"}) &&
         !(i > 0 && t.IsWord(i - 1, "of"));
}

bool IsStartWord(const Tokens& t, std::size_t i) {
  if (i > 0 && t.IsAnyWord(i - 1, {"of", "the", "to"})) return false;
  // "Begin at a point 30 feet North ...": the imperative of a city's deed.
  bool begin = t.IsWord(i, "begin");
  if (!IsBeginningWord(t, i) && !begin && !t.IsWord(i, "beg") && !IsCommencing(t, i)) return false;
  // The recorders' "COM E 81 FT FR ..." and "BEG 20 FT N OF ..." lead straight into a call.
  if (t.IsAnyWord(i, {"com", "comm", "beg"})) return true;
  std::size_t next = AfterAbbreviation(t, i);
  if (begin) return t.IsWord(next, "at");
  // "Commencing 96.8 rods North and 155 rods West from ...", "Beginning 20 poles North of
  // ...": the beginning placed by a distance from a mark.
  return t.IsAnyWord(next, {"at", "on", "in", "for", "from", "with", "and"}) ||
         t.IsMark(next, ",") || t.IsNumber(next);
}

bool IsClauseStart(const Tokens& t, std::size_t i) {
  if (i == 0 || t[i].lineBefore) return true;
  return t.IsAnyMark(i - 1, {";", ":", ".", ","});
}

namespace {

constexpr std::string_view kVagueDirections[] = {
    "northerly",       "southerly",       "easterly",        "westerly",       "northeasterly",
    "northwesterly",   "southeasterly",   "southwesterly",   "north-easterly", "north-westerly",
    "south-easterly",  "south-westerly",  "northwardly",     "southwardly",    "eastwardly",
    "westwardly",      "northward",       "southward",       "eastward",       "westward",
    "northeastwardly", "northwestwardly", "southeastwardly", "southwestwardly"};

// One letter of the stem differs, not the first: the OCR's "NOltherly" for northerly; the
// ending stays ("Easterby" is a name).
bool OneLetterOff(std::string_view word, std::string_view canonical) {
  constexpr std::size_t kEnding = 4;  // "erly", "ward", "rdly"
  if (word.size() != canonical.size() || word.size() < 8 || word[0] != canonical[0] ||
      word.substr(word.size() - kEnding) != canonical.substr(canonical.size() - kEnding))
    return false;
  int differ = 0;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (word[k] != canonical[k]) ++differ;
  return differ == 1;
}

}  // namespace

std::optional<std::string_view> VagueDirection(const Tokens& t, std::size_t i) {
  if (i >= t.size() || t[i].kind != TokenKind::kWord) return std::nullopt;
  std::string word;
  for (char c : t[i].text) word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view canonical : kVagueDirections)
    if (word == canonical) return canonical;
  for (std::string_view canonical : kVagueDirections)
    if (OneLetterOff(word, canonical)) return canonical;
  return std::nullopt;
}

bool IsVagueDirection(const Tokens& t, std::size_t i) {
  return VagueDirection(t, i).has_value();
}

std::optional<std::size_t> FromWord(const Tokens& t, std::size_t i) {
  if (t.IsWord(i, "from")) return i + 1;
  if (t.IsWord(i, "fr")) return AfterAbbreviation(t, i);
  return std::nullopt;
}

std::size_t AfterRestatedDirection(const Tokens& t, std::size_t i) {
  if (!t.IsMark(i, "(") || !t.IsMark(i + 2, ")") ||
      !t.IsAnyWord(i + 1, {"n", "s", "e", "w", "ne", "nw", "se", "sw"}))
    return i;
  return i + 3;
}

std::string TokenText(const Tokens& t, std::size_t first, std::size_t end) {
  std::string text;
  for (std::size_t k = first; k < end && k < t.size(); ++k) {
    if (k > first && t[k].spaceBefore) text += ' ';
    text += t[k].text;
  }
  return text;
}

bool IsPageMark(const Tokens& t, std::size_t i) {
  return t.IsMark(i, "*") && t[i].spaceBefore && t.IsNumber(i + 1) && !t[i + 1].spaceBefore &&
         t[i + 1].decimals == 0;
}

}  // namespace q2::deed
