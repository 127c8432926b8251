#include "geomag/date_text.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace q2::geomag {
namespace {

// A month's name and the shorter forms that dates and clerks write for it: the usual
// abbreviations, the clerks' contractions ("Jany", "Decr", "Apl") and the numbered forms of
// the last four months ("7ber" for September, "Xber" for December). Empty forms are unused.
struct MonthRow {
  std::string_view name;
  std::array<std::string_view, 7> forms;
};

constexpr std::array<MonthRow, 12> kMonths = {{
    {"january", {"jan", "jany", "janry", "janr", "janu"}},
    {"february", {"feb", "feby", "febry", "febr", "febu"}},
    {"march", {"mar", "mch", "marh"}},
    {"april", {"apr", "apl", "aprl", "aprill"}},
    {"may", {}},
    {"june", {"jun", "jne"}},
    {"july", {"jul", "jly"}},
    {"august", {"aug", "augt", "augst"}},
    {"september", {"sep", "sept", "septr", "sepr", "7ber", "7br"}},
    {"october", {"oct", "octr", "octo", "8ber", "8br"}},
    {"november", {"nov", "novr", "9ber", "9br"}},
    {"december", {"dec", "decr", "decem", "10ber", "10br", "xber", "xbr"}},
}};

// Ordinal words of the days 1 to 19 and of the tens.
constexpr std::array<std::string_view, 20> kOrdinals = {
    "",           "first",     "second",    "third",       "fourth",     "fifth",     "sixth",
    "seventh",    "eighth",    "ninth",     "tenth",       "eleventh",   "twelfth",   "thirteenth",
    "fourteenth", "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth"};

// Words of a deed's date that carry no part of it.
constexpr std::array<std::string_view, 14> kFillers = {"the", "this", "day",  "of",    "in",
                                                       "on",  "year", "our",  "lord",  "a",
                                                       "d",   "ad",   "anno", "domini"};

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

bool Refuse(std::string_view text, std::string& error) {
  error = "cannot read the date \"" + std::string(text) +
          "\": expected YYYY, YYYY-MM-DD or a date as deeds write it, such as March 3, 1852";
  return false;
}

// The date's parts are in range; the day is within its month.
bool Check(std::string_view text, const CalendarDate& date, std::string& error) {
  if (date.year < 1 || date.year > 9999 || date.month < 0 || date.month > 12 || date.day < 0 ||
      (date.month == 0 && date.day != 0))
    return Refuse(text, error);
  if (date.day > 0 && date.day > DaysIn(date.year, date.month)) {
    error = "the date \"" + std::string(text) + "\" names a day its month does not have";
    return false;
  }
  return true;
}

// "1852", "1852-03" or "1852-03-03".
std::optional<CalendarDate> Numeric(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    std::size_t dash = text.find('-', at);
    parts.push_back(text.substr(at, dash == std::string_view::npos ? dash : dash - at));
    if (dash == std::string_view::npos) break;
    at = dash + 1;
  }
  if (parts.size() > 3 || parts[0].size() < 3 || parts[0].size() > 4) return std::nullopt;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!IsDigits(parts[i]) || (i > 0 && parts[i].size() > 2)) return std::nullopt;
  CalendarDate date;
  date.year = Number(parts[0]);
  if (parts.size() > 1) date.month = Number(parts[1]);
  if (parts.size() > 2) date.day = Number(parts[2]);
  if ((parts.size() > 1 && date.month == 0) || (parts.size() > 2 && date.day == 0))
    return CalendarDate{};  // a zero month or day is out of range
  return date;
}

// "12/23/1795" (month first, as American records write it), "23/12/1795" (only a day can be
// 23) or "1795/12/23"; 0 in `ambiguous` when the two first numbers read the same either way,
// or the day and month the other reading gives when they do not.
std::optional<CalendarDate> Slashed(std::string_view text, CalendarDate& ambiguous) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    std::size_t slash = text.find('/', at);
    parts.push_back(text.substr(at, slash == std::string_view::npos ? slash : slash - at));
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  if (parts.size() != 3) return std::nullopt;
  for (std::string_view part : parts)
    if (!IsDigits(part) || part.size() > 4) return std::nullopt;
  if (parts[0].size() >= 3 && parts[1].size() <= 2 && parts[2].size() <= 2)
    return CalendarDate{Number(parts[0]), Number(parts[1]), Number(parts[2])};
  if (parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() < 3) return std::nullopt;
  int first = Number(parts[0]), second = Number(parts[1]), year = Number(parts[2]);
  if (first == 0 || second == 0) return CalendarDate{};  // out of range
  if (first > 12 && second <= 12) return CalendarDate{year, second, first};
  if (second > 12 || first == second) return CalendarDate{year, first, second};
  ambiguous = {year, second, first};
  return CalendarDate{year, first, second};
}

std::string MonthName(int month) {
  std::string name(kMonths[static_cast<std::size_t>(month - 1)].name);
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The words of a deed's date, lower case, split at blanks, commas, periods and hyphens,
// without the filler words.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    bool filler = false;
    for (std::string_view f : kFillers) filler = filler || word == f;
    if (!word.empty() && !filler) words.push_back(word);
    word.clear();
  };
  for (char c : Lower(text)) {
    if (c == ' ' || c == '\t' || c == ',' || c == '.' || c == '-')
      flush();
    else if (c != '\'')  // "Jan'y" is "Jany"
      word += c;
  }
  flush();
  return words;
}

int MonthOf(std::string_view word) {
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    bool named = word == kMonths[i].name;
    for (std::string_view form : kMonths[i].forms) named = named || (!form.empty() && word == form);
    if (named) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The ordinal endings a day number may carry: "st", "nd", "rd", "th", and the older "d"
// for second and third.
bool EndingFits(int day, std::string_view ending) {
  if (ending.empty() || ending == "th")
    return ending.empty() || day % 10 > 3 || day % 10 == 0 || (day >= 11 && day <= 13);
  if (day >= 11 && day <= 13) return false;
  if (day % 10 == 1) return ending == "st";
  if (day % 10 == 2) return ending == "nd" || ending == "d";
  if (day % 10 == 3) return ending == "rd" || ending == "d";
  return false;
}

// A day written "3", "3rd", "third", "twenty-first" (as two words) or "thirtieth"; takes
// one or two words from `words` at `at`. 0 when the words there are not a day.
int DayOf(const std::vector<std::string>& words, std::size_t& at) {
  const std::string& word = words[at];
  std::size_t digits = 0;
  while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
  if (digits > 0 && digits <= 2) {
    int day = Number(std::string_view(word).substr(0, digits));
    if (day == 0 || !EndingFits(day, std::string_view(word).substr(digits))) return 0;
    ++at;
    return day;
  }
  for (int i = 1; i < 20; ++i)
    if (word == kOrdinals[static_cast<std::size_t>(i)]) return ++at, i;
  if (word == "twentieth") return ++at, 20;
  if (word == "thirtieth") return ++at, 30;
  int tens = word == "twenty" ? 20 : word == "thirty" ? 30 : 0;
  if (tens == 0 || at + 1 >= words.size()) return 0;
  for (int i = 1; i < 10; ++i)
    if (words[at + 1] == kOrdinals[static_cast<std::size_t>(i)]) return at += 2, tens + i;
  return 0;
}

int YearOf(const std::string& word) {
  return IsDigits(word) && word.size() >= 3 && word.size() <= 4 ? Number(word) : 0;
}

// "March 3 1852", "3 March 1852" or "March 1852", in words without fillers.
std::optional<CalendarDate> Deed(const std::vector<std::string>& words) {
  CalendarDate date;
  std::size_t at = 0;
  if (at < words.size() && (date.month = MonthOf(words[at])) > 0) {
    ++at;
    if (at + 1 < words.size()) date.day = DayOf(words, at);
  } else if (at < words.size()) {
    date.day = DayOf(words, at);
    if (date.day == 0 || at >= words.size() || (date.month = MonthOf(words[at])) == 0)
      return std::nullopt;
    ++at;
  }
  if (date.month == 0 || at + 1 != words.size() || (date.year = YearOf(words[at])) == 0)
    return std::nullopt;
  return date;
}

}  // namespace

bool ReadDate(std::string_view text, CalendarDate& date, std::string& error) {
  std::string_view trimmed = text;
  while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
    trimmed.remove_prefix(1);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
    trimmed.remove_suffix(1);
  CalendarDate ambiguous;
  std::optional<CalendarDate> read = Numeric(trimmed);
  if (!read) read = Slashed(trimmed, ambiguous);
  if (read && ambiguous.year != 0 && Check(text, *read, error)) {
    error = "the date \"" + std::string(text) + "\" could be " + MonthName(read->month) + " " +
            std::to_string(read->day) + " or " + MonthName(ambiguous.month) + " " +
            std::to_string(ambiguous.day) + ", " + std::to_string(read->year) +
            ": write the month by its name";
    return false;
  }
  if (!read) read = Deed(Words(trimmed));
  if (!read) return Refuse(text, error);
  if (!Check(text, *read, error)) return false;
  date = *read;
  return true;
}

double DecimalYear(const CalendarDate& date) {
  const double days = IsLeap(date.year) ? 366 : 365;
  if (date.month == 0) return date.year + 0.5;
  double before = 0;
  for (int m = 1; m < date.month; ++m) before += DaysIn(date.year, m);
  double within = date.day == 0 ? DaysIn(date.year, date.month) / 2.0 : date.day - 0.5;
  return date.year + (before + within) / days;
}

std::string DateText(const CalendarDate& date) {
  char text[16];
  if (date.month == 0)
    std::snprintf(text, sizeof text, "%04d", date.year);
  else if (date.day == 0)
    std::snprintf(text, sizeof text, "%04d-%02d", date.year, date.month);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace q2::geomag
