#include "deed/bearing_reading.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "deed/deed_phrases.h"
#include "deed/number_reading.h"

namespace q2::deed {
namespace {

// A mark or a word written with a number: degrees, minutes or seconds. The degree sign as
// pages print it: a ring operator "∘", and the broken bar "¦" of a county's web pages; the
// clerks' "deges", "degr", the typist's "dets", and the clerk's c written onto the degrees
// before the letter that ends the bearing ("N 40c E", "N18cWest"; elsewhere his c is chains).
bool IsDegreeMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyMark(i, {"°", "º", "˚", "*", "∘", "¦"})) return !IsPageMark(t, i);
  if (t.IsAnyWord(i, {"deg", "degs", "degree", "degrees", "deges", "degr", "degrs", "dets"}))
    return true;
  if (t.IsWord(i, "c") && !t[i].spaceBefore) return t.IsAnyWord(i + 1, {"e", "w", "east", "west"});
  return t.IsWord(i, "d") && !t[i].spaceBefore;
}

// "de-" / "grees", "deg- rees": the word degrees broken by a hyphen at the end of a printed
// line (or before a blank the OCR left of it). The token after it, or 0 where it is not so.
std::size_t BrokenDegreeWord(const Tokens& t, std::size_t i) {
  if (i + 2 >= t.size() || t[i].kind != TokenKind::kWord || !t.IsAttachedMark(i + 1, "-") ||
      t[i + 2].kind != TokenKind::kWord || !t[i + 2].spaceBefore)
    return 0;
  std::string joined = std::string(t[i].text) + std::string(t[i + 2].text);
  for (char& c : joined) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return joined == "degrees" || joined == "degree" ? i + 3 : 0;
}

// The number of tokens of a minutes mark at i: ' ′ ’ ‘ (but not two of them, seconds), min.
std::size_t MinuteMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyMark(i, {"'", "′", "’", "‘"})) return t.IsAttachedMark(i + 1, t[i].text) ? 0 : 1;
  if (t.IsAnyWord(i, {"min", "mins", "minute", "minutes"})) return 1;
  return t.IsWord(i, "m") && !t[i].spaceBefore ? 1 : 0;
}

// A seconds mark of one character: " ″ ”.
bool IsSecondsQuote(const Tokens& t, std::size_t i) {
  return t.IsAnyMark(i, {"\"", "″", "”"});
}

std::size_t SecondMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyMark(i, {"\"", "″", "”", "“"})) return 1;
  if (t.IsAnyMark(i, {"'", "′", "’"}) && t.IsAttachedMark(i + 1, t[i].text)) return 2;
  if (t.IsAnyWord(i, {"sec", "secs", "second", "seconds"})) return 1;
  return t.IsWord(i, "s") && !t[i].spaceBefore ? 1 : 0;
}

// The OCR's letter t for a minutes mark, written onto the number ("89°59t East"): 1, else 0.
std::size_t OcrMinuteMark(const Tokens& t, std::size_t i) {
  return t.IsWord(i, "t") && !t[i].spaceBefore && !t.IsAttachedMark(i + 1, "'") ? 1 : 0;
}

// The OCR's t' for a seconds mark ("00°00'30t' West"): 2, else 0.
std::size_t OcrSecondMark(const Tokens& t, std::size_t i) {
  return t.IsWord(i, "t") && !t[i].spaceBefore && t.IsAttachedMark(i + 1, "'") ? 2 : 0;
}

// The token after the mark at i, and after the period of an abbreviated word ("deg.").
std::size_t AfterWordMark(const Tokens& t, std::size_t i) {
  bool word = i < t.size() && t[i].kind == TokenKind::kWord;
  return word && t.IsAttachedMark(i + 1, ".") ? i + 2 : i + 1;
}

bool IsHyphen(const Tokens& t, std::size_t i) {
  return t.IsAnyMark(i, {"-", "–", "‐"}) && !t[i].spaceBefore;
}

bool IsWhole(const Token& number) {
  return number.decimals == 0;
}

struct Parts {
  double degrees = 0;
  std::optional<double> minutes;
  std::optional<double> seconds;
  int minuteDecimals = 0;
  int secondDecimals = 0;
};

// Minutes below 60 after whole degrees, seconds below 60 after whole minutes.
std::optional<AngleRead> Checked(const Tokens& t, std::size_t pos, const Parts& p,
                                 std::optional<Refusal>& refused) {
  if (p.minutes && std::floor(p.degrees) != p.degrees) {
    refused = t.RefuseAt(pos, "whole degrees before the minutes");
    return std::nullopt;
  }
  if ((p.minutes && *p.minutes >= 60) || (p.seconds && *p.seconds >= 60)) {
    refused = t.RefuseAt(pos, "minutes and seconds below 60");
    return std::nullopt;
  }
  if (p.seconds && std::floor(*p.minutes) != *p.minutes) {
    refused = t.RefuseAt(pos, "whole minutes before the seconds");
    return std::nullopt;
  }
  AngleRead a;
  a.degrees = p.degrees + p.minutes.value_or(0) / 60 + p.seconds.value_or(0) / 3600;
  a.marked = true;
  a.dms = true;
  // Decimal minutes are echoed as seconds with the decimals that keep their value.
  a.decimals = p.seconds ? p.secondDecimals : std::max(0, p.minuteDecimals - 1);
  return a;
}

// 45-30-15 (whole degrees and minutes, seconds with decimals).
std::optional<AngleRead> HyphenAngle(const Tokens& t, std::size_t pos,
                                     std::optional<Refusal>& refused) {
  Parts p;
  p.degrees = t[pos].value;
  if (!t.IsNumber(pos + 2) || t[pos + 2].spaceBefore) {
    refused = t.RefuseAt(pos + 2, "minutes after the hyphen");
    return std::nullopt;
  }
  p.minutes = t[pos + 2].value;
  p.minuteDecimals = t[pos + 2].decimals;
  std::size_t end = pos + 3;
  if (IsHyphen(t, end) && t.IsNumber(end + 1) && !t[end + 1].spaceBefore) {
    p.seconds = t[end + 1].value;
    p.secondDecimals = t[end + 1].decimals;
    end += 2;
  }
  auto a = Checked(t, pos, p, refused);
  if (a) a->end = end;
  return a;
}

// Where the minutes or seconds would begin after the degrees or minutes that end before
// token i: past "," and "and" ("85 degrees, 10 minutes and 15 seconds"), when a number
// follows them.
std::size_t BeforeNextPart(const Tokens& t, std::size_t i) {
  std::size_t at = t.IsMark(i, ",") ? i + 1 : i;
  if (t.IsWord(at, "and")) ++at;
  return at != i && ReadNumber(t, at) ? at : i;
}

}  // namespace

std::optional<AngleRead> ReadAngle(const Tokens& t, std::size_t pos,
                                   std::optional<Refusal>& refused) {
  std::optional<NumberRead> first = ReadNumber(t, pos);
  if (!first) return std::nullopt;
  // "45-30-15"; "8-foot walk" is no angle.
  if (t.IsNumber(pos) && first->end == pos + 1 && IsHyphen(t, pos + 1) && IsWhole(t[pos]) &&
      pos + 2 < t.size() && t[pos + 2].kind != TokenKind::kWord)
    return HyphenAngle(t, pos, refused);
  std::size_t i = first->end;
  bool degreeMark = IsDegreeMark(t, i);
  if (degreeMark) {
    i = AfterWordMark(t, i);
  } else if (std::size_t broken = BrokenDegreeWord(t, i)) {
    degreeMark = true;  // "seventy-four de-" / "grees east"
    i = broken;
  }
  // 45 1/2, 45½, "forty-five and a half", with or without a degree mark after them.
  if (first->fraction) return AngleRead{first->value, degreeMark, true, 2, i};
  Parts p;
  p.degrees = first->value;
  // "forty-five degrees and a half"
  if (std::optional<NumberRead> half =
          degreeMark && t.IsWord(i, "and") && first->whole ? ReadNumber(t, i + 1) : std::nullopt;
      half && half->fraction && half->value < 1)
    return AngleRead{first->value + half->value, true, true, 2, half->end};
  std::optional<NumberRead> minutes = ReadNumber(t, degreeMark ? BeforeNextPart(t, i) : i);
  const char* assumed = nullptr;
  std::size_t minuteMark = minutes ? MinuteMark(t, minutes->end) : 0;
  if (minutes && minuteMark == 0 && degreeMark) {
    minuteMark = OcrMinuteMark(t, minutes->end);
    if (minuteMark > 0) assumed = "the letter t read as a minutes mark";
  }
  if (minutes && minuteMark == 0 && degreeMark && minutes->whole && minutes->value < 60 &&
      IsSecondsQuote(t, minutes->end) && !ReadNumber(t, minutes->end + 1)) {
    // "48 degrees 15\" W": seconds with no minutes are never written so; the mark is the
    // minutes'.
    minuteMark = 1;
    assumed = "a seconds mark read as minutes, since no minutes are written before it";
  }
  // "North 4 deg. 37 East", "North 83 deg., 20 West": minutes without their mark, right before
  // the letter that ends the bearing.
  if (minutes && minuteMark == 0 && degreeMark && first->whole && minutes->whole &&
      !minutes->words && minutes->value < 60 &&
      t.IsAnyWord(minutes->end, {"e", "w", "east", "west", "et", "wt"})) {
    p.minutes = minutes->value;
    i = minutes->end;
    assumed = "the number after the degrees read as minutes (no mark after it)";
  }
  if (minutes && minuteMark > 0) {
    p.minutes = minutes->value;
    p.minuteDecimals = minutes->decimals;
    i = AfterWordMark(t, minutes->end + minuteMark - 1);
    std::optional<NumberRead> seconds = ReadNumber(t, BeforeNextPart(t, i));
    // After the minutes, a number with a minutes mark can only be the seconds ("42¦16'22'East",
    // the typist's slip for 22").
    std::size_t secondMark = !seconds                          ? 0
                             : SecondMark(t, seconds->end) > 0 ? SecondMark(t, seconds->end)
                             : t.IsAnyMark(seconds->end, {"'", "′", "’"})
                                 ? MinuteMark(t, seconds->end)
                                 : 0;
    if (seconds && secondMark == 0 && OcrSecondMark(t, seconds->end) > 0) {
      secondMark = OcrSecondMark(t, seconds->end);
      assumed = "the letters t' read as a seconds mark";
    }
    if (secondMark > 0) {
      p.seconds = seconds->value;
      p.secondDecimals = seconds->decimals;
      i = AfterWordMark(t, seconds->end + secondMark - 1);
    }
  }
  if (!degreeMark && !p.minutes) {
    // One plain number: whole degrees are echoed in d-m-s, decimal ones as written.
    return AngleRead{first->value, false, first->whole, first->decimals, i};
  }
  if (!p.minutes) return AngleRead{first->value, true, first->whole, first->decimals, i};
  auto a = Checked(t, pos, p, refused);
  if (a) {
    a->end = i;
    a->assumed = assumed;
  }
  return a;
}

namespace {

bool IsNorthOrSouth(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"n", "s", "north", "south"});
}

// "No" and "So" stand for north and south only in a whole bearing ("So 68° Et"), since "No."
// is also a number ("the line of No. 2229").
bool IsNoOrSo(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"no", "so"});
}

bool IsEastOrWest(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"e", "w", "east", "west"});
}

// The letters that end a quadrant bearing: E, W, East, West, and the clerks' Et and Wt.
bool IsEndLetter(const Tokens& t, std::size_t i) {
  return IsEastOrWest(t, i) || t.IsAnyWord(i, {"et", "wt"});
}

char Letter(const Tokens& t, std::size_t i) {
  char c = t[i].text[0];
  return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The token after a direction letter and its optional period ("N." "E."), or the clerk's
// apostrophe of an abbreviation before a distance ("E' 90 poles").
std::size_t AfterLetter(const Tokens& t, std::size_t i) {
  if (t.IsAttachedMark(i + 1, ".")) return i + 2;
  bool apostrophe = t.IsAttachedMark(i + 1, "'") || t.IsAttachedMark(i + 1, "’");
  if (apostrophe && t[i].text.size() == 1 && t.IsNumber(i + 2) && t[i + 2].spaceBefore)
    return i + 2;
  return i + 1;
}

// True when "No" or "So" at i leads what a clause says of its line ("thence No. 115 poles",
// "then with Young's line So. 70 poles"), where it can only be a direction; elsewhere "No."
// numbers something ("Warrant No. 403", "the line of No. 2229").
bool LeadsAsDirection(const Tokens& t, std::size_t i) {
  return i > 0 && (t.IsAnyWord(i - 1, {"thence", "then", "th", "line", "due", "running", "runs"}) ||
                   t.IsMark(i - 1, ";"));
}

// A single prime, ' ′ ’ ‘, not the first of two (seconds).
bool IsPrime(const Tokens& t, std::size_t i) {
  return t.IsAnyMark(i, {"'", "′", "’", "‘"}) && !t.IsAttachedMark(i + 1, t[i].text);
}

// The end letter of a quadrant bearing at i, or past a period at i ("85°. W."); npos for none.
std::size_t EndLetterAt(const Tokens& t, std::size_t i) {
  if (t.IsAttachedMark(i, ".") && IsEndLetter(t, i + 1)) return i + 1;
  return IsEndLetter(t, i) ? i : static_cast<std::size_t>(-1);
}

double CardinalAzimuth(char letter) {
  switch (letter) {
    case 'N':
      return 0;
    case 'E':
      return 90;
    case 'S':
      return 180;
    default:
      return 270;
  }
}

double QuadrantAzimuth(char ns, double angle, char ew) {
  if (ns == 'N') return ew == 'E' ? angle : std::fmod(360 - angle, 360.0);
  return ew == 'E' ? 180 - angle : 180 + angle;
}

constexpr tract::AngleNotation kQuadrantDms{true, true, 0};

// The points of the compass written as one word, and their azimuths.
struct PointWord {
  std::string_view word;  // lower case
  double azimuth;
};

// clang-format off
constexpr std::array<PointWord, 20> kPointWords = {{
    {"ne", 45},          {"se", 135},          {"sw", 225},          {"nw", 315},
    {"northeast", 45},   {"southeast", 135},   {"southwest", 225},   {"northwest", 315},
    {"north-east", 45},  {"south-east", 135},  {"south-west", 225},  {"north-west", 315},
    {"nne", 22.5},       {"ene", 67.5},        {"ese", 112.5},       {"sse", 157.5},
    {"ssw", 202.5},      {"wsw", 247.5},       {"wnw", 292.5},       {"nnw", 337.5},
}};
// clang-format on

std::optional<double> PointAzimuth(const Tokens& t, std::size_t i) {
  for (const PointWord& p : kPointWords)
    if (t.IsWord(i, p.word)) return p.azimuth;
  return std::nullopt;
}

}  // namespace

bool IsIllegibleMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyMark(i, {"?", "_", "…"})) return true;
  if (t.IsMark(i, "[") && t.IsMark(i + 1, "]")) return true;
  return t.IsAnyWord(i, {"illegible", "illeg", "unreadable", "undecipherable", "indistinct",
                         "blank", "torn", "faded", "obscured", "missing"});
}

namespace {

// True when token i begins an angle that cannot be read between the letters of a bearing:
// marks of what is illegible, perhaps with digits or angle marks among them, up to an E or
// W ("N [illegible] E", "N ?? E", "N 4? E", "N 45°?' E").
bool IllegibleGap(const Tokens& t, std::size_t i) {
  bool illegible = false;
  for (std::size_t k = i; k < i + 8 && k < t.size(); ++k) {
    // "N 10' (<-W?) 30 poles": the letter itself in doubt.
    if (IsEndLetter(t, k)) return illegible || t.IsAttachedMark(k + 1, "?");
    if (IsIllegibleMark(t, k)) {
      illegible = true;
      continue;
    }
    bool filler = t.IsNumber(k) || IsDegreeMark(t, k) || MinuteMark(t, k) > 0 ||
                  SecondMark(t, k) > 0 || t.IsAnyMark(k, {"[", "]", "(", ")", ".", "-", "<", ">"});
    if (!filler) return false;
  }
  return false;
}

// "50 1/2" with the blank lost, before its degree mark ("north 501/2 degrees"): the whole
// degrees and a fraction of one digit over one digit, which a quadrant's angle can only be.
std::optional<AngleRead> FusedFraction(const Tokens& t, std::size_t pos) {
  if (!t.IsNumber(pos) || !IsWhole(t[pos]) || t[pos].value < 10 ||
      !t.IsAttachedMark(pos + 1, "/") || !t.IsNumber(pos + 2) || t[pos + 2].spaceBefore ||
      t[pos + 2].text.size() != 1 || !IsDegreeMark(t, pos + 3))
    return std::nullopt;
  double whole = std::floor(t[pos].value / 10);
  double top = t[pos].value - 10 * whole;
  double bottom = t[pos + 2].value;
  if (top == 0 || top >= bottom || whole > 90) return std::nullopt;
  AngleRead a{whole + top / bottom, true, true, 2, AfterWordMark(t, pos + 3)};
  a.assumed = "the fraction run into the degrees read as whole degrees and a fraction";
  return a;
}

// A word of what could not be read run onto the first letter of a bearing: "Sunknown",
// "Nillegible".
bool LetterRunIntoIllegible(const Tokens& t, std::size_t i) {
  if (i >= t.size() || t[i].kind != TokenKind::kWord || t[i].text.size() < 5) return false;
  char first = t[i].text[0];
  if (first != 'N' && first != 'S' && first != 'n' && first != 's') return false;
  std::string rest(t[i].text.substr(1));
  for (char& c : rest) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view word : {"unknown", "illegible", "illeg", "unreadable"})
    if (rest == word) return true;
  return false;
}

// True when the direction word at `pos` follows what could not be read ("[illegible] E",
// "Sunknown E").
bool IllegibleBefore(const Tokens& t, std::size_t pos) {
  std::size_t k = pos;
  while (k > 0 && t.IsAnyMark(k - 1, {"]", ")", "."})) --k;
  if (k == 0) return false;
  return IsIllegibleMark(t, k - 1) || LetterRunIntoIllegible(t, k - 1) ||
         (k < pos && t.IsMark(k - 1, "[") && t.IsMark(k, "]"));
}

// True when an angle's degrees follow token i, perhaps past a mark that is no part of a
// number ("19 degrees", "19% degrees", "19°"): after E or W, the remains of a bearing.
bool AngleAfter(const Tokens& t, std::size_t i) {
  std::optional<NumberRead> number = ReadNumber(t, i);
  if (!number) return false;
  std::size_t k = number->end;
  if (t.IsAnyMark(k, {"%", "?", "/"})) ++k;
  return IsDegreeMark(t, k) && !t.IsMark(k, "*");
}

std::optional<BearingRead> RefuseIllegible(const Tokens& t, std::size_t at,
                                           std::optional<Refusal>& refused) {
  refused = t.RefuseAt(at, "the angle of the bearing, written so that it can be read");
  return std::nullopt;
}

// N 45 30 15 E: up to three plain numbers between the letters.
std::optional<AngleRead> SpacedAngle(const Tokens& t, std::size_t pos) {
  std::size_t n = 0;
  while (n < 3 && t.IsNumber(pos + n)) ++n;
  if (n < 2 || !IsEndLetter(t, pos + n)) return std::nullopt;
  for (std::size_t k = 0; k + 1 < n; ++k)
    if (!IsWhole(t[pos + k])) return std::nullopt;
  AngleRead a;
  a.degrees = t[pos].value + t[pos + 1].value / 60 + (n == 3 ? t[pos + 2].value / 3600 : 0);
  a.marked = true;
  a.decimals = n == 3 ? t[pos + 2].decimals : std::max(0, t[pos + 1].decimals - 1);
  a.end = pos + n;
  if (t[pos + 1].value >= 60 || (n == 3 && t[pos + 2].value >= 60)) return std::nullopt;
  return a;
}

// The angle of a bearing written with primes alone, before its E or W:
//   89'36'58"   the degree sign printed as an apostrophe, as pages and their OCR give it
//   50'04"      minutes and seconds, a bearing within a degree of the meridian
//   89'36'      degrees and minutes, the first apostrophe taken for the degree sign (assumed)
//   58'         degrees, the apostrophe taken for the degree sign (assumed)
// Returns nullopt when the angle is not written so, and refuses parts out of range.
std::optional<AngleRead> PrimedAngle(const Tokens& t, std::size_t pos,
                                     std::optional<Refusal>& refused) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  if (!t.IsNumber(pos) || !IsWhole(t[pos])) return std::nullopt;
  // "S 00\" 22' 37\" W", "S 83'' 37' 00\" E": a seconds mark for the degree sign, read only
  // with the minutes and the seconds after it.
  std::size_t quote = IsSecondsQuote(t, pos + 1) ? 1 : SecondMark(t, pos + 1);
  if (IsPrime(t, pos + 1))
    quote = 0;
  else if (quote == 0 || t[pos + 1].kind != TokenKind::kMark)
    return std::nullopt;
  double first = t[pos].value;
  if (quote == 0 && EndLetterAt(t, pos + 2) != kNone) {
    if (first > 90) return std::nullopt;  // "North 100' East of ...": feet
    // "S 58' E 31 poles": degrees, as a bearing of whole degrees is written far more often
    // than one of minutes alone; said in a warning.
    AngleRead a{first, true, true, 0, pos + 2};
    a.assumed = "the apostrophe read as a degree sign (it could be a minutes mark)";
    return a;
  }
  std::size_t second = pos + 1 + std::max<std::size_t>(quote, 1);
  if (!t.IsNumber(second) || t[second].lineBefore) return std::nullopt;
  double next = t[second].value;
  AngleRead a;
  a.marked = true;
  std::size_t after = second + 1;
  auto outOfRange = [&](const char* expected) {
    refused = t.RefuseAt(pos, expected);
    return std::nullopt;
  };
  if (IsPrime(t, after) && t.IsNumber(after + 1) && SecondMark(t, after + 2) > 0) {
    a.end = after + 2 + SecondMark(t, after + 2);
    if (!IsWhole(t[second])) return std::nullopt;
    // Three numbers so marked are a bearing's angle, never a length: "S 00\" 22' 37\" NA'".
    if (EndLetterAt(t, a.end) == kNone) {
      refused = t.RefuseAt(a.end, "E or W to end the bearing");
      return std::nullopt;
    }
    double seconds = t[after + 1].value;
    if (first > 90 || next >= 60 || seconds >= 60)
      return outOfRange("an angle of at most 90° with minutes and seconds below 60");
    a.degrees = first + next / 60 + seconds / 3600;
    a.decimals = t[after + 1].decimals;
    return a;
  }
  if (quote > 0) return std::nullopt;
  if (SecondMark(t, after) > 0) {
    a.end = after + SecondMark(t, after);
    if (EndLetterAt(t, a.end) == kNone) return std::nullopt;
    if (first >= 60 || next >= 60)
      return outOfRange(
          "minutes and seconds below 60 (a number with a prime and one with a "
          "seconds mark are minutes and seconds)");
    a.degrees = first / 60 + next / 3600;
    a.decimals = t[second].decimals;
    return a;
  }
  if (IsPrime(t, after) && EndLetterAt(t, after + 1) != kNone) {
    if (first > 90 || next >= 60)
      return outOfRange("an angle of at most 90° with minutes below 60");
    a.degrees = first + next / 60;
    a.decimals = std::max(0, t[second].decimals - 1);
    a.end = after + 1;
    a.assumed = "the first apostrophe read as a degree sign";
    return a;
  }
  return std::nullopt;
}

// The colonial clerks' degrees and minutes "55.30\"" before the letter that ends the bearing
// ("No. 55.30\" West"): the digits after the point are the minutes, the mark after them
// closes the angle; inches can stand in no bearing. Minutes of 60 or more are refused.
std::optional<AngleRead> ColonialAngle(const Tokens& t, std::size_t pos,
                                       std::optional<Refusal>& refused) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  if (!t.IsNumber(pos) || t[pos].decimals != 2 || !IsSecondsQuote(t, pos + 1) ||
      t[pos + 1].spaceBefore || EndLetterAt(t, pos + 2) == kNone)
    return std::nullopt;
  double degrees = std::floor(t[pos].value);
  double minutes = std::round((t[pos].value - degrees) * 100);
  if (minutes >= 60) {
    refused = t.RefuseAt(pos, "degrees and minutes below 60 (D.MM\" before the letter)");
    return std::nullopt;
  }
  AngleRead a{degrees + minutes / 60, true, true, 0, pos + 2};
  return a;
}

// "S 790 09' 26\" W", "N 100 50' 34\" E": the OCR's 0 for a degree sign, after degrees that
// then have three digits, before minutes. Read only where the digits can be no quadrant's
// degrees (100 to 900, ending in 0, minutes after them): the angle with the 0 left out, said
// in a warning. nullopt when `angle`, read at `pos`, is not so written.
std::optional<AngleRead> ZeroForDegreeSign(const Tokens& t, std::size_t pos,
                                           const AngleRead& angle) {
  if (angle.degrees <= 90 || !t.IsNumber(pos) || !IsWhole(t[pos]) || t[pos].text.size() != 3 ||
      t[pos].text.back() != '0' || !t.IsNumber(pos + 1) || MinuteMark(t, pos + 2) == 0)
    return std::nullopt;
  double written = t[pos].value;
  if (written / 10 > 90) return std::nullopt;
  AngleRead a = angle;
  a.degrees -= written - written / 10;
  a.assumed = "the 0 after the degrees read as a degree sign (no quadrant has more than 90°)";
  return a;
}

// "N 7 9 0 0 9' 2 6\" E": an angle whose digits the OCR spaced apart, one by one, its marks
// kept: the two digits before the minutes mark are the minutes, the digits before them the
// degrees (their last 0 a degree sign where they can be no quadrant's degrees), those before
// the seconds mark the seconds. At least four digits so spaced, up to the E or W.
std::optional<AngleRead> SpacedDigits(const Tokens& t, std::size_t pos) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::string digits;
  std::string degrees;
  std::string minutes;
  std::string seconds;
  std::size_t count = 0;
  std::size_t k = pos;
  for (; k < pos + 16 && k < t.size(); ++k) {
    if (t.IsNumber(k) && t[k].text.size() == 1 && (k == pos || t[k].spaceBefore)) {
      digits += t[k].text;
      ++count;
    } else if (IsDegreeMark(t, k) && t[k].kind == TokenKind::kMark && degrees.empty() &&
               minutes.empty() && !digits.empty()) {
      degrees.swap(digits);
    } else if (IsPrime(t, k) && minutes.empty() && digits.size() >= (degrees.empty() ? 3 : 1)) {
      std::size_t split = degrees.empty() ? digits.size() - 2 : 0;
      if (degrees.empty()) degrees = digits.substr(0, split);
      minutes = digits.substr(split);
      digits.clear();
    } else if (IsSecondsQuote(t, k) && !minutes.empty() && !digits.empty()) {
      seconds.swap(digits);
      ++k;
      break;
    } else {
      break;
    }
  }
  if (count < 4 || !digits.empty() || minutes.empty() || EndLetterAt(t, k) == kNone)
    return std::nullopt;
  double d = std::stod(degrees);
  double m = std::stod(minutes);
  double sec = seconds.empty() ? 0 : std::stod(seconds);
  bool zero = degrees.size() == 3 && degrees.back() == '0' && d / 10 <= 90;
  if (zero) d /= 10;
  if (d > 90 || m >= 60 || sec >= 60) return std::nullopt;
  AngleRead a{d + m / 60 + sec / 3600, true, true, 0, k};
  a.assumed = zero ? "the digits spaced apart read as one angle, the 0 after the degrees as a "
                     "degree sign (no quadrant has more than 90°)"
                   : "the digits spaced apart read as one angle";
  return a;
}

// "89'11'38\" East" with no N or S before it: three numbers marked as degrees, minutes and
// seconds before E or W, an angle whose first letter is lost (never feet and inches).
bool AngleWithoutItsFirstLetter(const Tokens& t, std::size_t pos) {
  if (!t.IsNumber(pos) || (pos > 0 && (IsNorthOrSouth(t, pos - 1) || IsNoOrSo(t, pos - 1))))
    return false;
  std::size_t k = pos + 1;
  if (IsPrime(t, k))
    ++k;
  else if (IsSecondsQuote(t, k))
    ++k;
  else
    return false;
  if (!t.IsNumber(k) || !IsPrime(t, k + 1) || !t.IsNumber(k + 2) || SecondMark(t, k + 3) == 0)
    return false;
  return IsEndLetter(t, k + 3 + SecondMark(t, k + 3));
}

// "Ea.st", "Nor.th": a direction word with the OCR's period inside it.
std::optional<std::size_t> SplitDirectionWord(const Tokens& t, std::size_t pos) {
  if (pos >= t.size() || t[pos].kind != TokenKind::kWord || !t.IsAttachedMark(pos + 1, ".") ||
      pos + 2 >= t.size() || t[pos + 2].kind != TokenKind::kWord || t[pos + 2].spaceBefore)
    return std::nullopt;
  std::string word = std::string(t[pos].text) + std::string(t[pos + 2].text);
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view cardinal : {"north", "south", "east", "west"})
    if (word == cardinal) return pos + 3;
  return std::nullopt;
}

BearingRead Tentative(double azimuth, std::size_t begin, std::size_t end) {
  return BearingRead{azimuth, kQuadrantDms, begin, end, true};
}

// A point of the compass in letters, each perhaps with its period: "N. E.", "N E", "N.N.E.",
// "S. S. W.".
BearingRead PointOfLetters(const Tokens& t, std::size_t pos) {
  std::string letters;
  std::size_t end = pos;
  while (letters.size() < 3 && end < t.size() && t[end].text.size() == 1 &&
         (IsNorthOrSouth(t, end) || IsEastOrWest(t, end))) {
    letters += static_cast<char>(Letter(t, end) - 'A' + 'a');
    end = AfterLetter(t, end);
  }
  for (const PointWord& p : kPointWords)
    if (p.word == letters) return Tentative(p.azimuth, pos, end);
  // Letters that name no point ("T. 4. S. S. 25"): the first alone, a direction word.
  return Tentative(CardinalAzimuth(Letter(t, pos)), pos, AfterLetter(t, pos));
}

// A bearing that begins with N, S, North, South (or, when `abbreviated`, No or So) at pos.
std::optional<BearingRead> Quadrant(const Tokens& t, std::size_t pos, bool abbreviated,
                                    std::optional<Refusal>& refused) {
  std::size_t at = AfterLetter(t, pos);
  if (t.IsAttachedMark(at, ":") && t.IsNumber(at + 1)) ++at;  // "South: 19 degrees"
  char ns = Letter(t, pos);
  if (!abbreviated && at < t.size() && t[pos].text.size() == 1 && t[at].text.size() == 1 &&
      (IsNorthOrSouth(t, at) || IsEastOrWest(t, at)))
    return PointOfLetters(t, pos);
  if (!abbreviated && IsEastOrWest(t, at))  // "North East": the point between
    return Tentative(QuadrantAzimuth(ns, 45, Letter(t, at)), pos, AfterLetter(t, at));
  if (!ReadNumber(t, at)) {
    if (abbreviated) return std::nullopt;
    if (IllegibleGap(t, at)) return RefuseIllegible(t, at, refused);
    return Tentative(CardinalAzimuth(ns), pos, at);
  }
  std::optional<AngleRead> angle = ColonialAngle(t, at, refused);
  if (!angle && !refused) angle = PrimedAngle(t, at, refused);
  if (refused) return std::nullopt;
  if (!angle) angle = FusedFraction(t, at);
  if (!angle) angle = SpacedDigits(t, at);
  if (!angle) angle = SpacedAngle(t, at);
  if (!angle) {
    angle = ReadAngle(t, at, refused);
    if (angle)
      if (std::optional<AngleRead> zero = ZeroForDegreeSign(t, at, *angle)) angle = zero;
  }
  // "File No. 203288-2023": after No. or So., a number that is no angle numbers something.
  if (!angle && abbreviated) refused.reset();
  if (!angle) return std::nullopt;
  std::size_t last = angle->end;
  // A stray prime that can change nothing, between the angle's mark and the letter: "73°30'
  // 'W.", "29°19'48\"' W.".
  if (angle->marked && IsPrime(t, last) && last + 1 < t.size() &&
      t[last].spaceBefore != t[last + 1].spaceBefore && !t.IsNumber(last - 1) &&
      EndLetterAt(t, last + 1) != static_cast<std::size_t>(-1))
    ++last;
  if (t.IsAttachedMark(last, ".") && IsEndLetter(t, last + 1)) ++last;  // "N. 85°. W."
  // "N53 degrees, W180 poles", "South 25, East 14 poles": a comma between the degrees and the
  // letter that ends them; after plain degrees only with the distance after the letter.
  if (t.IsMark(last, ",") && IsEndLetter(t, last + 1) && !t[last + 1].lineBefore &&
      (angle->marked || (angle->degrees <= 90 && ReadNumber(t, AfterLetter(t, last + 1)))))
    ++last;
  // "South: 19 degrees 45 Minutes Easterly": the old clerks' word for the letter.
  bool easterly = angle->marked && t.IsAnyWord(last, {"easterly", "westerly", "eastwardly",
                                                      "westwardly", "eastly", "westly"});
  if (!IsEndLetter(t, last) && !easterly) {
    if (IllegibleGap(t, angle->end)) return RefuseIllegible(t, angle->end, refused);
    // "thence No. 115 poles": the clerk's No. and So. leading the clause, with a distance.
    if (abbreviated && !angle->marked && LeadsAsDirection(t, pos))
      return Tentative(CardinalAzimuth(ns), pos, at);
    if (abbreviated) return std::nullopt;
    if (angle->marked) {
      bool words = IsNumberWord(t, angle->end) || t.IsWord(angle->end, "and");
      refused = t.RefuseAt(angle->end, words ? "E or W to end the bearing (a number written in "
                                               "words is not read here)"
                                             : "E or W to end the bearing");
      return std::nullopt;
    }
    // "North 200 feet", "North 83 1/2 perches": the number is the distance of a call due
    // north.
    return Tentative(CardinalAzimuth(ns), pos, at);
  }
  // "the line of No. 12 E": a number, but "thence No. 60 E. 60 poles" a bearing.
  if (abbreviated && ns == 'N' && !angle->marked && !LeadsAsDirection(t, pos)) return std::nullopt;
  if (angle->degrees > 90) {
    refused = t.RefuseAt(at, "an angle of at most 90° in a quadrant bearing");
    return std::nullopt;
  }
  BearingRead b;
  b.azimuth = QuadrantAzimuth(ns, angle->degrees, Letter(t, last));
  b.notation = {true, angle->dms, angle->decimals};
  b.begin = pos;
  b.end = AfterLetter(t, last);
  b.assumed = angle->assumed;
  return b;
}

// "west 5 Degrees South", "E 10° N": a bearing reckoned from east or west toward north or
// south, as old New England deeds write some (W 5° S is S 85° W), echoed as the quadrant
// bearing it is. Only with a marked angle and the N or S after it; nullopt otherwise.
std::optional<BearingRead> FromEastOrWest(const Tokens& t, std::size_t pos,
                                          std::optional<Refusal>& refused) {
  std::size_t at = AfterLetter(t, pos);
  if (!ReadNumber(t, at)) return std::nullopt;
  std::optional<Refusal> notAngle;
  std::optional<AngleRead> angle = ReadAngle(t, at, notAngle);
  if (!angle || !angle->marked || !IsNorthOrSouth(t, angle->end) || angle->degrees == 0)
    return std::nullopt;
  if (angle->degrees > 90) {
    refused = t.RefuseAt(at, "an angle of at most 90° from east or west");
    return std::nullopt;
  }
  char ew = Letter(t, pos);
  char ns = Letter(t, angle->end);
  BearingRead b;
  b.azimuth = QuadrantAzimuth(ns, 90 - angle->degrees, ew);
  b.notation = {true, angle->dms, angle->decimals};
  b.begin = pos;
  b.end = AfterLetter(t, angle->end);
  return b;
}

std::optional<BearingRead> Azimuth(const Tokens& t, std::size_t pos, bool fromSouth,
                                   std::optional<Refusal>& refused) {
  std::size_t at = pos;
  if (t.IsAnyWord(at, {"azimuth", "az"})) {
    ++at;
    if (t.IsAttachedMark(at, ".")) ++at;
    if (t.IsWord(at, "of")) ++at;
    // "azimuth clockwise from True South, 065 degrees", "azimuth (measured clockwise from true
    // south)": the words name the meridian.
    bool parenthesis = t.IsMark(at, "(");
    std::size_t k = parenthesis ? at + 1 : at;
    if (t.IsWord(k, "measured")) ++k;
    if (t.IsWord(k, "clockwise")) ++k;
    if (t.IsWord(k, "from")) {
      ++k;
      while (t.IsAnyWord(k, {"the", "true", "grid", "magnetic"})) ++k;
      if (t.IsAnyWord(k, {"north", "south"}) && (!parenthesis || t.IsMark(k + 1, ")"))) {
        fromSouth = t.IsWord(k, "south");
        at = t.IsMark(k + 1, ",") || parenthesis ? k + 2 : k + 1;
      }
    }
    // "the direct azimuth and distance being 260°26'33.5", 149.30 ft.": the angle next; "the
    // azimuth and distance to monument no. 11 is 41°08'50"—850.84 ft.": the angle after the
    // mark, a call of its own there.
    if (t.IsWord(at, "and") && t.IsAnyWord(at + 1, {"distance", "distances"})) {
      if (!t.IsAnyWord(at + 2, {"being", "is", "are"})) return std::nullopt;
      at += 3;
      if (t.IsAttachedMark(at, ":")) ++at;  // "being: 318°06' 40.60 feet"
    }
  }
  std::optional<AngleRead> angle = ReadAngle(t, at, refused);
  if (!angle) {
    if (at != pos && !refused) refused = t.RefuseAt(at, "an angle after the word azimuth");
    return std::nullopt;
  }
  if (angle->degrees > 360) {
    if (!angle->marked && at == pos) return std::nullopt;  // a plain number, no azimuth
    refused = t.RefuseAt(at, "an azimuth of at most 360°");
    return std::nullopt;
  }
  BearingRead b;
  double azimuth = std::fmod(angle->degrees + (fromSouth ? 180 : 0), 360.0);
  b.azimuth = azimuth >= 360 ? 0 : azimuth;
  b.notation = {false, angle->dms, angle->decimals};
  b.begin = pos;
  b.end = angle->end;
  if (angle->marked && t.IsWord(b.end, "true")) ++b.end;  // "99° 47' true, 130.0 feet"
  b.tentative = !angle->marked && at == pos;
  return b;
}

}  // namespace

std::optional<AzimuthsSaid> FindAzimuthsSaid(const Tokens& t) {
  for (std::size_t k = 1; k < t.size(); ++k) {
    if (!t.IsWord(k, "azimuths")) continue;
    bool byTrue = k >= 2 && t.IsWord(k - 1, "true") && t.IsWord(k - 2, "by");
    if (!byTrue && !t.IsWord(k - 1, "by")) continue;
    AzimuthsSaid said;
    said.at = byTrue ? k - 2 : k - 1;
    said.end = k + 1;
    said.settings.azimuths = true;
    said.settings.fromSouth = true;
    std::size_t i = k + 1;
    if (t.IsWord(i, "and") && t.IsWord(i + 1, "distances")) i += 2;
    if (t.IsWord(i, "measured")) ++i;
    if (t.IsWord(i, "clockwise")) ++i;
    if (t.IsWord(i, "from")) {
      ++i;
      while (t.IsAnyWord(i, {"the", "true"})) ++i;
      if (t.IsAnyWord(i, {"north", "south"})) {
        said.meridianSaid = true;
        said.settings.fromSouth = t.IsWord(i, "south");
      }
    }
    return said;
  }
  return std::nullopt;
}

std::optional<BearingRead> ReadBearing(const Tokens& t, std::size_t pos,
                                       const DirectionSettings& settings,
                                       std::optional<Refusal>& refused) {
  if (t.IsWord(pos, "due") &&
      (IsNorthOrSouth(t, pos + 1) || IsNoOrSo(t, pos + 1) || IsEastOrWest(t, pos + 1))) {
    std::size_t end = AfterLetter(t, pos + 1);
    // "due west (true)": the meridian the direction is reckoned from, said after it.
    if (t.IsMark(end, "(") && t.IsWord(end + 1, "true") && t.IsMark(end + 2, ")")) end += 3;
    return BearingRead{CardinalAzimuth(Letter(t, pos + 1)), kQuadrantDms, pos, end, false};
  }
  if (std::optional<std::size_t> end = SplitDirectionWord(t, pos)) {
    BearingRead b = Tentative(CardinalAzimuth(Letter(t, pos)), pos, *end);
    b.assumed = "the period inside the direction word left out";
    return b;
  }
  if (IsNorthOrSouth(t, pos)) return Quadrant(t, pos, false, refused);
  if (IsNoOrSo(t, pos)) return Quadrant(t, pos, true, refused);
  if (std::optional<double> point = PointAzimuth(t, pos))
    return Tentative(*point, pos, AfterLetter(t, pos));
  if (IsEndLetter(t, pos)) {  // E, W, East, West and the clerks' Et and Wt
    if (IllegibleBefore(t, pos)) return RefuseIllegible(t, pos, refused);
    if (auto fromEastOrWest = FromEastOrWest(t, pos, refused)) return fromEastOrWest;
    if (refused) return std::nullopt;
    if (AngleAfter(t, AfterLetter(t, pos))) {
      refused = t.RefuseAt(pos, "N or S to begin a bearing with an angle (E or W only ends it)");
      return std::nullopt;
    }
    return Tentative(CardinalAzimuth(Letter(t, pos)), pos, AfterLetter(t, pos));
  }
  if (settings.azimuths) return Azimuth(t, pos, settings.fromSouth, refused);
  if (AngleWithoutItsFirstLetter(t, pos)) {
    refused = t.RefuseAt(pos, "N or S to begin the bearing (its first letter is lost)");
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace q2::deed
