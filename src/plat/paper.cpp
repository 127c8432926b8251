#include "plat/paper.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "plat/plain_texts.h"
#include "tract/notation.h"
#include "tract/tract.h"

namespace q2::plat {
namespace {

constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

// clang-format off
constexpr std::array<Paper, 5> kPapers = {{
    {"letter",  8.5 * kPointsPerInch,           11.0 * kPointsPerInch},
    {"legal",   8.5 * kPointsPerInch,           14.0 * kPointsPerInch},
    {"tabloid", 11.0 * kPointsPerInch,          17.0 * kPointsPerInch},
    {"a4",      210.0 * kPointsPerMillimetre,   297.0 * kPointsPerMillimetre},
    {"a3",      297.0 * kPointsPerMillimetre,   420.0 * kPointsPerMillimetre},
}};

// A unit of length on paper: inches per unit, and its symbol in a scale's text.
struct PaperUnit {
  const char* key;
  double inches;
  const char* symbol;
};
constexpr std::array<PaperUnit, 4> kPaperUnits = {{
    {"in", 1.0, "in"}, {"\"", 1.0, "in"}, {"cm", 1.0 / 2.54, "cm"}, {"mm", 1.0 / 25.4, "mm"},
}};
// clang-format on

// The engineering series: these times a power of ten.
constexpr std::array<double, 6> kEngineeringSteps = {1, 2, 3, 4, 5, 6};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A positive finite number at the start of `text` (digits with at most one point, no sign or
// exponent); the rest of `text` is left in `text`.
std::optional<double> LeadingNumber(std::string_view& text) {
  std::size_t end = 0;
  bool point = false;
  while (end < text.size() &&
         (std::isdigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
    point = point || text[end] == '.';
    ++end;
  }
  if (end == 0 || (end == 1 && point)) return std::nullopt;
  double value = std::strtod(std::string(text.substr(0, end)).c_str(), nullptr);
  text.remove_prefix(end);
  if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "2 cm", "100 ft": a positive number and the word after it.
struct Measure {
  double value;
  std::string unit;
};

std::optional<Measure> NumberAndUnit(std::string_view text) {
  text = Trimmed(text);
  auto number = LeadingNumber(text);
  if (!number) return std::nullopt;
  return Measure{*number, std::string(Trimmed(text))};
}

// The paper unit named `key` ("in", "\"", "cm", "mm"); nullptr when there is none.
const PaperUnit* PaperUnitNamed(std::string_view key) {
  for (const PaperUnit& unit : kPaperUnits)
    if (tract::SameLetters(key, unit.key)) return &unit;
  return nullptr;
}

// The length unit named `key` ("ft", "'", "m", "ch", ...).
const tract::LengthUnit* GroundUnit(std::string_view key) {
  if (key == "'") key = "ft";
  for (const tract::LengthUnit& row : tract::LengthUnits())
    if (tract::SameLetters(key, row.key)) return &row;
  return nullptr;
}

std::optional<PlatScale> RatioScale(std::string_view paper, std::string_view ground) {
  auto one = NumberAndUnit(paper);
  auto many = NumberAndUnit(ground);
  if (!one || !many || !one->unit.empty() || !many->unit.empty()) return std::nullopt;
  // One inch of paper is `many / one` inches of ground; inches are international, the
  // ground is measured in the program's feet.
  double metres = many->value / one->value * 0.0254;
  return PlatScale{metres * tract::kFeetPerMetre,
                   ShortNumber(one->value) + ":" + ShortNumber(many->value)};
}

std::optional<PlatScale> EqualityScale(std::string_view paper, std::string_view ground) {
  auto onPaper = NumberAndUnit(paper);
  auto onGround = NumberAndUnit(ground);
  if (!onPaper || !onGround) return std::nullopt;
  const PaperUnit* paperUnit = PaperUnitNamed(onPaper->unit);
  const tract::LengthUnit* unit = GroundUnit(onGround->unit);
  if (!paperUnit || !unit) return std::nullopt;
  return PlatScale{onGround->value * unit->feet / (onPaper->value * paperUnit->inches),
                   ShortNumber(onPaper->value) + " " + paperUnit->symbol + " = " +
                       ShortNumber(onGround->value) + " " + unit->symbol};
}

}  // namespace

std::span<const Paper> Papers() {
  return kPapers;
}

const Paper* PaperNamed(std::string_view key) {
  for (const Paper& paper : kPapers)
    if (tract::SameLetters(key, paper.key)) return &paper;
  return nullptr;
}

std::optional<PlatScale> PlatScaleNamed(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon != std::string_view::npos)
    return RatioScale(text.substr(0, colon), text.substr(colon + 1));
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return EqualityScale(text.substr(0, equals), text.substr(equals + 1));
}

PlatScale EngineeringScale(double feetPerInch) {
  return {feetPerInch, "1 in = " + ShortNumber(feetPerInch) + " ft"};
}

PlatScale FittingEngineeringScale(double groundFeet, double paperInches) {
  double needed = groundFeet / paperInches;
  if (!(needed > 1)) return EngineeringScale(1);
  // Steps of the series, from 1 in = 1 ft upward; a tiny margin keeps a tract that fits
  // exactly at a scale from being pushed to the next one by rounding.
  for (double power = 1;; power *= 10)
    for (double step : kEngineeringSteps)
      if (step * power * (1 + 1e-12) >= needed) return EngineeringScale(step * power);
}

}  // namespace q2::plat
