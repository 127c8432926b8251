#include "survey/direction_entry.h"

#include <cmath>
#include <string>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/direction_reading.h"
#include "model/typed_text.h"

namespace q2 {
namespace {

// Quadrants mode: one key, echoed as its bearing letters. False for a key that is none.
bool ReadQuadrantKey(Program& p, char& key) {
  key = UpperLetter(static_cast<char>(ReadKey(p)));
  if (const char* bearing = CornerBearing(key)) {
    Say(p, bearing);
    return true;
  }
  if (kBearingLetters.find(key) != std::string_view::npos) {
    Say(p, std::string(1, key));
    return true;
  }
  SayLine(p, "Illegal quadrant");
  return false;
}

// The typed direction, the quadrant key first in Quadrants mode; false when a key was refused.
bool ReadDirectionText(Program& p, std::string& typed) {
  if (p.params.DirectionInUnit != kQuadrantUnit) {
    typed = TypedText(p, "", kPlainStay);
    return true;
  }
  char key;
  if (!ReadQuadrantKey(p, key)) return false;
  typed = key + TypedText(p, "", kPlainStay);
  return true;
}

// Stores an accepted direction, or says why it is refused.
bool Accept(Program& p, std::int16_t row, float a) {
  if (!std::isfinite(a)) {
    Say(p, " ");
    SayLine(p, kOutOfRangeMessage);
    return false;
  }
  if (a < 0 || a > 360) {
    SayLine(p, "Illegal direction!");
    return false;
  }
  p.shots.Direction[row] = a;
  Say(p, "   Direction is ");
  SayNumber(p, a);
  EndLine(p);
  return true;
}

}  // namespace

StepEnd DirectionStep(Program& p, std::int16_t row) {
  for (;;) {
    Say(p, "Direction ");
    std::string typed;
    if (!ReadDirectionText(p, typed)) continue;
    if (typed == "-") return StepEnd::kBackUp;
    typed = std::string(TrimBlanks(typed));
    p.shots.Data[row] += " c" + typed + p.units.DirectionKey(p.params.DirectionInUnit);
    RangeWarnings warnings;
    const float a = ParseDirection(p.params, p.units, typed, warnings);
    SayWarnings(p, warnings);
    if (Accept(p, row, a)) return StepEnd::kValue;
  }
}

}  // namespace q2
