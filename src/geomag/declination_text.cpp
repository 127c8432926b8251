#include "geomag/declination_text.h"

#include <cmath>
#include <cstdio>

namespace q2::geomag {

std::string DegreesMinutesText(double east) {
  long minutes = std::lround(std::fabs(east) * 60);
  char text[48];
  std::snprintf(text, sizeof text, "%ld\u00B0%02ld'%s", minutes / 60, minutes % 60,
                minutes == 0 ? ""
                : east > 0   ? " E"
                             : " W");
  return text;
}

std::string AnnualChangeText(double eastPerYear) {
  long tenths = std::lround(std::fabs(eastPerYear) * 600);
  char text[48];
  std::snprintf(text, sizeof text, "%ld.%ld'%s per year", tenths / 10, tenths % 10,
                tenths == 0       ? ""
                : eastPerYear > 0 ? " E"
                                  : " W");
  return text;
}

}  // namespace q2::geomag
