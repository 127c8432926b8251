#include "core/error_trap.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "files/data_commands.h"
#include "files/directory_listing.h"
#include "model/number_text.h"
#include "model/output_device.h"
#include "model/survey_file.h"
#include "platform/dos_errors.h"

namespace q2 {
namespace {

// The quiet existence test: true unless opening the file for reading found no file.
bool MayExist(Program& p, const std::string& name) {
  p.trap.ErrorTrapQuiet = true;
  TrapGuard trap(p);
  Trapped(p, p.console.Files().CheckReadable(name));
  return p.trap.ErrorNumber != kFileNotFound;
}

// The survey's bytes go to disk in one piece; returns 0 or the trapped error number.
int PutOnDisk(Program& p, const std::string& name, const std::string& bytes) {
  TrapGuard trap(p);
  Trapped(p, p.console.Files().WriteReplacing(name, bytes));
  return p.trap.ErrorNumber;
}

}  // namespace

std::string CommandErrorLine(int number) {
  return "Error " + IntegerText(number) + " " + " committed.";
}

bool WriteSurveyFile(Program& p) {
  SayLine(p, "Note that all data will reside on the default path.");
  SayLine(p, "No file escapes, gives directory   <WRITE_EM>");
  SayLine(p, p.PresentFile + " is present file.");
  std::string name = TypedText(p, "Write the data to which file", kAsk);
  if (name.empty()) {
    PrintListing(p, "");
    StrokeKey(p);
    return false;
  }
  name += p.params.FileExtension;
  if (MayExist(p, name)) {
    Say(p, name + " already exists. Overwrite it? N");
    if (AnswerKey(p) != 'Y') return false;
  }
  p.trap.ErrorTrapQuiet = false;
  TextDevice file;
  if (WriteSurvey(p.shots, file) == SurveyLayout::kNone) {
    SayLine(p, "Unknown data format");
    return false;
  }
  if (p.shots.RowCount == 0) {  // a file of no records, which R could not read back
    SayLine(p, "There are no data to write.");
    return false;
  }
  int failure = PutOnDisk(p, name, file.Text());
  if (failure != 0) {
    SayLine(p, failure == kPathNotFound ? std::string("You appear to have lost the path.")
                                        : CommandErrorLine(failure));
    return false;
  }
  p.PresentFile = name;
  p.DataChanged = 0;
  return true;
}

void WRITE_EM(Program& p) {
  WriteSurveyFile(p);
}

bool SaveFirst(Program& p) {
  if (WriteSurveyFile(p)) return true;
  SayLine(p, "The data are not saved.");
  return false;
}

}  // namespace q2
