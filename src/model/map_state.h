// What the map keeps after a run: the printer dump reads the window height for its legend,
// the calibration reads the printer flag.
#pragma once
#include <cstdint>

namespace q2 {

struct MapState {
  char printerFlag = ' ';  // 'Y' when the map was to be printed
  float northMaximum = -1E30f, northMinimum = 1E30f;
  float eastMaximum = -1E30f, eastMinimum = 1E30f;
  float northExtent = 0, eastExtent = 0;
  std::int16_t printDensity = 0;  // screen rows per inch of paper
  float setHeight = 0;            // feet; 0 = automatic
  float windowHeight = 0;         // feet
  float windowLeft = 0, windowTop = 0, windowRight = 0, windowBottom = 0;
};

}  // namespace q2
