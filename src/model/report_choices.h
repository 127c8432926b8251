// Choices of the last data display and coordinate list, kept until they are asked again.
#pragma once
#include <cstdint>
#include <string>

namespace q2 {

struct ReportChoices {
  std::int16_t showData = 0;          // -1: the entry record is shown
  float directionOffset = 0;          // degrees subtracted from every stored direction
  std::int16_t showRemarks = 0;       // -1: remarks are shown (data display)
  std::int16_t suppressRemarks = -1;  // -1: remarks are left out (coordinate list)
  std::string outputDevice = "SCRN:";
};

}  // namespace q2
