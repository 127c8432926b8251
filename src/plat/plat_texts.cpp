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
  if (!call.bearingText.empty() && !call.computed) return Shortened(call.bearingText);
  return tract::BearingText(call.azimuth, kQuadrantDms);
}

std::string DistanceLabel(const tract::Call& call, const PlatOptions& options) {
  if (call.computed) return LengthLabel(call.distance, options) + " (computed)";
  if (!options.units && !call.distanceText.empty()) return Shortened(call.distanceText);
  return LengthLabel(call.distance, options);
}

std::string WitnessLabel(const tract::Witness& witness, const PlatOptions& options) {
  tract::Call line;
  line.azimuth = witness.azimuth;
  line.distance = witness.distance;
  line.bearingText = witness.bearingText;
  line.distanceText = witness.distanceText;
  std::string what = Shortened(witness.what, 60);
  std::string where = BearingLabel(line, options) + " " + DistanceLabel(line, options);
  return what.empty() ? where : what + " " + where;
}

std::string LengthLabel(double feet, const PlatOptions& options) {
  return tract::LengthText(feet, UnitOf(options), 2);
}

std::string AngleLabel(double degrees) {
  return tract::BearingText(degrees, kAzimuthDms);
}

std::string AreaLabel(double squareFeet, const PlatOptions& options) {
  bool metric = options.units && std::strcmp(options.units->key, "m") == 0;
  const tract::AreaUnit& small = AreaUnitKeyed(metric ? "sqm" : "sqft");
  const tract::AreaUnit& large = AreaUnitKeyed(metric ? "ha" : "acres");
  std::string first = GroupedNumber(std::round(squareFeet / small.squareFeet));
  return first + (metric ? " sq m (" : " sq ft (") + tract::AreaText(squareFeet, large, 4) + ")";
}

}  // namespace q2::plat
