#include "model/number_reading.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace q2 {
namespace {

bool Ignored(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void WarnOutOfRange(RangeWarnings& warnings, float typed) {
  warnings.push_back({RangeWarning::Shows::kSingle, typed});
}

}  // namespace

double NumericValue(std::string_view text) {
  std::string clean;
  for (char c : text)
    if (!Ignored(c)) clean += c;
  std::size_t i = 0;
  std::string number;
  if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) number += clean[i++];
  bool point = false;
  int digits = 0;
  while (i < clean.size() && (IsDigit(clean[i]) || (clean[i] == '.' && !point))) {
    if (clean[i] == '.') {
      point = true;
    } else {
      ++digits;
    }
    number += clean[i++];
  }
  if (digits == 0) return 0;
  if (i < clean.size() && std::strchr("EeDd", clean[i])) {
    std::string exponent = "e";
    std::size_t j = i + 1;
    if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) exponent += clean[j++];
    std::size_t start = j;
    while (j < clean.size() && IsDigit(clean[j])) exponent += clean[j++];
    if (j > start) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

float ParseDms(std::string_view text, RangeWarnings& warnings) {
  const char sign = text.empty() ? ' ' : text.front();
  const auto slash = text.find('/');
  const std::string_view minutesText =
      slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  const auto second = minutesText.find('/');
  const std::string_view secondsText =
      second == std::string_view::npos ? std::string_view() : minutesText.substr(second + 1);
  const double degrees = NumericValue(text), minutes = NumericValue(minutesText),
               seconds = NumericValue(secondsText);
  if (!FitsSingle(degrees) || !FitsSingle(minutes) || !FitsSingle(seconds))
    return sign == '-' ? -HUGE_VALF : HUGE_VALF;
  float v = static_cast<float>(std::fabs(degrees));
  if (slash != std::string_view::npos) {
    float m = static_cast<float>(minutes / 60.0);
    if (m > 1) WarnOutOfRange(warnings, m * 60.0f);
    v = v + m;
    if (second != std::string_view::npos) {
      float s = static_cast<float>(seconds / 3600.0);
      if (s > 0.016666668f) WarnOutOfRange(warnings, s * 3600.0f);
      v = v + s;
    }
  }
  if (sign == '-') v = -v;
  return v;
}

bool FitsSingle(double value) {
  return std::fabs(value) <= FLT_MAX;
}

}  // namespace q2
