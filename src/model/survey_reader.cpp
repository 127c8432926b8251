#include <charconv>
#include <cmath>
#include <string>

#include "model/number_text.h"
#include "model/print_layout.h"
#include "model/survey_file.h"

namespace q2 {
namespace {

enum class Damage { kNone, kCutShort, kStrayQuote, kBadNumber, kExtraItems };

struct DamageRow {
  Damage damage;
  const char* what;
};

constexpr DamageRow kDamageTexts[] = {
    {Damage::kCutShort, "cut short"},
    {Damage::kStrayQuote, "stray double quote"},
    {Damage::kBadNumber, "number not readable"},
    {Damage::kExtraItems, "too many items on a line"},
};

constexpr char kCtrlZ = '\x1A';  // end of a DOS text file

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// A number text as the writer makes it: sign, digits with a point, an exponent with E or D.
// Anything else (INF and NAN among them), or a value beyond a single, cannot be read.
bool ParseNumber(std::string text, float& value) {
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.erase(0, 1);
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  for (char& c : text)
    if (c == 'D' || c == 'd') c = 'E';
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (stop != end || error != std::errc() || !std::isfinite(value)) return false;
  if (negative) value = -value;
  return true;
}

// The three kinds of item of a survey file, read one after another. The first damage found
// sticks: every later item then reads as empty.
class ItemCursor {
 public:
  explicit ItemCursor(std::string_view bytes) : s_(bytes) {}

  Damage Damaged() const { return damage_; }
  int LineNumber() const { return line_; }
  // Nothing but blanks and line ends remains.
  bool AtEndOfData() const { return s_.find_first_not_of(" \r\n", pos_) == std::string_view::npos; }

  // Blanks skipped; a quoted item runs to the closing quote on the same line, anything but
  // blanks after it is a stray quote; an unquoted one to the comma or line end, trailing
  // blanks dropped, and holds no quote. The comma or line end is consumed.
  std::string TextItem() {
    std::string text;
    if (damage_ != Damage::kNone) return text;
    SkipBlanks();
    if (pos_ == s_.size()) return Fail(Damage::kCutShort, text);
    if (s_[pos_] == '"') {
      std::size_t close = ++pos_;
      while (close < s_.size() && s_[close] != '"' && !IsLineEnd(s_[close])) ++close;
      text = std::string(s_.substr(pos_, close - pos_));
      if (close == s_.size() || s_[close] != '"') return Fail(Damage::kStrayQuote, text);
      pos_ = close + 1;
      if (!Trimmed(RunToSeparator()).empty()) Fail(Damage::kStrayQuote);
    } else {
      text = Trimmed(RunToSeparator());
      if (text.find('"') != std::string::npos) Fail(Damage::kStrayQuote);
    }
    ConsumeSeparator();
    return text;
  }

  // Blanks and line ends skipped; the number text runs to a blank, comma or line end;
  // blanks and then one comma or line end after it are consumed.
  float NumberItem() {
    float value = 0;
    if (damage_ != Damage::kNone) return value;
    while (pos_ < s_.size() && (s_[pos_] == ' ' || IsLineEnd(s_[pos_]))) {
      if (s_[pos_] == ' ')
        Take();
      else
        ConsumeLineEnd();
    }
    if (pos_ == s_.size()) return Fail(Damage::kCutShort, value);
    std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) Take();
    std::string text(s_.substr(start, pos_ - start));
    SkipBlanks();
    ConsumeSeparator();
    if (!ParseNumber(text, value)) Fail(Damage::kBadNumber);
    return value;
  }

  // The whole next line, without its line end, which is consumed. A last line of the file
  // that is missing altogether reads as empty when `lastOfFile` allows it: an editor that
  // trims the final line end of a file drops an empty last line with it.
  std::string LineItem(bool lastOfFile = false) {
    std::string text;
    if (damage_ != Damage::kNone) return text;
    if (pos_ == s_.size()) return lastOfFile ? text : Fail(Damage::kCutShort, text);
    if (!lineStart_) return Fail(Damage::kExtraItems, text);
    std::size_t start = pos_;
    while (pos_ < s_.size() && !IsLineEnd(s_[pos_])) Take();
    text = std::string(s_.substr(start, pos_ - start));
    ConsumeLineEnd();
    return text;
  }

 private:
  void Fail(Damage d) { damage_ = d; }
  // Records the damage and gives back what was read of the item.
  template <typename T>
  T Fail(Damage d, T item) {
    damage_ = d;
    return item;
  }
  void Take() {
    ++pos_;
    lineStart_ = false;
  }
  void SkipBlanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') Take();
  }
  std::string_view RunToSeparator() {
    std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) Take();
    return s_.substr(start, pos_ - start);
  }
  static std::string Trimmed(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view()
                                                     : text.substr(0, end + 1));
  }
  void ConsumeSeparator() {
    if (pos_ < s_.size() && s_[pos_] == ',')
      Take();
    else
      ConsumeLineEnd();
  }
  // CR LF, CR or LF.
  void ConsumeLineEnd() {
    if (pos_ >= s_.size() || !IsLineEnd(s_[pos_])) return;
    if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
    lineStart_ = true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool lineStart_ = true;
  Damage damage_ = Damage::kNone;
};

struct Row {
  std::string to, from, data, remark;
  float direction = 0, distance = 0, north = 0, east = 0, northSum = 0, eastSum = 0;
};

Row ReadRecord(ItemCursor& in, bool extended) {
  Row r;
  r.to = in.TextItem();
  r.from = in.TextItem();
  r.direction = in.NumberItem();
  r.distance = in.NumberItem();
  if (extended) in.NumberItem();
  r.data = in.LineItem();
  r.north = in.NumberItem();
  r.east = in.NumberItem();
  r.northSum = in.NumberItem();
  r.eastSum = in.NumberItem();
  if (extended) {
    in.NumberItem();
    in.NumberItem();
  }
  r.remark = in.LineItem(true);
  return r;
}

void Store(ShotTable& t, int row, Row r) {
  t.To[row] = std::move(r.to);
  t.From[row] = std::move(r.from);
  t.Direction[row] = r.direction;
  t.Distance[row] = r.distance;
  t.Data[row] = std::move(r.data);
  t.NorthIncrement[row] = r.north;
  t.EastInc[row] = r.east;
  t.NorthSum[row] = r.northSum;
  t.EastSum[row] = r.eastSum;
  t.Remark[row] = std::move(r.remark);
}

void Tell(OutputDevice& out, const std::string& line) {
  PrintText(out, line);
  PrintEnd(out);
}

std::string DamageLine(int line, Damage damage) {
  std::string what;
  for (const auto& row : kDamageTexts) {
    if (row.damage == damage) what = row.what;
  }
  return "Damaged record at line" + IntegerText(line) + " " + "(" + what +
         "); rows before it kept.";
}

}  // namespace

void ReadSurvey(std::string_view bytes, ShotTable& table, OutputDevice& messages) {
  bytes = bytes.substr(0, bytes.find(kCtrlZ));
  std::string head = ItemCursor(bytes).TextItem();
  Tell(messages, head);
  SurveyLayout layout = LayoutOf(head);
  if (layout == SurveyLayout::kNone) {
    Tell(messages, "Unknown data format");
    return;
  }
  ItemCursor in(bytes);
  while (!in.AtEndOfData()) {
    if (kRowBound <= table.RowCount) {
      Tell(messages, "Maximum capacity of" + IntegerText(kRowBound) + " " + " exceeded.");
      return;
    }
    int line = in.LineNumber();
    Row row = ReadRecord(in, layout == SurveyLayout::kExtended);
    if (in.Damaged() != Damage::kNone) {
      Tell(messages, DamageLine(line, in.Damaged()));
      return;
    }
    Store(table, table.RowCount, std::move(row));
    ++table.RowCount;
  }
}

}  // namespace q2
