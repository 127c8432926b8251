#include "serve/text_places.h"

namespace q2::serve {
namespace {

bool Continues(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::optional<std::size_t> OffsetOf(std::string_view text, TextPlace place) {
  if (place.line < 1 || place.column < 1) return std::nullopt;
  std::size_t i = 0;
  for (int line = 1; line < place.line; ++line) {
    while (i < text.size() && text[i] != '\n' && text[i] != '\r') ++i;
    if (i == text.size()) return std::nullopt;
    i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  }
  for (int column = 1; column < place.column; ++column) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') return std::nullopt;
    ++i;
    while (i < text.size() && Continues(text[i])) ++i;
  }
  return i;
}

TextPlace PlaceOf(std::string_view text, std::size_t offset) {
  TextPlace place{1, 1};
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      ++place.line;
      place.column = 1;
    } else if (!Continues(c)) {
      ++place.column;
    }
  }
  return place;
}

}  // namespace q2::serve
