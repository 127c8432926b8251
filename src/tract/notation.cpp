#include "tract/notation.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace q2::tract {
namespace {

// The varas and arpents are the legal or official values of the states that name them:
// - Texas: 33 1/3 inches exactly (36 varas to 100 feet), the vara of the Texas General Land
//   Office made law on 17 June 1919 and used for its surveys since 1838 (P. G. McElwee, "The
//   Texas Vara", General Land Office, Austin, 1940).
// - California: 33.372 inches, the value of the Los Angeles County patent records (National
//   Society of Professional Surveyors, "Definitions of Surveying and Related Terms", vara).
// - New Mexico: 2.7424 ft (32.909 in), as the program's own unit table has it.
// - The arpent, as a length: 180 French feet of 12.789 inches, 191.835 ft (the arpent de
//   Paris of the French grants, as Canada's Weights and Measures Act, R.S.C. 1985, c. W-6,
//   Schedule III, defines it); in Louisiana, Mississippi, Alabama and Florida 191.994 ft, the
//   value the General Land Office settled on for the French and Spanish grants there, and in
//   Missouri and Arkansas 192.50 ft (both as the NSPS definitions above give them, arpent).
// clang-format off
constexpr std::array<LengthUnit, 13> kLengthUnits = {{
    {"ft",    "feet",              "ft",   1.0,                  nullptr, 0},
    {"m",     "metres",            "m",    3937.0 / 1200.0,      nullptr, 0},
    {"ch",    "Gunter's chains",   "ch",   66.0,                 "lk",    100},
    {"rd",    "rods",              "rd",   16.5,                 "lk",    25},
    {"yd",    "yards",             "yd",   3.0,                  nullptr, 0},
    {"rope",  "ropes",             "rope", 20.0,                 nullptr, 0},
    {"mi",    "miles",             "mi",   5280.0,               nullptr, 0},
    {"vr",    "Texas varas",       "vr",   100.0 / 36.0,         nullptr, 0},
    {"vrnm",  "New Mexico varas",  "vr",   2.7424,               nullptr, 0},
    {"vrca",  "California varas",  "vr",   33.372 / 12.0,        nullptr, 0},
    {"arp",   "arpents",           "arp",  180.0 * 12.789 / 12.0, nullptr, 0},
    {"arpla", "Louisiana arpents", "arp",  191.994,              nullptr, 0},
    {"arpmo", "Missouri arpents",  "arp",  192.5,                nullptr, 0},
}};

constexpr std::array<AreaUnit, 5> kAreaUnits = {{
    {"sqft",  "square feet",   1.0},
    {"acres", "acres",         43560.0},
    {"roods", "roods",         10890.0},
    {"ha",    "hectares",      10000.0 * (3937.0 / 1200.0) * (3937.0 / 1200.0)},
    {"sqm",   "square metres", (3937.0 / 1200.0) * (3937.0 / 1200.0)},
}};
// clang-format on

int ClampDecimals(int decimals) {
  return decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
}

double Scale(int decimals) {
  return std::pow(10.0, decimals);
}

// `value` (0 or more) in `width` digits at least, zeros in front.
std::string ZeroPadded(long long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// "45°30'15\"" for an angle of `units` steps of 1/`perSecond` second.
std::string DmsText(long long units, long long perSecond, int decimals) {
  long long perMinute = 60 * perSecond;
  long long perDegree = 60 * perMinute;
  long long degrees = units / perDegree;
  long long minutes = (units % perDegree) / perMinute;
  long long rest = units % perMinute;
  std::string seconds = ZeroPadded(rest / perSecond, 2);
  if (decimals > 0)
    seconds += "." + ZeroPadded(rest % perSecond, static_cast<std::size_t>(decimals));
  return std::to_string(degrees) + "°" + ZeroPadded(minutes, 2) + "'" + seconds + "\"";
}

// The angle from the meridian and the letters of a rounded azimuth in 0..full.
struct Quadrant {
  long long angle;
  const char* first;
  const char* second;
};

Quadrant QuadrantOf(long long azimuth, long long full) {
  long long quarter = full / 4;
  if (azimuth <= quarter) return {azimuth, "N", "E"};
  if (azimuth <= 2 * quarter) return {2 * quarter - azimuth, "S", "E"};
  if (azimuth <= 3 * quarter) return {azimuth - 2 * quarter, "S", "W"};
  return {full - azimuth, "N", "W"};
}

}  // namespace

std::optional<AngleNotation> AngleNotationNamed(std::string_view text) {
  std::optional<bool> quadrant;
  std::optional<bool> dms;
  while (true) {
    std::size_t comma = text.find(',');
    std::string_view word = text.substr(0, comma);
    std::optional<bool>& field = (word == "quadrant" || word == "azimuth") ? quadrant : dms;
    if (field || (word != "quadrant" && word != "azimuth" && word != "dms" && word != "decimal"))
      return std::nullopt;  // an unknown word, or two of the same kind
    field = word == "quadrant" || word == "dms";
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  AngleNotation notation;
  notation.dms = dms.value_or(true);
  notation.quadrant = quadrant.value_or(notation.dms);  // "decimal" alone is an azimuth
  notation.decimals = notation.dms ? 0 : 4;
  return notation;
}

std::string BearingText(double azimuth, const AngleNotation& notation) {
  int decimals = ClampDecimals(notation.decimals);
  azimuth = std::fmod(azimuth, 360.0);
  if (azimuth < 0) azimuth += 360.0;
  // Steps of the last written digit: 1/10^decimals of a second, or of a degree.
  long long perDegree = static_cast<long long>(Scale(decimals)) * (notation.dms ? 3600 : 1);
  long long full = 360 * perDegree;
  long long steps = std::llround(azimuth * static_cast<double>(perDegree)) % full;
  Quadrant q = notation.quadrant ? QuadrantOf(steps, full) : Quadrant{steps, "", ""};
  std::string angle;
  if (notation.dms) {
    angle = DmsText(q.angle, perDegree / 3600, decimals);
  } else {
    angle =
        FixedText(static_cast<double>(q.angle) / static_cast<double>(perDegree), decimals) + "°";
  }
  if (!notation.quadrant) return angle;
  return std::string(q.first) + " " + angle + " " + q.second;
}

std::span<const LengthUnit> LengthUnits() {
  return kLengthUnits;
}

std::string LengthUnitKeys() {
  std::string keys;
  for (const LengthUnit& unit : kLengthUnits)
    keys += (keys.empty() ? "" : ", ") + std::string(unit.key);
  return keys;
}

const LengthUnit* LengthUnitNamed(std::string_view key) {
  for (const LengthUnit& unit : kLengthUnits)
    if (key == unit.key) return &unit;
  return nullptr;
}

std::string LengthText(double feet, const LengthUnit& unit, int decimals) {
  return FixedText(feet / unit.feet, decimals) + " " + unit.symbol;
}

std::string CompoundLengthText(double feet, const LengthUnit& unit, int decimals) {
  if (unit.subPerUnit == 0) return LengthText(feet, unit, decimals);
  decimals = ClampDecimals(decimals);
  double scale = Scale(decimals);
  double subUnits = std::round(std::fabs(feet) / unit.feet * unit.subPerUnit * scale) / scale;
  double whole = std::floor(subUnits / unit.subPerUnit + 1e-12);
  double rest = subUnits - whole * unit.subPerUnit;
  if (rest < 0) rest = 0;
  std::string restText = FixedText(rest, decimals);
  if (restText.find('.') != std::string::npos) {
    while (restText.back() == '0') restText.pop_back();
    if (restText.back() == '.') restText.pop_back();
  }
  std::string sign = feet < 0 && subUnits > 0 ? "-" : "";
  return sign + FixedText(whole, 0) + " " + unit.symbol + " " + restText + " " + unit.subSymbol;
}

std::span<const AreaUnit> AreaUnits() {
  return kAreaUnits;
}

std::string AreaText(double squareFeet, const AreaUnit& unit, int decimals) {
  return FixedText(squareFeet / unit.squareFeet, decimals) + " " + unit.name;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string FixedText(double value, int decimals) {
  decimals = ClampDecimals(decimals);
  char text[64];
  double scale = Scale(decimals);
  double rounded = std::round(value * scale) / scale;  // half away from zero
  if (rounded == 0) rounded = 0;                       // no "-0.00"
  if (std::fabs(rounded) < 1e15) {  // as "%.*f" writes it, without the cost of a format
    std::to_chars_result written =
        std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
  }
  std::snprintf(text, sizeof text, "%.*g", 17, rounded);  // also "nan" and "inf"
  return text;
}

}  // namespace q2::tract
