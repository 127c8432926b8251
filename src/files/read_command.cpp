#include "core/error_trap.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "files/data_commands.h"
#include "files/directory_listing.h"
#include "model/survey_file.h"
#include "platform/dos_errors.h"
#include "units/parameter_dialogue.h"

namespace q2 {
namespace {

constexpr const char* kEscPicked = "\x1B ";  // what PointAndPick returns on Esc

// The listing just printed from the top of the cleared screen, then the pointer. False when
// the user pressed Esc.
bool Pick(Program& p, std::string& name) {
  std::string picked = PointAndPick(p);
  if (picked == kEscPicked) return false;
  name = picked;
  return true;
}

// After a missing file: the files of its drive with the default extension to point at.
// False when there are none or the user pressed Esc.
bool PickAnother(Program& p, std::string& name) {
  std::size_t colon = name.find(':');
  std::string drive = colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
  p.console.Screen().Clear();
  {
    TrapGuard trap(p);
    PrintListing(p, drive + "*" + p.params.FileExtension);
  }
  if (p.trap.ErrorNumber != 0) {
    SayLine(p, "No files found");
    return false;
  }
  return Pick(p, name);
}

// Opens and reads the file; returns 0 or the trapped error number.
int Fetch(Program& p, const std::string& name, std::string& bytes) {
  TrapGuard trap(p);
  Trapped(p, p.console.Files().ReadFile(name, bytes));
  return p.trap.ErrorNumber;
}

}  // namespace

void READ_EM(Program& p) {
  SayLine(p, "Note that all data resides in the default path.");
  SayLine(p, "No file escapes, gives full directory  <READ_EM>");
  SayLine(p, p.PresentFile + " is present file.");
  std::string name = TypedText(p, "Read which file", kAsk);
  if (name.empty()) {
    p.console.Screen().Clear();
    PrintListing(p, "");
    if (!Pick(p, name)) return;
  } else if (name.find('.') == std::string::npos) {
    name += p.params.FileExtension;
  }
  SayLine(p, kQuoteChar + name + kQuoteChar);
  p.PresentFile = name;
  if (p.shots.RowCount > 0) ++p.DataChanged;
  OpenAndReadSurvey(p, name);
}

void OpenAndReadSurvey(Program& p, std::string name) {
  for (;;) {
    std::string bytes;
    int failure = Fetch(p, name, bytes);
    if (failure == 0) {
      ReadSurvey(bytes, p.shots, p.screen);
      return;
    }
    if (failure == kPathNotFound) {
      SayLine(p, "You appear to have lost the path.");
      PARAMTRS(p);
      return;
    }
    if (failure != kFileNotFound) {
      SayLine(p, CommandErrorLine(failure));
      return;
    }
    SayLine(p, "File not found, better luck next time.");
    if (!PickAnother(p, name)) return;
    p.PresentFile = name;
  }
}

}  // namespace q2
