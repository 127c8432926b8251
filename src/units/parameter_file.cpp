#include "units/parameter_file.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/error_trap.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/output_device.h"
#include "model/print_layout.h"
#include "model/typed_text.h"
#include "platform/devices.h"
#include "platform/dos_errors.h"
#include "units/parameter_dialogue.h"

namespace q2 {
namespace {

struct SaveMessage {
  int error;
  const char* text;
};

constexpr SaveMessage kSaveMessages[] = {
    {kDiskFull, "The disk is full. Parameters not saved."},
    {kPermissionDenied, "The disk is write protected. Remove write-protect and try again."},
};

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
