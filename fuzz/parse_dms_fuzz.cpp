// ParseDms on any text, with the program's screen for its out-of-range lines: a "-" put in
// front of an angle that begins with a digit or a point negates the whole angle.
#include <cctype>
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "model/number_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static q2::fuzz::FuzzProgram program;
  std::string_view text = q2::fuzz::AsText(data, size);
  float value = q2::ParseDms(program.P(), text);
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return 0;
  float negated = q2::ParseDms(program.P(), "-" + std::string(text));
  q2::fuzz::Require(std::isnan(value) ? std::isnan(negated) : negated == -value,
                    "a leading minus negates the angle");
  return 0;
}
