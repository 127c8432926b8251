#include "map/map_scale.h"

#include <cmath>
#include <cstdlib>

#include "core/program.h"

namespace q2 {

std::int16_t PrintDensityOf(std::int16_t printerDensity) {
  int density = std::abs(printerDensity);
  if (printerDensity < 0) density = static_cast<int>(std::nearbyint(density / 2.0));
  return static_cast<std::int16_t>(density);
}

float AutomaticHeight(float northExtent, float eastExtent, int width, int height, float aspect) {
  float byWidth = static_cast<float>(height) / (static_cast<float>(width) * aspect) * eastExtent;
  return northExtent > byWidth ? northExtent : byWidth;
}

const UnitRow& DistanceOutRow(const Program& p) {
  static const UnitRow kFeet{1.0f, "Feet"};
  const auto& rows = p.units.distance;
  int index = p.params.DistanceOutUnit;
  if (index >= 0 && index < static_cast<int>(rows.size())) return rows[index];
  return rows.empty() ? kFeet : rows.front();
}

}  // namespace q2
