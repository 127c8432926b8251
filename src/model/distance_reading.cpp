#include "model/distance_reading.h"

#include <cmath>

namespace q2 {

float ParseDistance(const ParameterSet& params, const UnitTables& units, std::string_view text,
                    RangeWarnings& warnings) {
  const auto slash = text.find('/');
  const double whole = NumericValue(text);
  // Sub-units count only for a unit that has them.
  const bool counted = slash != std::string_view::npos && params.InSubUnit != 0;
  const double parts = counted ? NumericValue(text.substr(slash + 1)) : 0;
  if (!FitsSingle(whole) || !FitsSingle(parts)) return HUGE_VALF;
  const float f = static_cast<float>(parts) * params.InSubUnit;
  if (f > 1) warnings.push_back({RangeWarning::Shows::kDouble, parts});
  const float d = (static_cast<float>(whole) + f) * units.distance.at(params.DistanceInUnit).factor;
  if (std::isfinite(d) && d < 0) warnings.push_back({RangeWarning::Shows::kNothing, 0});
  return d;
}

}  // namespace q2
