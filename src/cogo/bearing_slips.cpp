#include "cogo/bearing_slips.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tract/notation.h"

namespace q2::cogo {
namespace {

constexpr long long kPerSecond = 100;  // bearings are split to the hundredth of a second
constexpr long long kPerMinute = 60 * kPerSecond;
constexpr long long kPerDegree = 60 * kPerMinute;

// A quadrant bearing: the angle from the meridian, split, and its letters.
struct QuadrantBearing {
  bool north = true;
  bool east = true;
  long long degrees = 0;
  long long minutes = 0;
  long long hundredths = 0;  // of the seconds, 0 .. 5999
};

QuadrantBearing QuadrantOf(double azimuth) {
  QuadrantBearing q;
  q.north = azimuth <= 90 || azimuth >= 270;
  q.east = azimuth <= 180;
  double angle =
      q.north ? (q.east ? azimuth : 360 - azimuth) : (q.east ? 180 - azimuth : azimuth - 180);
  long long units = std::llround(angle * 3600.0 * kPerSecond);
  q.degrees = units / kPerDegree;
  q.minutes = units % kPerDegree / kPerMinute;
  q.hundredths = units % kPerMinute;
  return q;
}

double AzimuthOf(const QuadrantBearing& q) {
  double angle = static_cast<double>(q.degrees) + static_cast<double>(q.minutes) / 60.0 +
                 static_cast<double>(q.hundredths) / (3600.0 * kPerSecond);
  double azimuth = q.north ? (q.east ? angle : 360 - angle) : (q.east ? 180 - angle : 180 + angle);
  return azimuth >= 360 ? azimuth - 360 : azimuth;
}

// The two digits of `value` (10 to 99, or 01 to 09 as written with a leading 0) swapped;
// -1 when they are the same digit or `value` has not two digits.
long long Swapped(long long value) {
  if (value < 0 || value > 99 || value / 10 == value % 10) return -1;
  return value % 10 * 10 + value / 10;
}

void AddBearing(std::vector<Variant>& variants, SlipKind kind, const QuadrantBearing& q,
                double azimuth) {
  if (q.degrees > 90 || q.minutes > 59 || q.hundredths >= kPerMinute) return;
  if (q.degrees == 90 && (q.minutes > 0 || q.hundredths > 0)) return;
  double changed = AzimuthOf(q);
  if (std::fabs(changed - azimuth) > 1e-9) variants.push_back({kind, changed});
}

// The unit a distance's text names, by its words; feet when it names none.
struct UnitWord {
  const char* word;
  const char* key;  // of the length-unit table
};
constexpr UnitWord kUnitWords[] = {
    {"ft", "ft"},     {"feet", "ft"},   {"foot", "ft"},    {"m", "m"},     {"metre", "m"},
    {"meter", "m"},   {"metres", "m"},  {"meters", "m"},   {"ch", "ch"},   {"chain", "ch"},
    {"chains", "ch"}, {"rd", "rd"},     {"rod", "rd"},     {"rods", "rd"}, {"pole", "rd"},
    {"poles", "rd"},  {"perch", "rd"},  {"perches", "rd"}, {"yd", "yd"},   {"yard", "yd"},
    {"yards", "yd"},  {"rope", "rope"}, {"ropes", "rope"}, {"vr", "vr"},   {"vara", "vr"},
    {"varas", "vr"},
};

const tract::LengthUnit& UnitOfText(std::string_view text, bool& links) {
  const tract::LengthUnit* unit = tract::LengthUnitNamed("ft");
  std::string word;
  links = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    if (std::isalpha(c)) {
      word += static_cast<char>(std::tolower(c));
      continue;
    }
    if (word == "lk" || word == "link" || word == "links") links = true;
    for (const UnitWord& w : kUnitWords)
      if (word == w.word) unit = tract::LengthUnitNamed(w.key);
    word.clear();
  }
  return *unit;
}

// Decimals of the first number in `text`, at most 4; 2 when it has none.
int DecimalsOf(std::string_view text) {
  std::size_t digit = text.find_first_of("0123456789");
  if (digit == std::string_view::npos) return 2;
  std::size_t end = text.find_first_not_of("0123456789", digit);
  if (end == std::string_view::npos || text[end] != '.') return 0;
  std::size_t after = text.find_first_not_of("0123456789", end + 1);
  std::size_t count = (after == std::string_view::npos ? text.size() : after) - end - 1;
  return static_cast<int>(count > 4 ? 4 : count);
}

void AddDigitSwaps(std::vector<Variant>& variants, double value, int decimals, double unitFeet) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string digits = text;
  std::size_t point = digits.find('.');
  if (point == std::string::npos) point = digits.size();
  for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
    if (i + 1 == point || i == point) continue;  // never across the decimal point
    if (digits[i] == digits[i + 1]) continue;
    if (i == 0 && digits[1] == '0' && point > 1) continue;  // no leading zero
    std::string swapped = digits;
    std::swap(swapped[i], swapped[i + 1]);
    variants.push_back(
        {SlipKind::kDistanceDigits, std::strtod(swapped.c_str(), nullptr) * unitFeet});
  }
}

}  // namespace

std::vector<Variant> BearingVariants(double azimuth) {
  std::vector<Variant> variants;
  const QuadrantBearing q = QuadrantOf(azimuth);
  QuadrantBearing v = q;
  if (q.degrees >= 10 && (v.degrees = Swapped(q.degrees)) >= 0)
    AddBearing(variants, SlipKind::kDegreeDigits, v, azimuth);
  v = q;
  v.degrees = q.degrees * 10;
  if (q.degrees >= 1 && q.degrees <= 9) AddBearing(variants, SlipKind::kDegreeOneDigit, v, azimuth);
  v = q;
  if ((v.minutes = Swapped(q.minutes)) >= 0)
    AddBearing(variants, SlipKind::kMinuteDigits, v, azimuth);
  v = q;
  long long seconds = q.hundredths / kPerSecond;
  long long fraction = q.hundredths % kPerSecond;
  long long swappedSeconds = Swapped(seconds);
  if (swappedSeconds >= 0) {
    v.hundredths = swappedSeconds * kPerSecond + fraction;
    AddBearing(variants, SlipKind::kSecondDigits, v, azimuth);
  }
  if (fraction == 0 && seconds != q.minutes) {
    v = q;
    v.minutes = seconds;
    v.hundredths = q.minutes * kPerSecond;
    AddBearing(variants, SlipKind::kMinutesSeconds, v, azimuth);
  }
  v = q;
  v.north = !q.north;
  AddBearing(variants, SlipKind::kNorthSouth, v, azimuth);
  v = q;
  v.east = !q.east;
  AddBearing(variants, SlipKind::kEastWest, v, azimuth);
  variants.push_back({SlipKind::kReversed, std::fmod(azimuth + 180.0, 360.0)});
  return variants;
}

std::vector<Variant> DistanceVariants(double feet, std::string_view text) {
  std::vector<Variant> variants;
  bool links = false;
  const tract::LengthUnit& unit = UnitOfText(text, links);
  int decimals = text.empty() ? 2 : DecimalsOf(text);
  if (links && unit.subPerUnit == 100) decimals = 2;
  AddDigitSwaps(variants, feet / unit.feet, decimals, unit.feet);
  const Variant scaled[] = {
      {SlipKind::kChainsAsFeet, feet * 66}, {SlipKind::kFeetAsChains, feet / 66},
      {SlipKind::kRodsAsFeet, feet * 16.5}, {SlipKind::kFeetAsRods, feet / 16.5},
      {SlipKind::kTapeDropped, feet + 100}, {SlipKind::kTapeAdded, feet - 100},
      {SlipKind::kChainDropped, feet + 66}, {SlipKind::kChainAdded, feet - 66},
  };
  for (const Variant& variant : scaled)
    if (variant.value > 0) variants.push_back(variant);
  return variants;
}

}  // namespace q2::cogo
