#include "model/typed_text.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace q2 {
namespace {

bool ParseNumber(std::string_view s, double& value) {
  std::size_t i = 0;
  std::string text;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
  int digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) text += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    text += s[i++];
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) text += s[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && std::strchr("EeDd", s[i])) {
    text += 'E';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) text += s[i++];
    int expDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
      text += s[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != s.size()) return false;
  value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value);
}

bool FitsKind(double value, ItemKind kind) {
  switch (kind) {
    case ItemKind::kInt16:
      return std::nearbyint(value) >= -32768 && std::nearbyint(value) <= 32767;
    case ItemKind::kInt32:
      return std::nearbyint(value) >= -2147483648.0 && std::nearbyint(value) <= 2147483647.0;
    case ItemKind::kSingle:
      return std::fabs(value) <= FLT_MAX;
    case ItemKind::kText:
      return true;
  }
  return true;
}

}  // namespace

bool SplitItem(std::string_view line, ItemKind kind, std::string& text, double& number) {
  std::string_view s = TrimBlanks(line);
  text.clear();
  number = 0;
  if (kind == ItemKind::kText) {
    if (!s.empty() && s.front() == '"') {
      auto close = s.find('"', 1);
      if (close == std::string_view::npos) {
        text = std::string(s.substr(1));
        return true;
      }
      text = std::string(s.substr(1, close - 1));
      return TrimBlanks(s.substr(close + 1)).empty();
    }
    if (s.find(',') != std::string_view::npos) return false;
    text = std::string(s);
    return true;
  }
  if (s.empty()) return true;
  if (!ParseNumber(s, number)) return false;
  if (!FitsKind(number, kind)) return false;
  if (kind != ItemKind::kSingle) number = std::nearbyint(number);
  text = std::string(s);
  return true;
}

}  // namespace q2
