// NumberText, DoubleNumberText, IntegerText and TemplateText on any bit pattern: the text is
// well formed and reads back as the value to the digits it shows.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "model/number_reading.h"
#include "model/number_text.h"

namespace {

using q2::fuzz::Require;

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

void CheckSignAndSpecials(const std::string& text, double value) {
  Require(text.size() >= 2, "number text has a sign character and a digit");
  if (std::isnan(value)) return Require(text == " NAN", "NaN shows as NAN");
  if (std::isinf(value)) return Require(text == (value < 0 ? "-INF" : " INF"), "infinity");
  Require(text[0] == (std::signbit(value) && value != 0 ? '-' : ' '), "sign character");
}

void CheckSingle(float value) {
  std::string text = q2::NumberText(value);
  CheckSignAndSpecials(text, value);
  if (!std::isfinite(value)) return;
  Require(text.size() <= 14, "single text fits a print zone");
  double back = q2::NumericValue(text);
  // Seven digits rounded half up are off by at most half a unit of the seventh digit.
  Require(std::fabs(back - value) <= 5.0001e-7 * std::fabs(value),
          "single text reads back to 7 digits");
}

void CheckDouble(double value) {
  std::string text = q2::DoubleNumberText(value);
  CheckSignAndSpecials(text, value);
  if (!std::isfinite(value)) return;
  Require(text.size() <= 23, "double text length");
  std::string readable = text;
  for (char& c : readable)
    if (c == 'D') c = 'E';
  double back = q2::NumericValue(readable);
  Require(std::isfinite(back), "double text reads back finite");
  // Half a unit of the sixteenth digit, and the rounding of the read-back to a double.
  Require(std::fabs(back - value) <= 6.2e-16 * std::fabs(value),
          "double text reads back to 16 digits");
}

void CheckInteger(long long value) {
  std::string text = q2::IntegerText(value);
  Require(text[0] == (value < 0 ? '-' : ' '), "integer sign character");
  Require(std::strtoll(text.c_str(), nullptr, 10) == value, "integer text reads back");
}

void CheckTemplate(std::uint8_t shape, double value) {
  int before = shape & 0x0F, after = shape >> 5;
  std::string pattern(before, '#');
  if (shape & 0x10) pattern += "." + std::string(after, '#');
  std::string text = q2::TemplateText(pattern, value);
  if (!text.empty() && text[0] == '%') return;
  Require(text.size() == pattern.size(), "template text has the template's width");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckSingle(Take<float>(data, size));
  CheckDouble(Take<double>(data, size));
  CheckInteger(Take<long long>(data, size));
  std::uint8_t shape = Take<std::uint8_t>(data, size);
  CheckTemplate(shape, Take<double>(data, size));
  return 0;
}
