// Blanks and letter case of what the user types: one-key answers are upper-cased for the
// letters a to z only, and typed items lose their blanks at either end.
#pragma once
#include <string_view>

namespace q2 {

// The upper-case letter for a to z; every other character unchanged (CP437 letters too).
constexpr char UpperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text without the blanks at its start and end (other white space is kept).
constexpr std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace q2
