#include "deed/description_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/cp437.h"

namespace q2::deed {
namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kLongestNumber = 24;
constexpr std::size_t kLongestFound = 40;                   // bytes of text a refusal quotes
constexpr std::size_t kLargestText = std::size_t{1} << 30;  // so that a token's length fits

bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

// Letters of words: ASCII letters and every letter-like code point above Latin-1's symbols,
// but not the marks that bearings and lengths use.
bool IsLetter(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
  return !(c >= 0x2000 && c <= 0x2BFF) && c != 0x2DA && c != 0x2DD;
}

bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == 0xA0 || c == 0x2007 || c == 0x202F;
}

bool IsLineEnd(char32_t c) {
  return c == '\r' || c == '\n';
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// `text` equal to `lower` with its ASCII capitals made small.
bool EqualsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[k]) return false;
  }
  return true;
}

// The value of a number's text: its digits and point, thousands commas left out.
double NumberValue(std::string_view text) {
  char digits[kLongestNumber + 1];
  std::size_t n = 0;
  for (char c : text)
    if (c != ',' && n < kLongestNumber) digits[n++] = c;
  double value = 0;
  std::from_chars(digits, digits + n, value);
  return value;
}

// The UTF-16 unit at bytes[at], at + 1 < bytes.size().
char32_t Utf16Unit(std::string_view bytes, std::size_t at, bool little) {
  auto first = static_cast<std::uint8_t>(bytes[at]);
  auto second = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<char32_t>(little ? second << 8 | first : first << 8 | second);
}

bool IsSurrogate(char32_t unit, char32_t from) {
  return unit >= from && unit < from + 0x400;
}

// The byte order of UTF-16 saved without a byte-order mark, where that is plain: an even
// number of bytes holding a NUL (which no text holds), every unit's low byte other than NUL (so
// that the NULs all stand on one side of their pairs), surrogates in pairs, and no control
// character but blanks and line ends up to a Ctrl-Z. True for little-endian; nullopt when the
// bytes are not such text.
std::optional<bool> PlainUtf16Order(std::string_view bytes) {
  const std::size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos || bytes.size() % 2 != 0) return std::nullopt;
  const bool little = nul % 2 == 1;
  for (std::size_t pos = 0; pos < bytes.size(); pos += 2) {
    const char32_t c = Utf16Unit(bytes, pos, little);
    if (c == 0x1A) break;
    const bool control = (c < 0x20 && !IsSpace(c) && !IsLineEnd(c)) || (c >= 0x7F && c < 0xA0);
    if ((c & 0xFF) == 0 || control || IsSurrogate(c, 0xDC00)) return std::nullopt;
    if (!IsSurrogate(c, 0xD800)) continue;
    if (pos + 3 >= bytes.size() || !IsSurrogate(Utf16Unit(bytes, pos + 2, little), 0xDC00))
      return std::nullopt;
    pos += 2;
  }
  return little;
}

// UTF-16 after its byte-order mark (FF FE little-endian, FE FF big-endian: a Windows editor's
// "Unicode" text), or without one where PlainUtf16Order finds it, as UTF-8, up to a Ctrl-Z; an
// unpaired surrogate, or a lone last byte, is U+FFFD. Nullopt for any other bytes.
std::optional<std::string> Utf16AsUtf8(std::string_view bytes) {
  bool little = bytes.substr(0, 2) == "\xFF\xFE";
  std::size_t pos = 2;
  if (!little && bytes.substr(0, 2) != "\xFE\xFF") {
    std::optional<bool> plain = PlainUtf16Order(bytes);
    if (!plain) return std::nullopt;
    little = *plain;
    pos = 0;
  }
  auto unit = [&](std::size_t at) { return Utf16Unit(bytes, at, little); };
  std::string text;
  for (; pos + 1 < bytes.size(); pos += 2) {
    char32_t c = unit(pos);
    if (c == 0x1A) return text;
    if (IsSurrogate(c, 0xD800) && pos + 3 < bytes.size() && IsSurrogate(unit(pos + 2), 0xDC00)) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(pos + 2) - 0xDC00);
      pos += 2;
    } else if (IsSurrogate(c, 0xD800) || IsSurrogate(c, 0xDC00)) {
      c = 0xFFFD;
    }
    AppendUtf8(text, c);
  }
  if (pos < bytes.size()) AppendUtf8(text, 0xFFFD);
  return text;
}

}  // namespace

std::string DescriptionUtf8(std::string_view bytes) {
  if (std::optional<std::string> wide = Utf16AsUtf8(bytes)) return *wide;
  bytes = bytes.substr(0, bytes.find(kCtrlZ));
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t pos = 0; pos < bytes.size();) {
    CodePoint c = Utf8CodePointAt(bytes, pos);
    if (c.length > 0) {
      text.append(bytes.substr(pos, c.length));
      pos += c.length;
    } else {
      AppendUtf8(text, Cp437ToUnicode(static_cast<std::uint8_t>(bytes[pos])));
      ++pos;
    }
  }
  return text;
}

// Reads the tokens of a text into their places.
class TokenScanner {
  // Where a token begins.
  struct Start {
    std::size_t begin = 0;
    int line = 1;
    int column = 1;
  };

 public:
  TokenScanner(std::string_view text, std::size_t from, std::size_t to, int line, int column)
      : text_(text.substr(0, to)), pos_(from), line_(line), column_(column) {}

  std::optional<Refusal> Run(Tokens& tokens) {
    tokens.text_ = text_;
    tokens.firstLine_ = line_;
    // Room for a token every three bytes, more than any description needs but one of marks
    // alone, so that the places of a long text are not copied again and again as they grow;
    // the room no token takes is never touched, and so takes no memory.
    tokens.places_.reserve((pos_ < text_.size() ? text_.size() - pos_ : 0) / 3 + 1);
    bool space = false;
    TokenKind last = TokenKind::kMark;
    while (pos_ < text_.size()) {
      CodePoint c = Here();
      if (IsLineEnd(c.code)) {
        if (c.code == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
        column_ = 1;
        space = true;
        continue;
      }
      if (IsSpace(c.code)) {
        Advance(c);
        space = true;
        continue;
      }
      if (c.code < 0x20 || c.code == 0x7F || (c.code >= 0x80 && c.code < 0xA0))
        return Refusal{line_, column_, "text, not a control character", Hex(c.code)};
      const Start place{pos_, line_, column_};
      // ".5" is a number, but "N.85" is N, a period and 85.
      bool afterWord = !space && tokens.size() > 0 && last == TokenKind::kWord;
      if (IsDigit(c.code) || (c.code == '.' && NextIsDigit(c) && !afterWord)) {
        if (auto refused = Number(place)) return refused;
        last = TokenKind::kNumber;
      } else if (IsLetter(c.code)) {
        Word(place);
        last = TokenKind::kWord;
      } else {
        Advance(c);
        last = TokenKind::kMark;
      }
      tokens.Add(place.begin, pos_ - place.begin, last, place.line, place.column);
      space = false;
    }
    tokens.endLine_ = line_;
    tokens.endColumn_ = column_;
    return std::nullopt;
  }

 private:
  CodePoint Here() const { return Utf8CodePointAt(text_, pos_); }
  void Advance(const CodePoint& c) {
    pos_ += c.length == 0 ? 1 : c.length;
    ++column_;
  }
  bool NextIsDigit(const CodePoint& c) const {
    return pos_ + c.length < text_.size() && IsDigit(static_cast<unsigned char>(text_[pos_ + 1]));
  }
  static bool IsCapital(char32_t code) { return code >= 'A' && code <= 'Z'; }
  bool SmallAt(std::size_t pos) const {
    return pos < text_.size() && text_[pos] >= 'a' && text_[pos] <= 'z';
  }
  bool DigitAt(std::size_t pos) const {
    return pos < text_.size() && IsDigit(static_cast<unsigned char>(text_[pos]));
  }
  static std::string Hex(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
  }

  // Digits, thousands commas (a comma with exactly three digits after it), one point and the
  // digits after it.
  std::optional<Refusal> Number(const Start& place) {
    bool point = false;
    bool digits = false;
    while (DigitAt(pos_) ||
           (pos_ < text_.size() && text_[pos_] == ',' && digits && !point && DigitAt(pos_ + 1) &&
            DigitAt(pos_ + 2) && DigitAt(pos_ + 3) && !DigitAt(pos_ + 4))) {
      digits = true;
      ++pos_;
      ++column_;
    }
    if (pos_ < text_.size() && text_[pos_] == '.' && DigitAt(pos_ + 1)) {
      ++pos_;
      ++column_;
      while (DigitAt(pos_)) {
        ++pos_;
        ++column_;
      }
    }
    if (pos_ - place.begin > kLongestNumber)
      return Refusal{place.line, place.column, "a number of at most 24 characters",
                     std::string(text_.substr(place.begin, 24)) + "..."};
    return std::nullopt;
  }

  // Letters, with an apostrophe or hyphen inside when a letter follows it. A capital and two
  // small letters or more after two small letters or more begin a word of their own, with no
  // blank before it: a page that lost its blanks runs words together ("continuingWest along
  // theNorth line"); "McDonald" and the clerk's "peS" (perches) stay whole.
  void Word(const Start& place) {
    int small = 0;  // small letters just read
    while (pos_ < text_.size()) {
      CodePoint c = Here();
      if (IsLetter(c.code)) {
        if (small >= 2 && IsCapital(c.code) && SmallAt(pos_ + 1) && SmallAt(pos_ + 2)) break;
        small = c.code >= 'a' && c.code <= 'z' ? small + 1 : 0;
        Advance(c);
        continue;
      }
      small = 0;
      bool joiner = c.code == '\'' || c.code == 0x2019 || c.code == '-';
      if (!joiner || pos_ + c.length >= text_.size()) break;
      CodePoint next = Utf8CodePointAt(text_, pos_ + c.length);
      if (!IsLetter(next.code)) break;
      Advance(c);
    }
    SplitGluedThence(place);
  }

  // "THENCES88°03'18\"W", "ThenceSouth 89°", "degreeseast", "15.03 chainsto", the clerk's
  // "N18cWest" (the c his degree sign): a page that lost
  // the blank after a word runs it into the next; the word ends where the table below says and
  // what follows is a word of its own.
  void SplitGluedThence(const Start& place) {
    // clang-format off
    static constexpr std::pair<std::string_view, std::string_view> kGlued[] = {
        {"thence", "n"}, {"thence", "s"}, {"thence", "e"}, {"thence", "w"},
        {"thence", "north"}, {"thence", "south"}, {"thence", "east"}, {"thence", "west"},
        {"degrees", "north"}, {"degrees", "south"}, {"degrees", "east"}, {"degrees", "west"},
        {"chains", "to"}, {"feet", "to"}, {"poles", "to"}, {"perches", "to"}, {"varas", "to"},
        {"c", "east"}, {"c", "west"},
    };
    // clang-format on
    std::string word = LowerAscii(text_.substr(place.begin, pos_ - place.begin));
    for (const auto& [first, next] : kGlued) {
      if (word.size() != first.size() + next.size() || word.compare(0, first.size(), first) != 0 ||
          std::string_view(word).substr(first.size()) != next)
        continue;
      column_ -= static_cast<int>(next.size());
      pos_ = place.begin + first.size();
      return;
    }
  }

  std::string_view text_;
  std::size_t pos_;
  int line_;
  int column_;
};

bool IsDescriptionUtf8(std::string_view bytes) {
  if (bytes.find(kCtrlZ) != std::string_view::npos || bytes.substr(0, 3) == "\xEF\xBB\xBF" ||
      PlainUtf16Order(bytes))
    return false;
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (static_cast<std::uint8_t>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    std::size_t length = Utf8CodePointAt(bytes, pos).length;
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::optional<Refusal> Tokenize(std::string_view text, std::size_t from, std::size_t to, int line,
                                int column, Tokens& tokens) {
  if (to >= kLargestText) return Refusal{line, column, "a description of less than 1 GiB", ""};
  Tokens read;
  if (auto refused = TokenScanner(text, from, to, line, column).Run(read)) return refused;
  tokens = std::move(read);
  return std::nullopt;
}

void Tokens::Add(std::size_t begin, std::size_t length, TokenKind kind, int line, int column) {
  Place place;
  place.begin = static_cast<std::uint32_t>(begin);
  place.line = line;
  place.column = column < kFarColumn ? static_cast<std::uint16_t>(column) : kFarColumn;
  place.length = length < kFarLength ? static_cast<std::uint16_t>(length) & kFarLength : kFarLength;
  place.kind = static_cast<std::uint16_t>(kind) & 3;
  if (place.column == kFarColumn)
    farColumns_.push_back({places_.size(), static_cast<std::uint32_t>(column)});
  if (place.length == kFarLength)
    farLengths_.push_back({places_.size(), static_cast<std::uint32_t>(length)});
  places_.push_back(place);
}

std::uint32_t Tokens::FarValue(const std::vector<Far>& far, std::size_t i) {
  auto at = std::lower_bound(far.begin(), far.end(), i,
                             [](const Far& f, std::size_t token) { return f.token < token; });
  return at->value;
}

Token Tokens::operator[](std::size_t i) const {
  const Place& place = PlaceOf(i);
  Token token;
  token.kind = Kind(i);
  token.text = Text(i);
  token.line = place.line;
  token.column = Column(i);
  token.spaceBefore = i == 0 || Begin(i - 1) + Length(i - 1) != place.begin;
  token.lineBefore = place.line != (i == 0 ? firstLine_ : PlaceOf(i - 1).line);
  if (token.kind == TokenKind::kNumber) {
    token.value = NumberValue(token.text);
    std::size_t point = token.text.find('.');
    if (point != std::string_view::npos)
      token.decimals = static_cast<int>(token.text.size() - point - 1);
  }
  return token;
}

bool Tokens::IsWord(std::size_t i, std::string_view lower) const {
  return i < size() && Kind(i) == TokenKind::kWord && EqualsLower(Text(i), lower);
}

bool Tokens::IsAnyWord(std::size_t i, std::initializer_list<std::string_view> lowers) const {
  if (i >= size() || Kind(i) != TokenKind::kWord) return false;
  std::string_view text = Text(i);
  for (std::string_view word : lowers)
    if (EqualsLower(text, word)) return true;
  return false;
}

bool Tokens::IsMark(std::size_t i, std::string_view mark) const {
  return i < size() && Kind(i) == TokenKind::kMark && Text(i) == mark;
}

bool Tokens::IsAnyMark(std::size_t i, std::initializer_list<std::string_view> marks) const {
  if (i >= size() || Kind(i) != TokenKind::kMark) return false;
  std::string_view text = Text(i);
  for (std::string_view mark : marks)
    if (text == mark) return true;
  return false;
}

bool Tokens::IsNumber(std::size_t i) const {
  return i < size() && Kind(i) == TokenKind::kNumber;
}

bool Tokens::IsAttachedMark(std::size_t i, std::string_view mark) const {
  return i > 0 && IsMark(i, mark) && !(*this)[i].spaceBefore;
}

Refusal Tokens::RefuseAt(std::size_t i, std::string expected) const {
  if (i >= size()) return Refusal{endLine_, endColumn_, std::move(expected), ""};
  std::string found(Text(i));
  for (std::size_t k = i + 1; k < size() && k < i + 4; ++k) {
    Token next = (*this)[k];
    if (next.lineBefore) break;
    if (next.spaceBefore) found += ' ';
    found += next.text;
  }
  if (found.size() > kLongestFound) {
    std::size_t cut = kLongestFound;
    while (cut > 0 && (static_cast<unsigned char>(found[cut]) & 0xC0) == 0x80) --cut;
    found = found.substr(0, cut) + "...";
  }
  return Refusal{PlaceOf(i).line, Column(i), std::move(expected), found};
}

}  // namespace q2::deed
