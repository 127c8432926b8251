// ParseDirection on any text in each input direction unit (picked by the first byte): never
// NaN, and the case of the letters changes nothing.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "model/direction_reading.h"

namespace {

bool Same(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static q2::fuzz::FuzzProgram program;
  q2::Program& p = program.P();
  if (size == 0) return 0;
  p.params.DirectionInUnit = static_cast<std::int16_t>(data[0] % (p.units.DirectionUnitLast + 1));
  std::string text(q2::fuzz::AsText(data + 1, size - 1));
  q2::RangeWarnings warnings;
  float azimuth = q2::ParseDirection(p.params, p.units, text, warnings);
  q2::fuzz::Require(!std::isnan(azimuth), "an azimuth, -12345 or an infinity");
  std::string upper = text, lower = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  q2::fuzz::Require(Same(q2::ParseDirection(p.params, p.units, upper, warnings), azimuth) &&
                        Same(q2::ParseDirection(p.params, p.units, lower, warnings), azimuth),
                    "letters read alike in either case");
  return 0;
}
