#include "model/parameter_file_format.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "model/number_reading.h"
#include "model/output_device.h"
#include "model/print_layout.h"
#include "model/typed_text.h"

namespace q2 {
namespace {

using Field = std::variant<std::int16_t ParameterSet::*, std::int32_t ParameterSet::*,
                           float ParameterSet::*, std::string ParameterSet::*>;

struct FieldRow {
  Field field;
  bool endsLine;  // the file's line ends after this field; otherwise a comma follows
};

// The stored fields in the order of the file.
constexpr FieldRow kFields[] = {
    {&ParameterSet::DirectionInUnit, false},  {&ParameterSet::DirectionOutUnit, true},
    {&ParameterSet::Declination, true},       {&ParameterSet::DistanceInUnit, false},
    {&ParameterSet::DistanceOutUnit, true},   {&ParameterSet::FileExtension, true},
    {&ParameterSet::ScreenAspect, false},     {&ParameterSet::ScreenAspectNote, true},
    {&ParameterSet::ColorAttribute, true},    {&ParameterSet::PrinterIndex, false},
    {&ParameterSet::PrinterPort, false},      {&ParameterSet::PrinterAspect, false},
    {&ParameterSet::PrinterAspectNote, true},
};

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Blanks and tabs around numbers and items are skipped alike.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The items of a parameter file, one after the other, line breaks counting as separators.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  // The raw text up to the next comma or line end, which is consumed.
  std::string_view RunToEnd();
  // A text item, quoted or not.
  std::string TextItem();

 private:
  bool AtItemEnd() const { return AtEnd() || text_[at_] == ',' || IsLineEnd(text_[at_]); }
  void ConsumeEnd();

  std::string_view text_;
  std::size_t at_ = 0;
};

std::string_view ItemReader::RunToEnd() {
  std::size_t start = at_;
  while (!AtItemEnd()) ++at_;
  std::string_view item = text_.substr(start, at_ - start);
  ConsumeEnd();
  return item;
}

void ItemReader::ConsumeEnd() {
  if (AtEnd()) return;
  char c = text_[at_++];
  if (c == '\r' && !AtEnd() && text_[at_] == '\n') ++at_;
}

std::string ItemReader::TextItem() {
  while (!AtEnd() && IsBlank(text_[at_])) ++at_;
  if (AtEnd() || text_[at_] != '"') return std::string(RunToEnd());
  std::size_t start = ++at_;
  while (!AtEnd() && text_[at_] != '"' && !IsLineEnd(text_[at_])) ++at_;
  std::string item(text_.substr(start, at_ - start));
  RunToEnd();  // the closing quote and whatever follows it on this item
  return item;
}

// A number item that is no valid number of its type: too big for it, or no number at all.
int NumberFailure(std::string_view item) {
  std::string text;
  double value;
  bool tooBig =
      SplitItem(item, ItemKind::kSingle, text, value) || std::fabs(NumericValue(item)) > FLT_MAX;
  return tooBig ? kOverflowError : kTypeMismatchError;
}

template <class T>
int TakeField(ItemReader& reader, T& target) {
  constexpr ItemKind kind = std::is_same_v<T, float>          ? ItemKind::kSingle
                            : std::is_same_v<T, std::int16_t> ? ItemKind::kInt16
                                                              : ItemKind::kInt32;
  std::string_view item = TrimBlanksAndTabs(reader.RunToEnd());
  std::string text;
  double value;
  if (!SplitItem(item, kind, text, value)) return NumberFailure(item);
  target = static_cast<T>(value);
  return 0;
}

int TakeField(ItemReader& reader, std::string& target) {
  std::string item = reader.TextItem();
  if (item.size() > kLongestParameterText) return kStringTooLongError;
  target = std::move(item);
  return 0;
}

void PrintField(OutputDevice& out, std::int16_t value) {
  PrintInteger(out, value);
}
void PrintField(OutputDevice& out, std::int32_t value) {
  PrintInteger(out, value);
}
void PrintField(OutputDevice& out, float value) {
  PrintNumber(out, value);
}
void PrintField(OutputDevice& out, const std::string& text) {
  PrintText(out, "\"" + text + "\"");
}

}  // namespace

std::string_view TrimBlanksAndTabs(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string ParameterFileText(const ParameterSet& set) {
  TextDevice out;
  for (const FieldRow& row : kFields) {
    std::visit([&](auto member) { PrintField(out, set.*member); }, row.field);
    if (row.endsLine) {
      PrintEnd(out);
    } else {
      PrintText(out, ",");
    }
  }
  return out.Text();
}

int ReadParameterFields(std::string_view text, ParameterSet& set) {
  ItemReader reader(text);
  int error = 0;
  for (const FieldRow& row : kFields) {
    if (reader.AtEnd()) return kInputPastEndError;
    int result = std::visit([&](auto member) { return TakeField(reader, set.*member); }, row.field);
    if (result != 0) error = result;
  }
  return error;
}

}  // namespace q2
