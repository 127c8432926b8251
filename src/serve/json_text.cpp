#include "serve/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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
      Utf8Character character = FirstUtf8Character(text.substr(at));
      if (character.code == 0)
        text_ += "\xEF\xBF\xBD";  // U+FFFD
      else
        text_.append(text.substr(at, character.length));
      at += character.length;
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

Utf8Character FirstUtf8Character(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  std::size_t length = lead < 0x80                   ? 1
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                       : lead >= 0xE0 && lead < 0xF0 ? 3
                       : lead >= 0xF0 && lead < 0xF5 ? 4
                                                     : 0;
  if (length == 0 || length > text.size()) return {1, 0};
  char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {1, 0};
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) return {1, 0};
  return {length, code};
}

}  // namespace q2::serve
