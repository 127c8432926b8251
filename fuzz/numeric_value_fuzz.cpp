// NumericValue on any text: never NaN, and blanks, tabs and line ends change nothing.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "model/number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = q2::fuzz::AsText(data, size);
  double value = q2::NumericValue(text);
  q2::fuzz::Require(!std::isnan(value), "a number or an infinity");
  std::string squeezed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') squeezed += c;
  double again = q2::NumericValue(squeezed);
  q2::fuzz::Require(again == value, "blanks are ignored wherever they stand");
  return 0;
}
