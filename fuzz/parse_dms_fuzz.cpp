// ParseDms on any text: a "-" put in front of an angle that begins with a digit or a point
// negates the whole angle, with the same warnings.
#include <cctype>
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "model/number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = q2::fuzz::AsText(data, size);
  q2::RangeWarnings warnings;
  float value = q2::ParseDms(text, warnings);
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return 0;
  q2::RangeWarnings negatedWarnings;
  float negated = q2::ParseDms("-" + std::string(text), negatedWarnings);
  q2::fuzz::Require(std::isnan(value) ? std::isnan(negated) : negated == -value,
                    "a leading minus negates the angle");
  q2::fuzz::Require(negatedWarnings.size() == warnings.size(), "the same warnings");
  return 0;
}
