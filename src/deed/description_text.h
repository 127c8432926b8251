// The text of a deed description: its bytes as UTF-8, and the tokens the readers of bearings,
// lengths and curves work on, each with its line and column.
#pragma once
#include <cstddef>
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
// follows it are dropped. Line ends stay as written (CR LF, CR or LF).
std::string DescriptionUtf8(std::string_view bytes);

enum class TokenKind {
  kWord,    // letters, with inner apostrophes and hyphens: "Gunter's", "non-tangent", "N"
  kNumber,  // digits with an optional point and thousands commas: "1,320.50", ".5"
  kMark,    // one other character: ° ' ″ " - / ; , . ( ) ½ ...
};

struct Token {
  TokenKind kind = TokenKind::kMark;
  std::string text;       // UTF-8 as written
  std::size_t begin = 0;  // byte offsets of the token in the whole text
  std::size_t end = 0;
  int line = 1;  // 1-based, of the token's first character
  int column = 1;
  bool spaceBefore = false;  // blanks or a line end between it and the token before
  bool lineBefore = false;   // a line end between it and the token before
  double value = 0;          // numbers: the value, thousands commas left out
  int decimals = 0;          // numbers: digits after the point
};

// The tokens of a description with the place of the end of the text, and the questions every
// reader asks of them. An index past the last token is the end of the text.
class Tokens {
 public:
  Tokens() = default;
  Tokens(std::vector<Token> tokens, int endLine, int endColumn)
      : tokens_(std::move(tokens)), endLine_(endLine), endColumn_(endColumn) {}

  std::size_t size() const { return tokens_.size(); }
  const Token& operator[](std::size_t i) const { return tokens_[i]; }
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
  std::vector<Token> tokens_;
  int endLine_ = 1;
  int endColumn_ = 1;
};

// The tokens of text[from, to), whose first character stands at `line`, `column`. Blanks,
// tabs, form feeds, no-break spaces and line ends separate tokens. A control character or a
// number of more than 24 characters is refused with its place, and `tokens` is left empty.
std::optional<Refusal> Tokenize(std::string_view text, std::size_t from, std::size_t to, int line,
                                int column, Tokens& tokens);

}  // namespace q2::deed
