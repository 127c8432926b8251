#include "deed/number_reading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace q2::deed {
namespace {

// A word of a number and its value; `kind` says how it combines. The clerks' "hundd" and
// "thousd" stand for hundred and thousand.
enum class NumberKind { kUnit, kTen, kScale, kDenominator, kDecimal };

struct NumberWord {
  std::string_view word;
  double value;
  NumberKind kind;
};

// clang-format off
constexpr std::array<NumberWord, 65> kNumberWords = {{
    {"zero", 0, NumberKind::kUnit},      {"one", 1, NumberKind::kUnit},
    {"two", 2, NumberKind::kUnit},       {"three", 3, NumberKind::kUnit},
    {"four", 4, NumberKind::kUnit},      {"five", 5, NumberKind::kUnit},
    {"six", 6, NumberKind::kUnit},       {"seven", 7, NumberKind::kUnit},
    {"eight", 8, NumberKind::kUnit},     {"nine", 9, NumberKind::kUnit},
    {"ten", 10, NumberKind::kUnit},      {"eleven", 11, NumberKind::kUnit},
    {"twelve", 12, NumberKind::kUnit},   {"thirteen", 13, NumberKind::kUnit},
    {"fourteen", 14, NumberKind::kUnit}, {"fifteen", 15, NumberKind::kUnit},
    {"sixteen", 16, NumberKind::kUnit},  {"seventeen", 17, NumberKind::kUnit},
    {"eighteen", 18, NumberKind::kUnit}, {"nineteen", 19, NumberKind::kUnit},
    {"twenty", 20, NumberKind::kTen},    {"thirty", 30, NumberKind::kTen},
    {"forty", 40, NumberKind::kTen},     {"fourty", 40, NumberKind::kTen},
    {"fifty", 50, NumberKind::kTen},     {"sixty", 60, NumberKind::kTen},
    {"seventy", 70, NumberKind::kTen},   {"eighty", 80, NumberKind::kTen},
    {"ninety", 90, NumberKind::kTen},
    {"twoscore", 40, NumberKind::kTen},  {"threescore", 60, NumberKind::kTen},
    {"fourscore", 80, NumberKind::kTen},
    {"hundred", 100, NumberKind::kScale}, {"thousand", 1000, NumberKind::kScale},
    {"hundd", 100, NumberKind::kScale},   {"hund", 100, NumberKind::kScale},
    {"thousd", 1000, NumberKind::kScale},
    {"half", 2, NumberKind::kDenominator},    {"halves", 2, NumberKind::kDenominator},
    {"third", 3, NumberKind::kDenominator},   {"thirds", 3, NumberKind::kDenominator},
    {"quarter", 4, NumberKind::kDenominator}, {"quarters", 4, NumberKind::kDenominator},
    {"fourth", 4, NumberKind::kDenominator},  {"fourths", 4, NumberKind::kDenominator},
    {"fifth", 5, NumberKind::kDenominator},   {"fifths", 5, NumberKind::kDenominator},
    {"sixth", 6, NumberKind::kDenominator},   {"sixths", 6, NumberKind::kDenominator},
    {"seventh", 7, NumberKind::kDenominator}, {"sevenths", 7, NumberKind::kDenominator},
    {"eighth", 8, NumberKind::kDenominator},  {"eighths", 8, NumberKind::kDenominator},
    {"ninth", 9, NumberKind::kDenominator},   {"ninths", 9, NumberKind::kDenominator},
    {"sixteenth", 16, NumberKind::kDenominator}, {"sixteenths", 16, NumberKind::kDenominator},
    {"tenth", 10, NumberKind::kDenominator},  {"tenths", 10, NumberKind::kDenominator},
    {"twelfth", 12, NumberKind::kDenominator}, {"twelfths", 12, NumberKind::kDenominator},
    {"hundredths", 100, NumberKind::kDecimal}, {"hundredth", 100, NumberKind::kDecimal},
    {"thousandths", 1000, NumberKind::kDecimal}, {"thousandth", 1000, NumberKind::kDecimal},
}};
// clang-format on

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

const NumberWord* WordNamed(std::string_view word) {
  for (const NumberWord& w : kNumberWords)
    if (w.word == word) return &w;
  return nullptr;
}

// The number words of `lower` ("twenty-three" is two), or empty when any part is none.
std::vector<const NumberWord*> WordsOfText(const std::string& lower) {
  std::vector<const NumberWord*> words;
  std::size_t from = 0;
  while (from <= lower.size()) {
    std::size_t hyphen = lower.find('-', from);
    std::size_t to = hyphen == std::string::npos ? lower.size() : hyphen;
    std::string_view part = std::string_view(lower).substr(from, to - from);
    const NumberWord* w = WordNamed(part);
    if (!w) {
      // "Eightythree", "Sixtyseven": a ten and a unit run together.
      for (const NumberWord& ten : kNumberWords) {
        if (ten.kind != NumberKind::kTen || part.size() <= ten.word.size() ||
            part.substr(0, ten.word.size()) != ten.word)
          continue;
        const NumberWord* unit = WordNamed(part.substr(ten.word.size()));
        if (!unit || unit->kind != NumberKind::kUnit || unit->value == 0 || unit->value > 9)
          return {};
        words.push_back(&ten);
        w = unit;
        break;
      }
      if (!w) return {};
    }
    words.push_back(w);
    from = to + 1;
  }
  return words;
}

// A word of a number broken by a hyphen at the end of a printed line, at token i: the word,
// the hyphen and the word that begins the next line ("twenty-" / "seven", "thir-" / "teen").
bool BrokenAtLineEnd(const Tokens& t, std::size_t i) {
  return i + 2 < t.size() && t[i].kind == TokenKind::kWord && t.IsAttachedMark(i + 1, "-") &&
         t[i + 2].kind == TokenKind::kWord && t[i + 2].lineBefore;
}

// The number words of token i ("twenty-three" is two), or empty when any part is none; a word
// broken at a line's end is read whole, and `next` is set to the token after it.
std::vector<const NumberWord*> WordsAt(const Tokens& t, std::size_t i, std::size_t& next) {
  next = i + 1;
  if (i >= t.size() || t[i].kind != TokenKind::kWord) return {};
  std::string lower = Lower(t[i].text);
  if (BrokenAtLineEnd(t, i)) {
    std::string rest = Lower(t[i + 2].text);
    for (const std::string& joined : {lower + "-" + rest, lower + rest}) {
      std::vector<const NumberWord*> words = WordsOfText(joined);
      if (words.empty()) continue;
      next = i + 3;
      return words;
    }
  }
  return WordsOfText(lower);
}

std::vector<const NumberWord*> WordsOf(const Tokens& t, std::size_t i) {
  std::size_t next = 0;
  return WordsAt(t, i, next);
}

// A whole number in words from token i: its value and the token after it.
struct Cardinal {
  double value = 0;
  std::size_t end = 0;
  bool any = false;
  bool unitLast = false;  // its last word is a unit (one .. nineteen): it may be a numerator
};

// Adds one word to a cardinal being read; false when it cannot follow what came before.
bool Add(double& total, double& group, bool& scaled, const NumberWord& w) {
  switch (w.kind) {
    case NumberKind::kUnit: {
      double below100 = static_cast<double>(static_cast<long long>(group) % 100);
      if (below100 != 0 &&
          !(below100 >= 20 && w.value < 10 && static_cast<long long>(below100) % 10 == 0))
        return false;
      group += w.value;
      return true;
    }
    case NumberKind::kTen:
      if (static_cast<long long>(group) % 100 != 0) return false;
      group += w.value;
      return true;
    case NumberKind::kScale:
      if (w.value == 100) {
        if (group >= 100 || (scaled && group == 0)) return false;
        group = (group == 0 ? 1 : group) * 100;
      } else {
        if (total != 0) return false;
        total = (group == 0 ? 1 : group) * 1000;
        group = 0;
      }
      scaled = true;
      return true;
    case NumberKind::kDenominator:
    case NumberKind::kDecimal:
      return false;
  }
  return false;
}

Cardinal ReadCardinal(const Tokens& t, std::size_t i) {
  Cardinal c;
  double total = 0;
  double group = 0;
  bool scaled = false;
  bool afterAnd = false;
  std::size_t at = i;
  // "a hundred", "a thousand"
  if (t.IsAnyWord(at, {"a", "an"})) {
    auto next = WordsOf(t, at + 1);
    if (next.empty() || next.front()->kind != NumberKind::kScale) return c;
    group = 1;
    ++at;
  }
  while (true) {
    if (c.any && (scaled || group >= 40) && (t.IsWord(at, "and") || t.IsMark(at, "&")) &&
        !afterAnd && static_cast<long long>(group) % 10 == 0) {
      auto next = WordsOf(t, at + 1);
      if (next.empty() || next.front()->kind == NumberKind::kScale ||
          next.front()->kind == NumberKind::kDenominator)
        break;
      afterAnd = true;
      ++at;
      continue;
    }
    std::size_t next = at;
    auto words = WordsAt(t, at, next);
    if (words.empty()) break;
    double tTotal = total, tGroup = group;
    bool tScaled = scaled;
    bool fits = true;
    for (const NumberWord* w : words) fits = fits && Add(tTotal, tGroup, tScaled, *w);
    if (!fits) break;
    total = tTotal;
    group = tGroup;
    scaled = tScaled;
    c.unitLast = words.back()->kind == NumberKind::kUnit && !scaled;
    c.any = true;
    at = next;
    c.end = at;
  }
  c.value = total + group;
  if (!c.any) c.end = i;
  return c;
}

// The denominator word at token i, or 0: "fifths", and a ten with an ordinal below ten run
// onto it, "twenty-fifths" (25ths, as Maryland perches are divided).
double Denominator(const Tokens& t, std::size_t i) {
  auto words = WordsOf(t, i);
  if (words.size() == 2 && words[0]->kind == NumberKind::kTen &&
      words[1]->kind == NumberKind::kDenominator && words[1]->value >= 3 && words[1]->value <= 9 &&
      words[1]->word.rfind("quarter", 0) != 0)
    return words[0]->value + words[1]->value;
  return words.size() == 1 && words[0]->kind == NumberKind::kDenominator ? words[0]->value : 0;
}

// A fraction in words at i: "a half", "one half", "one-half", "three quarters", "half a";
// its value and the token after it.
std::optional<NumberRead> FractionWords(const Tokens& t, std::size_t i) {
  if (t.IsWord(i, "half")) {
    std::size_t end = t.IsAnyWord(i + 1, {"a", "an"}) && !t.IsWord(i + 2, "and") ? i + 2 : i + 1;
    return NumberRead{0.5, 2, false, true, true, end};
  }
  std::size_t at = i;
  double top = 1;
  if (t.IsAnyWord(at, {"a", "an"})) {
    ++at;
  } else {
    auto words = WordsOf(t, at);
    // "one-half", "three-quarters" in one token
    if (words.size() == 2 && words[0]->kind == NumberKind::kUnit &&
        words[1]->kind == NumberKind::kDenominator && words[0]->value > 0 &&
        words[0]->value < words[1]->value)
      return NumberRead{words[0]->value / words[1]->value, 2, false, true, true, at + 1};
    // "eleven twenty-fifths", "twenty-two twenty-fifths" (broken where a line ends)
    Cardinal numerator = ReadCardinal(t, at);
    if (!numerator.any || numerator.value >= 100) return std::nullopt;
    top = numerator.value;
    at = numerator.end;
  }
  double bottom = Denominator(t, at);
  if (bottom == 0 || top == 0 || top >= bottom) return std::nullopt;
  return NumberRead{top / bottom, 2, false, true, true, at + 1};
}

// "1/2" at i: a proper fraction of whole numbers in digits.
std::optional<NumberRead> DigitFraction(const Tokens& t, std::size_t i) {
  if (!t.IsNumber(i) || !t.IsMark(i + 1, "/") || !t.IsNumber(i + 2)) return std::nullopt;
  const Token& top = t[i];
  const Token& bottom = t[i + 2];
  if (top.decimals != 0 || bottom.decimals != 0 || top.value == 0 || top.value >= bottom.value)
    return std::nullopt;  // "0/4" is no fraction: no digit of it would change its value
  return NumberRead{top.value / bottom.value, 2, false, false, true, i + 3};
}

// "seventeen hundredths", "seventeen one-hundredths" (the OCR of a page may give the hyphen as
// a dash or a dot: "one—hundredths", "one·hundredths"), "five tenths": hundredths, tenths or
// thousandths of a cardinal below their denominator.
std::optional<NumberRead> DecimalWords(const Tokens& t, std::size_t i) {
  Cardinal top = ReadCardinal(t, i);
  if (!top.any) return std::nullopt;
  std::size_t at = top.end;
  auto words = WordsOf(t, at);
  if (words.size() == 2 && words[0]->value == 1 && words[0]->kind == NumberKind::kUnit) {
    words.erase(words.begin());  // "one-hundredths"
  } else if (t.IsWord(at, "one") && t.IsAnyMark(at + 1, {"-", "—", "–", "·", "‐"})) {
    at += 2;
    words = WordsOf(t, at);
  }
  if (words.size() != 1 || words[0]->kind != NumberKind::kDecimal || top.value >= words[0]->value)
    return std::nullopt;
  int decimals = words[0]->value == 10 ? 1 : words[0]->value == 100 ? 2 : 3;
  return NumberRead{top.value / words[0]->value, decimals, false, true, false, at + 1};
}

// The fraction after a whole number at i: " 1/2", "½" (" ½"), "-1/2" (attached: "1-1/2"),
// "and a half", "and 1/2", "and seventy-three hundredths"; after a number in words, its tenths
// written on ("six hundred eighteen five-tenths").
std::optional<NumberRead> FractionAfter(const Tokens& t, std::size_t i, bool inWords) {
  if (inWords && !t.IsWord(i, "and") && WordsOf(t, i).size() == 2)
    if (auto tenths = FractionWords(t, i); tenths && tenths->end == i + 1) return tenths;
  if (auto digits = DigitFraction(t, i)) return digits;
  if (t.IsAttachedMark(i, "-") && t.IsNumber(i + 1) && !t[i + 1].spaceBefore)
    if (auto digits = DigitFraction(t, i + 1)) return digits;
  // "1½", and "1 ½" with a blank, as a typist writes it; not on the next line.
  bool glyph = i < t.size() && !t[i].lineBefore;
  if (glyph && t.IsMark(i, "½")) return NumberRead{0.5, 2, false, false, true, i + 1};
  if (glyph && t.IsMark(i, "¼")) return NumberRead{0.25, 2, false, false, true, i + 1};
  if (glyph && t.IsMark(i, "¾")) return NumberRead{0.75, 2, false, false, true, i + 1};
  if (!t.IsWord(i, "and") && !t.IsMark(i, "&")) return std::nullopt;
  if (auto digits = DigitFraction(t, i + 1)) return digits;  // "73 & 1/2 degrees"
  if (auto decimal = DecimalWords(t, i + 1)) return decimal;
  if (auto words = FractionWords(t, i + 1)) {
    if (t.IsWord(i + 1, "half") && words->end == i + 3) words->end = i + 2;  // not "half a"
    return words;
  }
  return std::nullopt;
}

NumberRead WithFraction(NumberRead whole, const Tokens& t) {
  std::optional<NumberRead> fraction = FractionAfter(t, whole.end, whole.words);
  if (!fraction) return whole;
  whole.value += fraction->value;
  whole.decimals = fraction->fraction ? 2 : fraction->decimals;
  whole.whole = false;
  whole.fraction = fraction->fraction;
  whole.words = whole.words || fraction->words;
  whole.end = fraction->end;
  return whole;
}

}  // namespace

// "172.8/11": a whole number and a fraction whose point stands for the blank ("172 8/11", as
// a transcription of Texas field notes gives it); a point is never written before a divisor.
std::optional<NumberRead> PointedFraction(const Tokens& t, std::size_t pos) {
  const Token& n = t[pos];
  if (n.decimals == 0 || !t.IsAttachedMark(pos + 1, "/") || !t.IsNumber(pos + 2) ||
      t[pos + 2].spaceBefore || t[pos + 2].decimals != 0)
    return std::nullopt;
  std::size_t point = n.text.find('.');
  if (point == std::string::npos) return std::nullopt;
  double top = 0;
  for (char c : n.text.substr(point + 1)) top = top * 10 + (c - '0');
  double bottom = t[pos + 2].value;
  if (top == 0 || top >= bottom) return std::nullopt;
  return NumberRead{std::floor(n.value) + top / bottom, 2, false, false, true, pos + 3};
}

namespace {

std::optional<NumberRead> ReadNumberAsWritten(const Tokens& t, std::size_t pos) {
  if (t.IsNumber(pos)) {
    if (auto fraction = DigitFraction(t, pos)) return fraction;
    if (auto pointed = PointedFraction(t, pos)) return pointed;
    const Token& n = t[pos];
    NumberRead number{n.value, n.decimals, n.decimals == 0, false, false, pos + 1};
    return n.decimals == 0 ? WithFraction(number, t) : number;
  }
  Cardinal c = ReadCardinal(t, pos);
  if (c.any && c.unitLast && Denominator(t, c.end) != 0 && c.end == pos + 1) {
    // "three quarters", "one half": the cardinal is the numerator.
    if (auto fraction = FractionWords(t, pos)) return fraction;
  }
  if (!c.any) return FractionWords(t, pos);
  if (auto decimal = DecimalWords(t, pos)) return decimal;  // "seventeen hundredths"
  return WithFraction(NumberRead{c.value, 0, true, true, false, c.end}, t);
}

}  // namespace

std::optional<NumberRead> ReadNumber(const Tokens& t, std::size_t pos) {
  std::optional<NumberRead> number = ReadNumberAsWritten(t, pos);
  if (!number || !number->words || !t.IsMark(number->end, "(")) return number;
  // "one hundred (100) feet", "Two Hundred Five and 83/100 (205.83) feet": the same number
  // in digits after it is part of it; digits that say another number are not.
  std::optional<NumberRead> digits = ReadNumberAsWritten(t, number->end + 1);
  if (!digits || digits->words || !t.IsMark(digits->end, ")") ||
      std::fabs(digits->value - number->value) > 1e-9 * std::max(1.0, number->value))
    return number;
  digits->words = true;
  digits->end += 1;
  return digits;
}

namespace {

bool PlainDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "24,149": digits in groups of three after the first, apart by commas. Returns the digits
// alone, or "" when the text is no such number.
std::string GroupedDigits(std::string_view text) {
  std::string digits;
  std::size_t group = text.find(',');
  if (group == std::string_view::npos) return PlainDigits(text) ? std::string(text) : "";
  if (group == 0 || group > 3 || !PlainDigits(text.substr(0, group))) return "";
  digits = text.substr(0, group);
  for (std::size_t at = group; at < text.size(); at += 4) {
    if (text[at] != ',' || at + 4 > text.size() || !PlainDigits(text.substr(at + 1, 3))) return "";
    digits += text.substr(at + 1, 3);
  }
  return digits;
}

// "O", "OO": the letter O for zeros.
bool ZeroLetters(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == 'O' || c == 'o'; });
}

}  // namespace

std::optional<NumberRead> ReadBrokenNumber(const Tokens& t, std::size_t pos) {
  constexpr std::size_t kPieces = 3;
  std::string digits;
  std::size_t k = pos;
  // "24,149. 2 ft.": the first piece may group its digits by commas, and then stands alone.
  if (!t.IsNumber(pos)) return std::nullopt;
  if (t[pos].decimals == 0) digits = GroupedDigits(t[pos].text);
  if (!digits.empty()) ++k;
  bool grouped = digits.size() != t[pos].text.size();
  while (!grouped && k > pos && k - pos < kPieces && t.IsNumber(k) && PlainDigits(t[k].text) &&
         t[k].spaceBefore && !t[k].lineBefore)
    digits += t[k++].text;
  if (k == pos || !t.IsAttachedMark(k, ".") || k + 1 >= t.size() || t[k + 1].lineBefore)
    return std::nullopt;
  const Token after = t[k + 1];
  bool letter = after.kind == TokenKind::kWord && ZeroLetters(after.text);
  if (!letter && !(after.kind == TokenKind::kNumber && PlainDigits(after.text)))
    return std::nullopt;
  // Two decimals at most after a blank: "in 1849. 200 feet" is a year and a length.
  if ((k - pos == 1 && !after.spaceBefore && !letter) || after.text.size() > 2) return std::nullopt;
  std::string decimals = letter ? std::string(after.text.size(), '0') : std::string(after.text);
  double value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  double scale = 1;
  for (char c : decimals) value += (c - '0') * (scale /= 10);
  NumberRead n{value, static_cast<int>(decimals.size()), false, false, false, k + 2};
  n.assumed = letter ? "the blanks inside the number left out and the letter O read as 0"
                     : "the blanks inside the number left out";
  return n;
}

bool IsNumberWord(const Tokens& t, std::size_t i) {
  return !WordsOf(t, i).empty();
}

}  // namespace q2::deed
