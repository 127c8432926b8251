#include "model/output_format.h"

#include <cmath>

#include "model/number_text.h"

namespace q2 {
namespace {

constexpr float kLargestDmsAngle = 1e9f;  // whole degrees above this do not fit a field

// The bearings on the four axes.
struct Axis {
  float azimuth;
  const char* text;
};
constexpr Axis kAxes[] = {{0, "N"}, {90, "E"}, {180, "S"}, {270, "W"}, {360, "N"}};

// The four quadrants between the axes: the bearing's angle is `sense` x (x - base).
struct Quadrant {
  float low, high;
  const char* first;
  float base;
  float sense;
  const char* last;
};
constexpr Quadrant kQuadrants[] = {
    {0, 90, "N", 0, 1, " E"},
    {90, 180, "S", 180, -1, " E"},
    {180, 270, "S", 180, 1, " W"},
    {270, 360, "N", 360, -1, " W"},
};

std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The nearest whole number as an integer, halves to the even one.
long long RoundedWhole(double x) {
  return static_cast<long long>(RoundHalfEven(x));
}

std::string DmsText(float x) {
  const float magnitude = std::fabs(x);
  float degrees = std::trunc(magnitude);
  const float minutesLeft = (magnitude - degrees) * 60.0f;
  float minutes = std::trunc(minutesLeft);
  const float secondsLeft = (minutesLeft - minutes) * 60.0f;
  long long seconds = RoundedWhole(secondsLeft);
  if (seconds >= 60) {
    seconds -= 60;
    minutes += 1;
  }
  if (minutes >= 60) {
    minutes -= 60;
    degrees += 1;
  }
  // An angle that rounds to 0" shows unsigned.
  const bool shown = degrees != 0 || minutes != 0 || seconds != 0;
  std::string sign = std::signbit(x) && shown ? "-" : "";
  return RightAligned(sign + std::to_string(static_cast<long long>(degrees)), 3) + "\xF8" +
         RightAligned(std::to_string(static_cast<long long>(minutes)), 2) + "'" +
         RightAligned(std::to_string(seconds), 2) + "\"";
}

float DirectionFactor(const ParameterSet& params, const UnitTables& units) {
  return units.direction.at(params.DirectionOutUnit).factor;
}

// Whole units "/" sub-units of v output units. `signedCount`: the sub-unit count carries the
// sign of v (distance column); otherwise the count is positive and the sign stands before
// the whole units only (coordinates).
std::string FractionText(float v, float subUnit, bool signedCount) {
  float whole = std::trunc(v);
  const float parts = (v - whole) / subUnit;
  long long count = RoundedWhole(signedCount ? parts : std::fabs(parts));
  const long long perUnit = RoundedWhole(1.0 / subUnit);
  if (count >= perUnit || count <= -perUnit) {
    whole += v < 0 ? -1.0f : 1.0f;
    count = 0;
  }
  // A value between -1 and 0 keeps its sign unless it rounds to no sub-unit at all.
  std::string wholeText = whole == 0 && v < 0 && count != 0 ? "-0" : NumberText(whole);
  return wholeText + "/" + IntegerText(count);
}

bool FractionWanted(const ParameterSet& params) {
  return params.DistanceFractionOutput != 0 && params.OutSubUnit > 0;
}

bool UserDefinedOut(const ParameterSet& params) {
  return params.DistanceOutUnit == kUserDefinedUnit;
}

}  // namespace

std::string AngleText(const ParameterSet& params, float x) {
  if (params.AngleDmsOutput == 0 || !std::isfinite(x) || std::fabs(x) > kLargestDmsAngle)
    return NumberText(x);
  return DmsText(x);
}

std::string QuadrantText(const ParameterSet& params, float x) {
  if (x < 0) x += 360;
  if (x > 360) x -= 360;
  for (const auto& axis : kAxes)
    if (x == axis.azimuth) return axis.text;
  for (const auto& q : kQuadrants) {
    if (x > q.low && x < q.high)
      return q.first + AngleText(params, q.sense * (x - q.base)) + q.last;
  }
  return "ERROR";
}

std::string DirectionText(const ParameterSet& params, const UnitTables& units, float direction,
                          float offset) {
  float a = direction - offset;
  if (a < 0) a += 360;
  if (a > 360) a -= 360;
  const float factor = DirectionFactor(params, units);
  a = a / factor;
  if (params.DirectionOutUnit == kSemiUnit && a > 180) a -= 360;
  if (params.DirectionOutUnit == kQuadrantUnit) return QuadrantText(params, a);
  if (factor != 1) return NumberText(a);
  return AngleText(params, a);
}

const UnitRow& DistanceOutRow(const ParameterSet& params, const UnitTables& units) {
  static const UnitRow kFeet{1.0f, "Feet"};
  const auto& rows = units.distance;
  int index = params.DistanceOutUnit;
  if (index >= 0 && index < static_cast<int>(rows.size())) return rows[index];
  return rows.empty() ? kFeet : rows.front();
}

float OutputUnitLength(const ParameterSet& params, const UnitTables& units) {
  if (UserDefinedOut(params) && params.UserOutUnitLength > 0) return params.UserOutUnitLength;
  return DistanceOutRow(params, units).factor;
}

std::string DistanceText(const ParameterSet& params, const UnitTables& units, float feet) {
  const float v = feet / OutputUnitLength(params, units);
  if (!FractionWanted(params) || !std::isfinite(v)) return NumberText(v);
  return FractionText(v, params.OutSubUnit, true);
}

std::string CoordinateText(const ParameterSet& params, const UnitTables& units, float feet) {
  const float v = feet / OutputUnitLength(params, units);
  if (UserDefinedOut(params) || !FractionWanted(params) || !std::isfinite(v)) return NumberText(v);
  return FractionText(v, params.OutSubUnit, false);
}

}  // namespace q2
