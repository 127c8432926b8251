#include "units/parameter_file.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/error_trap.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/number_reading.h"
#include "model/output_device.h"
#include "model/print_layout.h"
#include "model/typed_text.h"
#include "platform/devices.h"
#include "units/parameter_dialogue.h"

namespace q2 {
namespace {

constexpr int kFileNotFound = 53;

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

struct SaveMessage {
  int error;
  const char* text;
};

constexpr SaveMessage kSaveMessages[] = {
    {61, "The disk is full. Parameters not saved."},
    {70, "The disk is write protected. Remove write-protect and try again."},
};

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Blanks and tabs around numbers and items are skipped alike.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanksAndTabs(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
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

// The values the parameter set takes when its file cannot be opened.
void SetDefaults(Program& p) {
  ParameterSet& s = p.params;
  s.FileExtension = ".QRB";
  s.ScreenAspect = 0;
  s.ScreenAspectNote = "You must K = Kalibrate your monitor";
  if (ModeHasColorAttribute(p.graphics.GraphicsMode)) s.ColorAttribute = 63;
  s.PrinterIndex = 1;
  s.PrinterPort = "LPT1:";
  s.PrinterAspect = 0;
  s.PrinterAspectNote = kPrinterAspectCalculated;
}

// Unit and printer indexes outside their tables become 0, each recorded as error 9.
void CheckIndexes(Program& p) {
  struct IndexRow {
    std::int16_t* index;
    int last;
  };
  ParameterSet& s = p.params;
  const IndexRow rows[] = {
      {&s.DirectionInUnit, p.units.DirectionUnitLast},
      {&s.DirectionOutUnit, p.units.DirectionUnitLast},
      {&s.DistanceInUnit, p.units.DistanceUnitLast},
      {&s.DistanceOutUnit, p.units.DistanceUnitLast},
      {&s.PrinterIndex, p.printers.last},
  };
  for (const IndexRow& row : rows) {
    if (*row.index >= 0 && *row.index <= row.last) continue;
    *row.index = 0;
    Trapped(p, kSubscriptError);
  }
}

// A port as DOS names its devices: blanks and tabs around it, letters of either case and the
// colon optional ("lpt2", " COM2: "). Gives the printer port it names, or an empty text.
std::string PortOfDeviceName(std::string_view text) {
  std::string name(TrimBlanksAndTabs(text));
  for (char& c : name) c = UpperLetter(c);
  if (name.empty() || name.back() != ':') name += ':';
  return IsPrinterPort(name) ? name : std::string();
}

// A port that is no printer port is never used as a device name. Returns whether it was.
bool CheckPort(Program& p) {
  std::string port = PortOfDeviceName(p.params.PrinterPort);
  p.params.PrinterPort = port.empty() ? "LPT1:" : port;
  return !port.empty();
}

// A character that DOS allows in an extension: a letter, a digit or one of its marks.
bool IsExtensionCharacter(char c) {
  constexpr std::string_view kMarks = "!#$%&'()-@^_{}~";
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         kMarks.find(c) != std::string_view::npos;
}

// The extension goes into the names W writes: only a point and one to three characters that
// DOS allows in an extension are taken from the file. Returns whether the extension was one.
bool CheckExtension(Program& p) {
  const std::string& e = p.params.FileExtension;
  bool plain = e.size() >= 2 && e.size() <= 4 && e[0] == '.';
  for (std::size_t i = 1; plain && i < e.size(); ++i) plain = IsExtensionCharacter(e[i]);
  if (plain) return true;
  p.params.FileExtension = ".QRB";
  return false;
}

void SaySource(Program& p, int error) {
  Say(p, "Default parameters are from ");
  if (error == 0) {
    SayLine(p, "diskfile.");
  } else if (error == kFileNotFound) {
    SayLine(p, "program.");
  } else {
    Say(p, "program, with error");
    SayInteger(p, error);
    SayLine(p, ".");
  }
}

void SaySaveFailure(Program& p, int error) {
  for (const SaveMessage& m : kSaveMessages) {
    if (m.error == error) {
      SayLine(p, m.text);
      return;
    }
  }
  Say(p, "Unprintable error.  ");
  SayInteger(p, error);
  EndLine(p);
}

}  // namespace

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

void LoadParameters(Program& p) {
  ArmTrap(p);
  p.trap.ErrorTrapQuiet = true;
  std::string text;
  int opened = Trapped(p, p.console.Files().ReadFile(kParameterFile, text));
  if (opened != 0) {
    SetDefaults(p);
    // Only a missing file is replaced: one that exists but cannot be read stays as it is.
    if (opened == kFileNotFound) SaveParameters(p);
  } else {
    Trapped(p, ReadParameterFields(text, p.params));
    CheckIndexes(p);
  }
  DisarmTrap(p);
  bool extensionTaken = CheckExtension(p);
  bool portTaken = CheckPort(p);
  SaySource(p, p.trap.ErrorNumber);
  if (!extensionTaken)
    SayLine(p, "No extension of a point and 1 to 3 letters or digits in the file; .QRB is used.");
  if (!portTaken)
    SayLine(p, "No printer port LPT1:, LPT2:, COM1: or COM2: in the file; LPT1: is used.");
  PARAMTRS(p);
}

bool SaveParameters(Program& p) {
  int error = p.console.Files().WriteReplacing(kParameterFile, ParameterFileText(p.params));
  if (error == 0) return true;
  SaySaveFailure(p, error);
  return false;
}

}  // namespace q2
