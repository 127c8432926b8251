// The text of a deed description: its bytes as UTF-8, and the tokens the readers of bearings,
// lengths and curves work on, each with its line and column.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deed/refusal.h"

namespace q2::deed {

// The bytes of a description as UTF-8: a UTF-8 byte-order mark is dropped; every well-formed
// UTF-8 sequence is kept, and every other byte is taken as code page 437 (so a DOS file reads
// whole, and so does a UTF-8 file with a stray DOS character pasted in); a Ctrl-Z and what
// follows it are dropped. Text that begins with a UTF-16 byte-order mark (FF FE or FE FF, as
// Windows editors save "Unicode" text) is read as UTF-16, an unpaired surrogate as U+FFFD;
// so is UTF-16 without the mark where it is plain: an even number of bytes holding a NUL (no
// text holds one), all its NULs on one side of their pairs (that side gives the byte order),
// and its units making text with no control character but blanks and line ends.
// Line ends stay as written (CR LF, CR or LF).
std::string DescriptionUtf8(std::string_view bytes);
// True when DescriptionUtf8(bytes) == bytes: well-formed UTF-8 with no byte-order mark, no
// Ctrl-Z, and not plain UTF-16.
bool IsDescriptionUtf8(std::string_view bytes);

enum class TokenKind {
  kWord,    // letters, with inner apostrophes and hyphens: "Gunter's", "non-tangent", "N"
  kNumber,  // digits with an optional point and thousands commas: "1,320.50", ".5"
  kMark,    // one other character: ° ' ″ " - / ; , . ( ) ½ ...
};

struct Token {
  TokenKind kind = TokenKind::kMark;
  std::string_view text;  // UTF-8 as written: a view into the text the tokens were read from
  int line = 1;           // 1-based, of the token's first character
  int column = 1;
  bool spaceBefore = false;  // blanks or a line end between it and the token before
  bool lineBefore = false;   // a line end between it and the token before
  double value = 0;          // numbers: the value, thousands commas left out
  int decimals = 0;          // numbers: digits after the point
};

// The tokens of a description with the place of the end of the text, and the questions every
// reader asks of them. An index past the last token is the end of the text. The tokens refer
// to the text they were read from, which must outlive them: each keeps only its place in it
// (12 bytes), and a Token is made from that place when asked for.
class Tokens {
 public:
  Tokens() = default;

  std::size_t size() const { return places_.size(); }
  // Token i, i < size().
  Token operator[](std::size_t i) const;
  // A word equal to `lower` (ASCII letters compared without case).
  bool IsWord(std::size_t i, std::string_view lower) const;
  // A word equal to one of `lowers`.
  bool IsAnyWord(std::size_t i, std::initializer_list<std::string_view> lowers) const;
  bool IsMark(std::size_t i, std::string_view mark) const;
  bool IsAnyMark(std::size_t i, std::initializer_list<std::string_view> marks) const;
  bool IsNumber(std::size_t i) const;
  // A mark that follows token i - 1 with nothing between them ("ft." , "N.").
  bool IsAttachedMark(std::size_t i, std::string_view mark) const;
  // The refusal at token i (or at the end of the text): `expected`, and up to four tokens found
  // there on the same line (at most 40 bytes of them, then "...").
  Refusal RefuseAt(std::size_t i, std::string expected) const;

 private:
  // Where a token stands in the text, and its kind; its value, decimals and the blanks and
  // line end before it follow from its bytes and from the token before it. A column or a
  // length too large for its field is kFar there and kept in far_.
  struct Place {
    std::uint32_t begin = 0;  // byte offset in text_
    std::int32_t line = 1;
    std::uint16_t column = 1;
    std::uint16_t length : 14 = 0;  // bytes
    std::uint16_t kind : 2 = 0;     // a TokenKind
  };
  static constexpr std::uint16_t kFarColumn = 0xFFFF;
  static constexpr std::uint16_t kFarLength = 0x3FFF;
  // A column or length of kFar and more: the token's index and the value.
  struct Far {
    std::size_t token = 0;
    std::uint32_t value = 0;
  };
  friend class TokenScanner;

  const Place& PlaceOf(std::size_t i) const { return places_[i]; }
  void Add(std::size_t begin, std::size_t length, TokenKind kind, int line, int column);
  static std::uint32_t FarValue(const std::vector<Far>& far, std::size_t i);
  std::size_t Begin(std::size_t i) const { return PlaceOf(i).begin; }
  std::size_t Length(std::size_t i) const {
    std::uint16_t length = PlaceOf(i).length;
    return length == kFarLength ? FarValue(farLengths_, i) : length;
  }
  int Column(std::size_t i) const {
    std::uint16_t column = PlaceOf(i).column;
    return column == kFarColumn ? static_cast<int>(FarValue(farColumns_, i)) : column;
  }
  std::string_view Text(std::size_t i) const { return text_.substr(Begin(i), Length(i)); }
  TokenKind Kind(std::size_t i) const { return static_cast<TokenKind>(PlaceOf(i).kind); }

  std::string_view text_;
  std::vector<Place> places_;
  std::vector<Far> farColumns_;  // in the order of the tokens
  std::vector<Far> farLengths_;
  int firstLine_ = 1;  // the line the text's first character stands on
  int endLine_ = 1;
  int endColumn_ = 1;
};

// The tokens of text[from, to), whose first character stands at `line`, `column`; `text` must
// outlive `tokens`. Blanks, tabs, form feeds, no-break spaces and line ends separate tokens.
// A control character, a number of more than 24 characters or a text of 1 GiB or more is
// refused with its place, and `tokens` is left empty.
std::optional<Refusal> Tokenize(std::string_view text, std::size_t from, std::size_t to, int line,
                                int column, Tokens& tokens);

}  // namespace q2::deed
