#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "files/data_commands.h"

namespace q2 {

void THROW_EM(Program& p) {
  Say(p, "Throw out the data? Y");
  if (AnswerKey(p) == 'N') return;
  if (p.DataChanged != 0) {
    Say(p, "Save it first? Y");
    if (AnswerKey(p) != 'N' && !SaveFirst(p)) return;
  }
  p.shots.RowCount = 0;
  p.PresentFile = kNoFile;
  p.DataChanged = 0;
}

}  // namespace q2
