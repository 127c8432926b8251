#include "model/whole_numbers.h"

#include <cmath>
#include <cstdio>

#include "model/number_text.h"

namespace q2 {

std::string WholeText(double whole) {
  if (!std::isfinite(whole)) return NumberText(static_cast<float>(whole));
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(whole));
  return (whole < 0 ? "-" : " ") + std::string(digits);
}

}  // namespace q2
