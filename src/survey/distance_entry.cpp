#include "survey/distance_entry.h"

#include <cmath>
#include <string>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/distance_reading.h"
#include "model/number_text.h"
#include "model/typed_text.h"

namespace q2 {
namespace {

// One character above ":" (so no digit, sign or point) asks for another input unit.
bool IsUnitKey(const std::string& typed) {
  return typed.size() == 1 && static_cast<unsigned char>(typed[0]) > ':';
}

UnitRow& InputUnit(Program& p) {
  return p.units.distance.at(p.params.DistanceInUnit);
}

void ChangeUnitOnTheFly(Program& p, char typed) {
  const char key = UpperLetter(typed);
  const int row = p.units.FindDistance(key);
  if (row < 0) {
    SayLine(p, "Invalid unit error");
    return;
  }
  p.params.DistanceInUnit = static_cast<std::int16_t>(row);
  p.params.InSubUnit = SubUnitOf(p.params.DistanceInUnit);
  Say(p, " Distance unit changed on the fly to ");
  SayLine(p, p.units.distance[row].name);
  if (row == kUserDefinedUnit)
    p.units.distance[row].factor =
        TypedUnitLength(p, "Distance unit, in feet ", kAskStay, p.units.distance[row].factor);
}

// " t", the text as typed and the unit's key; the user-defined unit adds its length in braces.
void RecordDistance(Program& p, std::int16_t row, const std::string& typed) {
  const char key = p.units.DistanceKey(p.params.DistanceInUnit);
  std::string token = " t" + typed + key;
  if (p.params.DistanceInUnit == kUserDefinedUnit)
    token += "{" + NumberText(InputUnit(p).factor) + "}";
  p.shots.Data[row] += token;
}

void WarnOutOfRange(Program& p) {
  Say(p, " ");
  Say(p, kOutOfRangeMessage);
}

}  // namespace

StepEnd DistanceStep(Program& p, std::int16_t row) {
  for (;;) {
    std::string typed = TypedText(p, "Distance ", kPlainStay);
    if (typed == "-") return StepEnd::kBackUp;
    if (IsUnitKey(typed)) {
      ChangeUnitOnTheFly(p, typed[0]);
      typed = TypedText(p, "Distance ", kPlainStay);
    }
    RecordDistance(p, row, typed);
    RangeWarnings warnings;
    const float d = ParseDistance(p.params, p.units, typed, warnings);
    SayWarnings(p, warnings);
    if (!std::isfinite(d)) {
      WarnOutOfRange(p);
      EndLine(p);
      continue;
    }
    p.shots.Distance[row] = d;
    Say(p, "   Distance is ");
    SayNumber(p, d);
    EndLine(p);
    return StepEnd::kValue;
  }
}

}  // namespace q2
