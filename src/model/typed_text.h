// Blanks and letter case of what the user types: one-key answers are upper-cased for the
// letters a to z only, and typed items lose their blanks at either end; and the items of a
// typed line or of a file line, as numbers or texts.
#pragma once
#include <string>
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

// Number kinds an item may be read as.
enum class ItemKind { kText, kInt16, kInt32, kSingle };

// Splits one item off a typed line. Returns false when the line holds more than one item or
// a number item is not a valid number of its kind (the caller says "Redo from start").
// Text items: blanks around dropped; a leading double quote runs to the next one, commas
// included. Number items: sign, digits with one point, optional exponent; empty gives 0.
bool SplitItem(std::string_view line, ItemKind kind, std::string& text, double& number);

}  // namespace q2
