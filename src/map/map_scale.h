// The arithmetic of the map's scale: print density, the automatic picture height, and the
// distance unit the scale is given in.
#pragma once
#include <cstdint>

#include "model/parameter_set.h"
#include "model/unit_tables.h"

namespace q2 {

// Screen rows per inch of paper for a printer density (dots per inch, negative when each
// pixel is sent twice): |density|, halved and rounded half to even when it is negative.
std::int16_t PrintDensityOf(std::int16_t printerDensity);

// The smallest picture height in feet that shows the whole survey on a screen of
// width x height pixels whose pixels are `aspect` times as wide as they are high: the north
// extent, or height / (width * aspect) * east extent when that is not less.
float AutomaticHeight(float northExtent, float eastExtent, int width, int height, float aspect);

}  // namespace q2
