#include "model/number_text.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace q2 {
namespace {

// Exact decimal digits of |value| = mantissa * 2^exponent: the digit string D (most
// significant first, no leading zeros) and the power p such that |value| = D * 10^p.
void ExactDigits(std::uint64_t mantissa, int exponent, std::string& digits, int& power) {
  // Little-endian base-10 digits of the mantissa.
  std::vector<int> d;
  for (std::uint64_t m = mantissa; m; m /= 10) d.push_back(static_cast<int>(m % 10));
  power = 0;
  auto multiply = [&d](int factor) {
    int carry = 0;
    for (int& x : d) {
      int v = x * factor + carry;
      x = v % 10;
      carry = v / 10;
    }
    while (carry) {
      d.push_back(carry % 10);
      carry /= 10;
    }
  };
  for (int i = 0; i < exponent; ++i) multiply(2);
  for (int i = 0; i < -exponent; ++i) {  // m * 2^-k = m * 5^k * 10^-k
    multiply(5);
    --power;
  }
  digits.clear();
  for (auto it = d.rbegin(); it != d.rend(); ++it) digits += static_cast<char>('0' + *it);
}

// Rounds the digit string half up to `significant` digits and drops trailing zeros.
void RoundDigits(std::string& digits, int& power, int significant) {
  if (static_cast<int>(digits.size()) > significant) {
    bool up = digits[significant] >= '5';
    power += static_cast<int>(digits.size()) - significant;
    digits.resize(significant);
    if (up) {
      int i = significant - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++power;
      } else {
        ++digits[i];
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++power;
  }
}

std::string Compose(bool negative, std::string digits, int e, int significant, char expLetter) {
  std::string text(1, negative ? '-' : ' ');
  const int n = static_cast<int>(digits.size());
  if (std::abs(e) <= significant && n + e <= significant) {
    if (n + e > 0) {
      if (e >= 0) {
        text += digits + std::string(e, '0');
      } else {
        text += digits.substr(0, n + e) + "." + digits.substr(n + e);
      }
    } else {
      text += "." + std::string(-(n + e), '0') + digits;
    }
    return text;
  }
  text += digits[0];
  if (n > 1) text += "." + digits.substr(1);
  int x = e + n - 1;
  text += expLetter;
  text += x < 0 ? '-' : '+';
  std::string xs = std::to_string(std::abs(x));
  if (xs.size() < 2) xs = "0" + xs;
  return text + xs;
}

// The first 16 digits of the largest doubles (from 1.797693134862315D+308 to DBL_MAX). Rounded
// up they would give 1.797693134862316D+308, which is beyond the double range; cut to these
// digits instead, the text of every finite double reads back finite.
constexpr std::string_view kLargestDoubleDigits = "1797693134862315";
constexpr std::size_t kLargestDoubleLength = 309;  // digits of a whole number of 1E+308 or more

// Rounds the exact digits of a double to 16 digits, keeping the largest doubles in range.
void RoundDoubleDigits(std::string& digits, int& power) {
  const std::size_t kept = kLargestDoubleDigits.size();
  if (power == 0 && digits.size() == kLargestDoubleLength &&
      digits.compare(0, kept, kLargestDoubleDigits) >= 0) {
    power = static_cast<int>(digits.size() - kept);
    digits.resize(kept);
  }
  RoundDigits(digits, power, 16);
}

std::string SpecialText(double value) {
  if (std::isnan(value)) return " NAN";
  return value < 0 ? "-INF" : " INF";
}

}  // namespace

std::string NumberText(float value) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return " 0";
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bool negative = bits >> 31;
  int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t mantissa = bits & 0x7FFFFF;
  int exponent;
  if (biased == 0) {
    exponent = -149;
  } else {
    mantissa |= 0x800000;
    exponent = biased - 150;
  }
  std::string digits;
  int power;
  ExactDigits(mantissa, exponent, digits, power);
  RoundDigits(digits, power, 7);
  return Compose(negative, digits, power, 7, 'E');
}

std::string DoubleNumberText(double value) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return " 0";
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bool negative = bits >> 63;
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent;
  if (biased == 0) {
    exponent = -1074;
  } else {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  std::string digits;
  int power;
  ExactDigits(mantissa, exponent, digits, power);
  RoundDoubleDigits(digits, power);
  return Compose(negative, digits, power, 16, 'D');
}

std::string IntegerText(long long value) {
  if (value < 0) return "-" + std::to_string(-static_cast<unsigned long long>(value));
  return " " + std::to_string(value);
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double below = std::floor(value);
  double fraction = value - below;  // exact: below and value share their high digits
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::string TemplateText(std::string_view pattern, double value) {
  auto point = pattern.find('.');
  int before = static_cast<int>(point == std::string_view::npos ? pattern.size() : point);
  int after = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  if (!std::isfinite(value)) return "%" + SpecialText(value);
  double scale = std::pow(10.0, after);
  double rounded = std::round(std::fabs(value) * scale) / scale;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%s%.*f", value < 0 && rounded != 0 ? "-" : "", after, rounded);
  std::string text = buf;
  auto textPoint = text.find('.');
  int used = static_cast<int>(textPoint == std::string::npos ? text.size() : textPoint);
  if (text.size() > 1 && text[0] == '0' && text[1] == '.' && before == 0) text.erase(0, 1);
  if (used > before) return "%" + text;
  return std::string(pattern.size() - text.size(), ' ') + text;
}

}  // namespace q2
