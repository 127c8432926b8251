// ParseDistance on any text in each input distance unit (picked by the first byte, the
// user-defined unit's length from the next four): never NaN, and never negative unless the
// typed number is.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "model/distance_reading.h"
#include "model/number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static q2::fuzz::FuzzProgram program;
  q2::Program& p = program.P();
  if (size < 5) return 0;
  const std::int16_t last = p.units.DistanceUnitLast;
  p.params.DistanceInUnit = static_cast<std::int16_t>(data[0] % (last + 1));
  float userLength;
  std::memcpy(&userLength, data + 1, sizeof userLength);
  if (!std::isfinite(userLength) || userLength <= 0) userLength = 1.5f;
  p.units.distance[last].factor = userLength;
  std::string_view text = q2::fuzz::AsText(data + 5, size - 5);
  q2::RangeWarnings warnings;
  float feet = q2::ParseDistance(p.params, p.units, text, warnings);
  q2::fuzz::Require(!std::isnan(feet), "a length or an infinity");
  if (q2::NumericValue(text) >= 0 && text.find('-') == std::string_view::npos)
    q2::fuzz::Require(feet >= 0, "not negative unless typed so");
  return 0;
}
