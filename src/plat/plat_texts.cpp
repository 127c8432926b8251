#include "plat/plat_texts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace q2::plat {
namespace {

constexpr tract::AngleNotation kQuadrantDms{true, true, 0};
constexpr tract::AngleNotation kAzimuthDms{false, true, 0};

const tract::LengthUnit& UnitOf(const PlatOptions& options) {
  return options.units ? *options.units : tract::LengthUnits()[0];
}

const tract::AreaUnit& AreaUnitKeyed(const char* key) {
  for (const tract::AreaUnit& unit : tract::AreaUnits())
    if (std::strcmp(unit.key, key) == 0) return unit;
  return tract::AreaUnits()[0];
}

}  // namespace

std::string BearingLabel(const tract::Call& call, const PlatOptions& options) {
  if (options.angles) return tract::BearingText(call.azimuth, *options.angles);
  if (!call.bearingText.empty()) return Shortened(call.bearingText);
  return tract::BearingText(call.azimuth, kQuadrantDms);
}

std::string DistanceLabel(const tract::Call& call, const PlatOptions& options) {
  if (!options.units && !call.distanceText.empty()) return Shortened(call.distanceText);
  return LengthLabel(call.distance, options);
}

std::string LengthLabel(double feet, const PlatOptions& options) {
  return tract::LengthText(feet, UnitOf(options), 2);
}

std::string AngleLabel(double degrees) {
  return tract::BearingText(degrees, kAzimuthDms);
}

std::string Shortened(std::string_view text, std::size_t most) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // within a character
    if (characters++ == most) return std::string(text.substr(0, i)) + "…";
  }
  return std::string(text);
}

std::string ShortNumber(double value) {
  std::string text = tract::FixedText(value, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string GroupedNumber(double whole) {
  std::string digits = tract::FixedText(std::floor(std::fabs(whole)), 0);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return (whole < 0 ? "-" : "") + grouped;
}

std::string PrecisionText(double ratio) {
  if (std::isinf(ratio)) return "closes exactly";
  return "1:" + GroupedNumber(std::max(1.0, std::floor(ratio)));
}

std::string AreaLabel(double squareFeet, const PlatOptions& options) {
  bool metric = options.units && std::strcmp(options.units->key, "m") == 0;
  const tract::AreaUnit& small = AreaUnitKeyed(metric ? "sqm" : "sqft");
  const tract::AreaUnit& large = AreaUnitKeyed(metric ? "ha" : "acres");
  std::string first = GroupedNumber(std::round(squareFeet / small.squareFeet));
  return first + (metric ? " sq m (" : " sq ft (") + tract::AreaText(squareFeet, large, 4) + ")";
}

std::string DeclinationLabel(double east) {
  // Whole minutes, rounded once, so that 59.99' never shows as 60'.
  long long minutes = std::llround(std::fabs(east) * 60);
  std::string text = std::to_string(minutes / 60) + "°" + (minutes % 60 < 10 ? "0" : "") +
                     std::to_string(minutes % 60) + "'";
  if (minutes == 0) return text;
  return text + (east > 0 ? " E" : " W");
}

}  // namespace q2::plat
