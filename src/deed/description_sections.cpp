#include "deed/description_sections.h"

#include <optional>
#include <vector>

#include "deed/deed_phrases.h"
#include "deed/number_reading.h"

namespace q2::deed {
namespace {

bool IsTractWord(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"tract", "parcel"});
}

bool IsRomanNumeral(const Tokens& t, std::size_t i) {
  if (i >= t.size() || t[i].kind != TokenKind::kWord || t[i].text.size() > 5) return false;
  for (char c : t[i].text)
    if (c != 'I' && c != 'V' && c != 'X') return false;
  return true;
}

bool IsCapitalLetter(const Tokens& t, std::size_t i) {
  return i < t.size() && t[i].kind == TokenKind::kWord && t[i].text.size() == 1 &&
         t[i].text[0] >= 'A' && t[i].text[0] <= 'Z';
}

bool IsOrdinal(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"first", "second", "third", "fourth", "fifth", "sixth", "seventh",
                         "eighth", "ninth", "tenth"});
}

// What may follow a tract's number to make it a heading.
bool EndsHeading(const Tokens& t, std::size_t i) {
  if (i >= t.size() || t[i].lineBefore) return true;
  return t.IsAnyMark(i, {":", ".", "-", "–", "—", ")"}) || IsStartWord(t, i);
}

// The heading's own punctuation after it: the token after it.
std::size_t AfterHeadingMark(const Tokens& t, std::size_t i) {
  return t.IsAnyMark(i, {":", ".", "-", "–", "—", ")", ","}) ? i + 1 : i;
}

// "marked A", "lettered B", "No. 3" after an ordinal's tract: the token after it.
std::size_t AfterMark(const Tokens& t, std::size_t i) {
  if (t.IsAnyWord(i, {"marked", "lettered", "numbered", "called"}) &&
      (t.IsNumber(i + 1) || IsCapitalLetter(t, i + 1)))
    return i + 2;
  return i;
}

std::optional<std::size_t> TractHeading(const Tokens& t, std::size_t i) {
  std::size_t ordinal = t.IsWord(i, "the") ? i + 1 : i;
  if (IsOrdinal(t, ordinal) && IsTractWord(t, ordinal + 1))
    return AfterHeadingMark(t, AfterMark(t, ordinal + 2));
  if (!IsTractWord(t, i)) return std::nullopt;
  std::size_t at = i + 1;
  if (t.IsAnyWord(at, {"no", "number"})) at = t.IsAttachedMark(at + 1, ".") ? at + 2 : at + 1;
  if (t.IsMark(at, "#")) ++at;
  bool id =
      t.IsNumber(at) || IsNumberWord(t, at) || IsRomanNumeral(t, at) || IsCapitalLetter(t, at);
  if (!id || !EndsHeading(t, at + 1)) return std::nullopt;
  return AfterHeadingMark(t, at + 1);
}

// "(a) | Central.—", "(b) Chestochena.—", "(2) North Tract: Beginning": a lettered or
// numbered item of a list or table of tracts (the table's rule "|" after it), a name of
// capitalised words, and a dash or colon, or a period before a start word.
std::optional<std::size_t> ItemHeading(const Tokens& t, std::size_t i) {
  if (!t.IsMark(i, "(") || !t.IsMark(i + 2, ")")) return std::nullopt;
  bool letter = i + 1 < t.size() && t[i + 1].kind == TokenKind::kWord && t[i + 1].text.size() == 1;
  if (!letter && !(t.IsNumber(i + 1) && t[i + 1].decimals == 0)) return std::nullopt;
  std::size_t at = t.IsMark(i + 3, "|") ? i + 4 : i + 3;
  constexpr std::size_t kNameWords = 5;
  std::size_t name = at;
  while (at < t.size() && at < name + kNameWords && t[at].kind == TokenKind::kWord &&
         t[at].text[0] >= 'A' && t[at].text[0] <= 'Z' && !IsStartWord(t, at))
    ++at;
  if (at == name) return std::nullopt;
  bool period = t.IsMark(at, ".");
  std::size_t mark = period ? at + 1 : at;
  if (t.IsAnyMark(mark, {"—", "–", "-", ":"})) return mark + 1;
  if (period && IsStartWord(t, mark)) return mark;
  return std::nullopt;
}

// numbersBefore[k]: the numbers among the tokens before k, so that whether a stretch holds
// one is told at once at every clause start (a run of clause starts without a number in
// between was quadratic).
std::vector<std::size_t> NumbersBefore(const Tokens& t) {
  std::vector<std::size_t> before(t.size() + 1, 0);
  for (std::size_t k = 0; k < t.size(); ++k) before[k + 1] = before[k] + (t.IsNumber(k) ? 1 : 0);
  return before;
}

std::optional<std::size_t> AlsoHeading(const Tokens& t, std::size_t i) {
  std::size_t at = t.IsWord(i, "and") && t.IsWord(i + 1, "also") ? i + 1 : i;
  std::size_t after = at + 1;
  if (t.IsWord(at, "together") && t.IsWord(at + 1, "with"))
    ++after;
  else if (!t.IsWord(at, "also"))
    return std::nullopt;
  std::size_t end = AfterHeadingMark(t, after);
  for (std::size_t k = end; k < end + 4 && k < t.size(); ++k) {
    if (IsStartWord(t, k) || IsTractWord(t, k) || t.IsAnyWord(k, {"lot", "lots", "strip"}) ||
        (t.IsWord(k, "all") && t.IsAnyWord(k + 1, {"that", "of"})) ||
        (t.IsWord(k, "the") && t.IsWord(k + 1, "following")))
      return end;
  }
  return std::nullopt;
}

std::optional<std::size_t> ExceptionHeading(const Tokens& t, std::size_t i) {
  std::size_t at = i;
  if (t.IsAnyWord(at, {"less", "save"}) && t.IsWord(at + 1, "and") &&
      t.IsAnyWord(at + 2, {"except", "excepting"}))
    at += 3;
  else if (t.IsAnyWord(at, {"except", "excepting"}) && t.IsWord(at + 1, "and") &&
           t.IsAnyWord(at + 2, {"reserving", "reserve"}))
    at += 3;  // "Excepting and reserving to the United States a ... right-of-way"
  else if (t.IsAnyWord(at, {"except", "excepting"}) &&
           t.IsAnyWord(at + 1, {"therefrom", "thereout", "from"}))
    at += 2;
  else if (t.IsAnyWord(at, {"except", "excepting", "less"}) &&
           (t.IsAnyWord(at + 1, {"the", "that", "a", "an", "all"}) || t.IsMark(at + 1, ":") ||
            t.IsNumber(at + 1) || IsNumberWord(t, at + 1)))
    at += 1;
  else
    return std::nullopt;
  if (t.IsAnyWord(at, {"therefrom", "thereout"})) ++at;
  return AfterHeadingMark(t, at);
}

}  // namespace

// In an exception, ", and 1 and 1/4 of an acre off the N.W. corner": another exception by
// its area.
bool AnotherException(const Tokens& t, std::size_t i) {
  if (!t.IsWord(i, "and") || !(t.IsNumber(i + 1) || IsNumberWord(t, i + 1))) return false;
  for (std::size_t k = i + 1; k < i + 10 && k < t.size(); ++k)
    if (t.IsAnyWord(k, {"acre", "acres"})) return true;
  return false;
}

std::vector<Section> SplitSections(const Tokens& t) {
  std::vector<Section> sections;
  Section current;
  auto close = [&](std::size_t at) {
    current.end = at;
    if (current.end > current.first || current.headingEnd > current.headingFirst)
      sections.push_back(current);
  };
  const std::vector<std::size_t> numbersBefore = NumbersBefore(t);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!IsClauseStart(t, i)) continue;
    if (current.exception && AnotherException(t, i)) {
      close(i);
      current = Section{i, i, i, i, true, false};
      continue;
    }
    std::optional<std::size_t> heading = ExceptionHeading(t, i);
    bool exception = heading.has_value();
    if (!heading) heading = TractHeading(t, i);
    if (!heading) heading = ItemHeading(t, i);
    bool named = heading.has_value();
    if (!heading && numbersBefore[i] > numbersBefore[current.first]) heading = AlsoHeading(t, i);
    if (!heading) continue;
    close(i);
    current = Section{i, *heading, *heading, *heading, exception, named};
    i = *heading - 1;
  }
  close(t.size());
  return sections;
}

}  // namespace q2::deed
