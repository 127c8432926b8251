// Reading distance text in the input distance unit into feet.
#pragma once
#include <string_view>

#include "model/number_reading.h"
#include "model/parameter_set.h"
#include "model/unit_tables.h"

namespace q2 {

// Distance text in DistanceInUnit to feet, in single precision: whole units, optionally "/"
// and a count of sub-units (InSubUnit of a unit each; ignored for a unit without them). More
// sub-units than make one unit add a kDouble warning with the typed count; a negative length
// adds a kNothing warning. Both are kept. Text that is no number reads as 0. An infinity,
// with no warning, when a typed number or the length is beyond the single range.
float ParseDistance(const ParameterSet& params, const UnitTables& units, std::string_view text,
                    RangeWarnings& warnings);

}  // namespace q2
