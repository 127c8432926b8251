#include "core/screen_output.h"

#include "core/program.h"
#include "model/print_layout.h"

namespace q2 {

void Say(Program& p, std::string_view text) {
  PrintText(p.screen, text);
}

void SayLine(Program& p, std::string_view text) {
  PrintText(p.screen, text);
  PrintEnd(p.screen);
}

void SayNumber(Program& p, float value) {
  PrintNumber(p.screen, value);
}
void SayInteger(Program& p, long long value) {
  PrintInteger(p.screen, value);
}
void EndLine(Program& p) {
  PrintEnd(p.screen);
}

void SayWarnings(Program& p, const RangeWarnings& warnings) {
  for (const RangeWarning& w : warnings) {
    Say(p, " ");
    Say(p, kOutOfRangeMessage);
    if (w.shows == RangeWarning::Shows::kNothing) continue;
    if (w.shows == RangeWarning::Shows::kSingle) {
      PrintNumber(p.screen, static_cast<float>(w.value));
    } else {
      PrintDouble(p.screen, w.value);
    }
    EndLine(p);
  }
}

}  // namespace q2
