#include "serve/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/cp437.h"

namespace q2::serve {
namespace {

// A character a JSON string holds as it is: ASCII, neither a control character, nor '"' nor '\\'.
bool IsPlain(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

}  // namespace

void JsonText::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (!empty_.back()) text_ += ',';
  empty_.back() = false;
}

void JsonText::Open(char bracket) {
  Separate();
  text_ += bracket;
  empty_.push_back(true);
}

void JsonText::Close(char bracket) {
  text_ += bracket;
  empty_.pop_back();
}

void JsonText::BeginObject() {
  Open('{');
}
void JsonText::EndObject() {
  Close('}');
}
void JsonText::BeginArray() {
  Open('[');
}
void JsonText::EndArray() {
  Close(']');
}

void JsonText::Key(std::string_view key) {
  Text(key);
  text_ += ':';
  afterKey_ = true;
}

void JsonText::Text(std::string_view text) {
  Separate();
  text_ += '"';
  for (std::size_t at = 0; at < text.size();) {
    std::size_t plain = at;  // the run of plain characters is copied at once
    while (plain < text.size() && IsPlain(text[plain])) ++plain;
    text_.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      CodePoint character = Utf8CodePointAt(text, at);
      if (character.length == 0)
        text_ += "\xEF\xBF\xBD";  // U+FFFD
      else
        text_.append(text.substr(at, character.length));
      at += std::max<std::size_t>(character.length, 1);
      continue;
    }
    ++at;
    switch (c) {
      case '"':
        text_ += "\\\"";
        break;
      case '\\':
        text_ += "\\\\";
        break;
      case '\b':
        text_ += "\\b";
        break;
      case '\f':
        text_ += "\\f";
        break;
      case '\n':
        text_ += "\\n";
        break;
      case '\r':
        text_ += "\\r";
        break;
      case '\t':
        text_ += "\\t";
        break;
      default: {  // another control character
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        text_ += escaped;
      }
    }
  }
  text_ += '"';
}

void JsonText::Number(double value) {
  Separate();
  if (!std::isfinite(value)) {
    text_ += "null";
    return;
  }
  char digits[32];
  std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  std::string_view number(digits, static_cast<std::size_t>(written.ptr - digits));
  text_ += number;
  if (number.find_first_of(".e") == std::string_view::npos) text_ += ".0";
}

void JsonText::Integer(std::int64_t value) {
  Separate();
  text_ += std::to_string(value);
}

void JsonText::Boolean(bool value) {
  Separate();
  text_ += value ? "true" : "false";
}

void JsonText::Null() {
  Separate();
  text_ += "null";
}

void JsonText::Raw(std::string_view json) {
  Separate();
  text_ += json;
}

std::string JsonText::Take() {
  empty_.clear();
  afterKey_ = false;
  return std::move(text_);
}

}  // namespace q2::serve
