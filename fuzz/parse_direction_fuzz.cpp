// ParseDirection on any text in each input direction unit (picked by the first byte): never
// NaN, and the case of the letters changes nothing.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "survey/direction_entry.h"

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
  float azimuth = q2::ParseDirection(p, text);
  q2::fuzz::Require(!std::isnan(azimuth), "an azimuth, -12345 or an infinity");
  std::string upper = text, lower = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  q2::fuzz::Require(
      Same(q2::ParseDirection(p, upper), azimuth) && Same(q2::ParseDirection(p, lower), azimuth),
      "letters read alike in either case");
  return 0;
}
