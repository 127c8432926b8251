#include "map/map_scale.h"

#include <cmath>
#include <cstdlib>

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

}  // namespace q2
