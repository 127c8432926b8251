// Code page 437: the character set of every text inside the program.
// Conversion to and from Unicode happens only at the edges (terminal, window, screen log).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace q2 {

// The Unicode code point of a CP437 byte as the PC screen shows it (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t byte);

// The CP437 byte that shows the code point, or -1 when code page 437 has no such glyph.
int UnicodeToCp437(char32_t code);

// A CP437 text as UTF-8, every byte shown as its glyph.
std::string Cp437ToUtf8(std::string_view text);

// A UTF-8 text as CP437; characters without a CP437 glyph become '?'.
std::string Utf8ToCp437(std::string_view text);

// One code point as UTF-8 bytes appended to out.
void AppendUtf8(std::string& out, char32_t code);

// The code point at text[pos] (pos < text.size()) and its length in bytes; length 0 where the
// bytes there are not well-formed UTF-8: a stray or cut sequence, an overlong form, a
// surrogate or a value above U+10FFFF.
struct CodePoint {
  char32_t code = 0;
  std::size_t length = 0;
};
CodePoint Utf8CodePointAt(std::string_view text, std::size_t pos);

}  // namespace q2
