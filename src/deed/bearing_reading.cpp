#include "deed/bearing_reading.h"

#include <cmath>
#include <string>

namespace q2::deed {
namespace {

// A mark or a word written with a number: degrees, minutes or seconds.
bool IsDegreeMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyMark(i, {"°", "º", "˚", "*"})) return true;
  if (t.IsAnyWord(i, {"deg", "degs", "degree", "degrees"})) return true;
  return t.IsWord(i, "d") && !t[i].spaceBefore;
}

// The number of tokens of a minutes mark at i: ' ′ ’ ‘ (but not two of them, seconds), min.
std::size_t MinuteMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyMark(i, {"'", "′", "’", "‘"})) return t.IsAttachedMark(i + 1, t[i].text) ? 0 : 1;
  if (t.IsAnyWord(i, {"min", "mins", "minute", "minutes"})) return 1;
  return t.IsWord(i, "m") && !t[i].spaceBefore ? 1 : 0;
}

std::size_t SecondMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyMark(i, {"\"", "″", "”", "“"})) return 1;
  if (t.IsAnyMark(i, {"'", "′", "’"}) && t.IsAttachedMark(i + 1, t[i].text)) return 2;
  if (t.IsAnyWord(i, {"sec", "secs", "second", "seconds"})) return 1;
  return t.IsWord(i, "s") && !t[i].spaceBefore ? 1 : 0;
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

// ½ ¼ ¾ written after a whole number.
std::optional<double> FractionMark(const Tokens& t, std::size_t i) {
  if (t.IsMark(i, "½")) return 0.5;
  if (t.IsMark(i, "¼")) return 0.25;
  if (t.IsMark(i, "¾")) return 0.75;
  return std::nullopt;
}

// "1/2" at i: a proper fraction of whole numbers; its value, or nullopt.
std::optional<double> Fraction(const Tokens& t, std::size_t i) {
  if (!t.IsNumber(i) || !t.IsMark(i + 1, "/") || !t.IsNumber(i + 2)) return std::nullopt;
  const Token& top = t[i];
  const Token& bottom = t[i + 2];
  if (!IsWhole(top) || !IsWhole(bottom) || bottom.value == 0 || top.value >= bottom.value)
    return std::nullopt;
  return top.value / bottom.value;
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

}  // namespace

std::optional<AngleRead> ReadAngle(const Tokens& t, std::size_t pos,
                                   std::optional<Refusal>& refused) {
  if (!t.IsNumber(pos)) return std::nullopt;
  const Token& first = t[pos];
  if (IsHyphen(t, pos + 1) && IsWhole(first)) return HyphenAngle(t, pos, refused);
  std::size_t i = pos + 1;
  // 45 1/2 and 45½, with or without a degree mark after them.
  std::optional<double> fraction = FractionMark(t, i);
  std::size_t fractionLength = fraction ? 1 : 3;
  if (!fraction) fraction = Fraction(t, i);
  if (fraction && IsWhole(first)) {
    i += fractionLength;
    if (IsDegreeMark(t, i)) ++i;
    return AngleRead{first.value + *fraction, true, true, 2, i};
  }
  Parts p;
  p.degrees = first.value;
  bool degreeMark = IsDegreeMark(t, i);
  if (degreeMark) i = AfterWordMark(t, i);
  if (degreeMark && t.IsWord(i, "and") && t.IsNumber(i + 1)) ++i;
  if (t.IsNumber(i) && MinuteMark(t, i + 1) > 0) {
    p.minutes = t[i].value;
    p.minuteDecimals = t[i].decimals;
    i = AfterWordMark(t, i + MinuteMark(t, i + 1));
    if (t.IsWord(i, "and") && t.IsNumber(i + 1)) ++i;
    if (t.IsNumber(i) && SecondMark(t, i + 1) > 0) {
      p.seconds = t[i].value;
      p.secondDecimals = t[i].decimals;
      i = AfterWordMark(t, i + SecondMark(t, i + 1));
    }
  }
  if (!degreeMark && !p.minutes) {
    // One plain number: whole degrees are echoed in d-m-s, decimal ones as written.
    return AngleRead{first.value, false, IsWhole(first), first.decimals, i};
  }
  if (!p.minutes) return AngleRead{first.value, true, IsWhole(first), first.decimals, i};
  auto a = Checked(t, pos, p, refused);
  if (a) a->end = i;
  return a;
}

namespace {

bool IsNorthOrSouth(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"n", "s", "north", "south"});
}

bool IsEastOrWest(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"e", "w", "east", "west"});
}

char Letter(const Tokens& t, std::size_t i) {
  char c = t[i].text[0];
  return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The token after a direction letter and its optional period ("N." "E.").
std::size_t AfterLetter(const Tokens& t, std::size_t i) {
  return t.IsAttachedMark(i + 1, ".") ? i + 2 : i + 1;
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

// N 45 30 15 E: up to three plain numbers between the letters.
std::optional<AngleRead> SpacedAngle(const Tokens& t, std::size_t pos) {
  std::size_t n = 0;
  while (n < 3 && t.IsNumber(pos + n)) ++n;
  if (n < 2 || !IsEastOrWest(t, pos + n)) return std::nullopt;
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

std::optional<BearingRead> Quadrant(const Tokens& t, std::size_t pos,
                                    std::optional<Refusal>& refused) {
  std::size_t at = AfterLetter(t, pos);
  if (!t.IsNumber(at))
    return BearingRead{CardinalAzimuth(Letter(t, pos)), kQuadrantDms, pos, at, true};
  std::optional<AngleRead> angle = SpacedAngle(t, at);
  if (!angle) angle = ReadAngle(t, at, refused);
  if (!angle) return std::nullopt;
  if (!IsEastOrWest(t, angle->end)) {
    if (angle->marked) {
      refused = t.RefuseAt(angle->end, "E or W to end the bearing");
      return std::nullopt;
    }
    // "North 200 feet": the number is the distance of a call due north.
    return BearingRead{CardinalAzimuth(Letter(t, pos)), kQuadrantDms, pos, at, true};
  }
  if (angle->degrees > 90) {
    refused = t.RefuseAt(at, "an angle of at most 90° in a quadrant bearing");
    return std::nullopt;
  }
  BearingRead b;
  b.azimuth = QuadrantAzimuth(Letter(t, pos), angle->degrees, Letter(t, angle->end));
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
  b.tentative = !angle->marked && at == pos;
  return b;
}

}  // namespace

std::optional<BearingRead> ReadBearing(const Tokens& t, std::size_t pos,
                                       const DirectionSettings& settings,
                                       std::optional<Refusal>& refused) {
  if (t.IsWord(pos, "due") && (IsNorthOrSouth(t, pos + 1) || IsEastOrWest(t, pos + 1)))
    return BearingRead{CardinalAzimuth(Letter(t, pos + 1)), kQuadrantDms, pos,
                       AfterLetter(t, pos + 1), false};
  if (IsNorthOrSouth(t, pos)) return Quadrant(t, pos, refused);
  if (IsEastOrWest(t, pos))
    return BearingRead{CardinalAzimuth(Letter(t, pos)), kQuadrantDms, pos, AfterLetter(t, pos),
                       true};
  if (settings.azimuths) return Azimuth(t, pos, settings.fromSouth, refused);
  return std::nullopt;
}

}  // namespace q2::deed
