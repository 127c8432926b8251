#include "closure/whole_numbers.h"

#include <cmath>
#include <cstdio>

#include "reports/number_text.h"

namespace q2 {

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double below = std::floor(value);
  double fraction = value - below;  // exact: below and value share their high digits
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::string WholeText(double whole) {
  if (!std::isfinite(whole)) return NumberText(static_cast<float>(whole));
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(whole));
  return (whole < 0 ? "-" : " ") + std::string(digits);
}

}  // namespace q2
