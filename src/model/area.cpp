#include "model/area.h"

#include <cmath>

#include "model/misclosure.h"
#include "model/number_text.h"

namespace q2 {
namespace {

struct AreaUnit {
  std::int16_t distanceUnit;  // the output distance unit that picks the row; -1 any other
  float divisor;              // twice the area unit in square feet, or in square units
  bool inUnitSquares;         // divisor counts squares of the distance unit: times its factor²
  bool inDouble;              // the division is carried in double precision
  const char* word;
};

constexpr AreaUnit kAreaUnits[] = {
    {kMetresUnit, 20000, true, false, " hectares"},  // 2 x 10000 square metres
    {kPolesUnit, 21780, false, false, " roods"},     // 2 x a quarter acre
};
constexpr AreaUnit kAcres = {-1, 87120, false, true, " acres"};

const AreaUnit& AreaUnitFor(std::int16_t distanceOutUnit) {
  for (const auto& row : kAreaUnits) {
    if (row.distanceUnit == distanceOutUnit) return row;
  }
  return kAcres;
}

double AreaInUnits(const UnitTables& units, const AreaUnit& unit, float doubled) {
  float size = std::fabs(doubled);
  if (unit.inDouble) return size / static_cast<double>(unit.divisor);
  float divisor = unit.divisor;
  if (unit.inUnitSquares) {
    float f = units.distance.at(unit.distanceUnit).factor;
    divisor = divisor * f * f;
  }
  return size / divisor;
}

}  // namespace

float DoubledArea(const ShotTable& t) {
  int last = LastDataRow(t);
  if (last < 1) return 0;
  float doubled = 0;
  for (int r = 1; r <= last; ++r)
    doubled += (t.NorthSum[r] + t.NorthSum[r - 1]) * (t.EastSum[r] - t.EastSum[r - 1]);
  doubled += (t.NorthSum[last] + t.NorthSum[1]) * (t.EastSum[last] - t.EastSum[1]);
  return doubled;
}

std::string AreaText(const UnitTables& units, std::int16_t distanceOutUnit, float doubled) {
  const AreaUnit& unit = AreaUnitFor(distanceOutUnit);
  return TemplateText("###.##", AreaInUnits(units, unit, doubled)) + unit.word;
}

}  // namespace q2
