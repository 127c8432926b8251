#include "units/parameter_dialogue.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/number_reading.h"
#include "model/printer_table.h"
#include "model/typed_text.h"
#include "units/declination_answer.h"
#include "units/parameter_file.h"

namespace q2 {
namespace {

constexpr std::uint8_t kEnter = 13;

std::string NameOf(const std::vector<UnitRow>& rows, int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return {};
  return rows[index].name;
}

float FactorOf(const std::vector<UnitRow>& rows, int index) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return 0;
  return rows[index].factor;
}

char PrinterKey(const Program& p, int index) {
  const std::string& name = p.printers.Row(index).PrinterName;
  return name.empty() ? '?' : name[0];
}

// Every row as its key, " = " and its name, a line each.
void ListRows(Program& p, const std::vector<UnitRow>& rows) {
  for (const UnitRow& row : rows) SayLine(p, row.name.substr(0, 1) + " = " + row.name);
}

// |Declination| as a printed number, then W (west, positive) or E (east, negative).
void SayDeclination(Program& p) {
  float d = p.params.Declination;
  SayNumber(p, std::fabs(d));
  if (d > 0) Say(p, "W");
  if (d < 0) Say(p, "E");
}

// A distance unit's name; for the user-defined row also its length in feet.
void SayDistanceUnit(Program& p, std::string_view label, int index, float userLength) {
  Say(p, std::string(label) + NameOf(p.units.distance, index));
  if (index == kUserDefinedUnit) {
    Say(p, " as");
    SayNumber(p, userLength);
    Say(p, " feet");
  }
  EndLine(p);
}

void SaySummary(Program& p) {
  const ParameterSet& s = p.params;
  SayLine(p, "The values for input/output parameters are:    <PARAMTRS>");
  SayLine(p, "Directions input  as " + NameOf(p.units.direction, s.DirectionInUnit));
  SayLine(p, "Directions output as " + NameOf(p.units.direction, s.DirectionOutUnit));
  Say(p, "Declination = ");
  SayDeclination(p);
  EndLine(p);
  SayDistanceUnit(p, "Distance  input as ", s.DistanceInUnit,
                  FactorOf(p.units.distance, kUserDefinedUnit));
  SayDistanceUnit(p, "Distance output as ", s.DistanceOutUnit, s.UserOutUnitLength);
  if (ModeHasColorAttribute(p.graphics.GraphicsMode)) {
    Say(p, "Color attribute is ");
    SayInteger(p, s.ColorAttribute);
    EndLine(p);
  }
  SayLine(p, "Filename extension = " + s.FileExtension);
  SayLine(p, "Printer is " + p.printers.Row(s.PrinterIndex).PrinterName);
  SayLine(p, "Printer is located at port " + s.PrinterPort);
}

// The direction row a key picks; InvalidChoiceMessage, a key and row 0 when none.
std::int16_t PickDirection(Program& p, std::uint8_t key) {
  EndLine(p);
  int row = p.units.FindDirection(static_cast<char>(key));
  if (row >= 0) return static_cast<std::int16_t>(row);
  Say(p, kInvalidChoiceMessage);
  StrokeKey(p);
  return 0;
}

// The distance row a key picks; InvalidChoiceMessage and row 0 when none.
std::int16_t PickDistance(Program& p, std::uint8_t key) {
  int row = p.units.FindDistance(static_cast<char>(key));
  if (row >= 0) return static_cast<std::int16_t>(row);
  SayLine(p, kInvalidChoiceMessage);
  return 0;
}

// The hint for degree-based input, written over the question from its 27th column.
void SayDmsInputHint(Program& p) {
  TextScreen& screen = p.console.Screen();
  screen.Locate(screen.Row() - 1, 27);
  Say(p, "[May be degrees.decimal or degrees/minutes/seconds]");
}

// The typed declination, trimmed: a leading E or a trailing E is east, a leading W west.
float DeclinationOf(std::string_view t, RangeWarnings& warnings) {
  if (t.empty()) return ParseDms(t, warnings);
  char first = UpperLetter(t.front());
  if (first == 'E') return ParseDms("-" + std::string(t.substr(1)), warnings);
  if (first == 'W') return ParseDms(t.substr(1), warnings);
  if (UpperLetter(t.back()) == 'E') return ParseDms("-" + std::string(t), warnings);
  return ParseDms(t, warnings);
}

// The colour question of modes 9 and 11.
void AskColorAttribute(Program& p) {
  int mode = p.graphics.GraphicsMode;
  if (!ModeHasColorAttribute(mode)) return;
  Say(p, "Present attribute1 color is ");
  SayInteger(p, p.params.ColorAttribute);
  Say(p, " Wanna change it? N");
  if (AnswerKey(p) != 'Y') return;
  if (mode == 9) {
    p.params.ColorAttribute = TypedInt32(p, "Pick a number between 0 & 63", kPlain);
    SayLine(p, "Good luck, you're gonna need it.");
    return;
  }
  long long blue = TypedInt16(p, "Intensity blue (0 to 63)", kPlain);
  long long green = TypedInt16(p, "Intensity green (0 to 63)", kPlain);
  long long red = TypedInt16(p, "Intensity red (0 to 63)", kPlain);
  // Any three intensities give a 32-bit value; large ones wrap around.
  p.params.ColorAttribute =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(65536 * blue + 256 * green + red));
  SayLine(p, "Colors above 63 are not supported in this mode, so the color is switched off.");
}

// One pass of the printer choice (ask the colour, list the printers, take a key and set the
// printer it picks; Enter keeps the present one): false when the key picked no printer.
bool PickPrinter(Program& p) {
  AskColorAttribute(p);
  for (const PrinterRow& row : p.printers.rows)
    SayLine(p, row.PrinterName.substr(0, 1) + " = " + row.PrinterName);
  Say(p, std::string("<PRINTER> Pick yer printer ") + PrinterKey(p, p.params.PrinterIndex));
  std::uint8_t key = AnswerKey(p);
  if (key == kEnter) return true;
  EndLine(p);
  for (std::size_t i = 0; i < p.printers.rows.size(); ++i) {
    if (PrinterKey(p, static_cast<int>(i)) == static_cast<char>(key)) {
      p.params.PrinterIndex = static_cast<std::int16_t>(i);
      return true;
    }
  }
  return false;
}

// The printer aspect from the printer table, unless it was calibrated on paper for the
// printer that is still chosen.
void SetPrinterAspect(Program& p, std::int16_t printerBefore) {
  ParameterSet& s = p.params;
  bool calibrated = s.PrinterAspectNote == kPrinterAspectCalibrated;
  if (calibrated && s.PrinterIndex == printerBefore) return;
  s.PrinterAspect = TablePrinterAspect(p.printers.Row(s.PrinterIndex));
  if (calibrated) s.PrinterAspectNote = kPrinterAspectCalculated;
}

// The save offer, asked again after a failed save until the user declines or it works.
void OfferSave(Program& p, std::int16_t printerBefore) {
  for (;;) {
    SetPrinterAspect(p, printerBefore);
    Say(p, "Wanna save this as the default values? N");
    if (AnswerKey(p) != 'Y' || SaveParameters(p)) return;
  }
}

}  // namespace

void PARAMTRS(Program& p) {
  const std::int16_t printerBefore = p.params.PrinterIndex;
  SaySummary(p);
  Say(p, "Do you like it? Y");
  if (AnswerKey(p) == 'N') {
    DIRECTN(p);
    DECLINAT(p);
    DISTANCE(p);
    PRINTER(p);
  }
  OfferSave(p, printerBefore);
  p.params.InSubUnit = SubUnitOf(p.params.DistanceInUnit);
  p.params.OutSubUnit = SubUnitOf(p.params.DistanceOutUnit);
  SayLine(p, "Read & change from Main Menu: I = Input parameters");
  StrokeKey(p);
}

void DIRECTN(Program& p) {
  ParameterSet& s = p.params;
  EndLine(p);
  ListRows(p, p.units.direction);
  Say(p,
      std::string("<DIRECTN>  Directions are input as ") + p.units.DirectionKey(s.DirectionInUnit));
  std::uint8_t key = AnswerKey(p);
  if (key != kEnter) s.DirectionInUnit = PickDirection(p, key);
  if (FactorOf(p.units.direction, s.DirectionInUnit) == 1) SayDmsInputHint(p);
  Say(p, std::string("How do you you want your directions output? ") +
             p.units.DirectionKey(s.DirectionOutUnit));
  key = AnswerKey(p);
  if (key != kEnter) s.DirectionOutUnit = PickDirection(p, key);
  s.AngleDmsOutput = 0;
  if (FactorOf(p.units.direction, s.DirectionOutUnit) != 1) return;
  Say(p, std::string("Format for output may be .Decimal or Minutes'seconds") + kQuoteChar + " D");
  if (AnswerKey(p) == 'M') s.AngleDmsOutput = -1;
}

void DECLINAT(Program& p) {
  Say(p, "<DECLINAT>  Declination of");
  SayDeclination(p);
  Say(p, "? Y");
  if (AnswerKey(p) != 'N') return;
  for (;;) {
    std::string typed = TypedText(p, "Enter the desired declination in degrees E or W ", kPlain);
    std::string trimmed(TrimBlanks(typed));
    if (IsPlaceAndDateAnswer(trimmed)) {
      std::string line;
      bool answered = AnswerPlaceAndDate(p.console.Files(), trimmed, p.params.Declination, line);
      SayLine(p, line);
      if (answered) return;
      continue;
    }
    RangeWarnings warnings;
    float declination = DeclinationOf(trimmed, warnings);
    SayWarnings(p, warnings);
    if (std::isfinite(declination)) {
      p.params.Declination = declination;
      return;
    }
    Say(p, " ");
    SayLine(p, kOutOfRangeMessage);
  }
}

void DISTANCE(Program& p) {
  ParameterSet& s = p.params;
  const std::int16_t user = kUserDefinedUnit;
  ListRows(p, p.units.distance);
  Say(p, std::string("<DISTANCE> And how do you rekon yer distance? ") +
             p.units.DistanceKey(s.DistanceInUnit));
  std::uint8_t key = AnswerKey(p);
  if (key != kEnter) s.DistanceInUnit = PickDistance(p, key);
  if (s.DistanceInUnit == user)
    p.units.distance[user].factor =
        TypedUnitLength(p, "Unit length, in feet ", kPlain, p.units.distance[user].factor);
  Say(p, std::string("How do you want your distances output? ") +
             p.units.DistanceKey(s.DistanceOutUnit));
  key = AnswerKey(p);
  if (key != kEnter) s.DistanceOutUnit = PickDistance(p, key);
  if (s.DistanceOutUnit == user)
    s.UserOutUnitLength = TypedSingle(p, "Length of unit, in feet ", kPlain);
  s.DistanceFractionOutput = 0;
  std::string label = SubUnitLabel(s.DistanceOutUnit);
  if (label.empty()) return;
  Say(p, "Format for output may be .Decimal or /" + label + " .");
  if (AnswerKey(p) == '/') s.DistanceFractionOutput = -1;
}

void PRINTER(Program& p) {
  while (!PickPrinter(p)) SayLine(p, "Whuccha say?");
  PTRPORT(p);
}

void PTRPORT(Program& p) {
  Say(p, "<PTRPORT> Printer located at port " + p.params.PrinterPort + " Y");
  if (AnswerKey(p) != 'N') return;
  Say(p, "Parallel or Serial? P");
  const std::string kind = AnswerKey(p) == 'S' ? "COM" : "LPT";
  Say(p, kind + "1 or " + kind + "2? 1");
  p.params.PrinterPort = kind + (AnswerKey(p) == '2' ? "2:" : "1:");
}

}  // namespace q2
