#include "survey/direction_entry.h"

#include <cmath>
#include <string>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "core/typed_text.h"
#include "model/number_reading.h"

namespace q2 {
namespace {

constexpr float kUnrecognised = -12345;

// A quadrant: its keypad corner key, its bearing letters, and how its angle turns into an
// azimuth (base + turn * angle).
struct QuadrantRow {
  char key;
  const char* bearing;
  float base;
  float turn;
};

constexpr QuadrantRow kQuadrants[] = {
    {'9', "NE", 0, 1},
    {'3', "SE", 180, -1},
    {'1', "SW", 180, 1},
    {'7', "NW", 360, -1},
};

struct CardinalRow {
  char letter;
  float azimuth;
};

constexpr CardinalRow kCardinals[] = {{'N', 0}, {'0', 0}, {'E', 90}, {'S', 180}, {'W', 270}};

// The letters that may begin a bearing in Quadrants mode.
constexpr std::string_view kBearingLetters = "NESW";

float Turn(const QuadrantRow& q, float angle) {
  return q.base + q.turn * angle;
}

// Degrees per unit of the input direction unit.
float InputFactor(const Program& p) {
  return p.units.direction.at(p.params.DirectionInUnit).factor;
}

float KeypadForm(Program& p, std::string_view s) {
  char key = UpperLetter(s.front());
  for (const auto& q : kQuadrants) {
    if (q.key == key) return Turn(q, ParseDms(p, s.substr(1)));
  }
  return kUnrecognised;
}

float CardinalLetter(char letter) {
  for (const auto& c : kCardinals) {
    if (c.letter == UpperLetter(letter)) return c.azimuth;
  }
  return kUnrecognised;
}

const QuadrantRow* BearingOf(std::string_view s) {
  const char first = UpperLetter(s.front()), last = UpperLetter(s.back());
  for (const auto& q : kQuadrants) {
    if (q.bearing[0] == first && q.bearing[1] == last) return &q;
  }
  return nullptr;
}

// Quadrants mode: one key, echoed as its bearing letters. False for a key that is none.
bool ReadQuadrantKey(Program& p, char& key) {
  key = UpperLetter(static_cast<char>(ReadKey(p)));
  for (const auto& q : kQuadrants) {
    if (q.key == key) {
      Say(p, q.bearing);
      return true;
    }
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
    SayLine(p, p.OutOfRangeMessage);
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
    if (Accept(p, row, ParseDirection(p, typed))) return StepEnd::kValue;
  }
}

float ParseDirection(Program& p, std::string_view text) {
  if (text.empty()) return 0;
  std::string_view s = TrimBlanks(text);
  if (s.empty()) return 0;
  const bool quadrantMode = p.params.DirectionInUnit == kQuadrantUnit;
  if (quadrantMode && kBearingLetters.find(UpperLetter(s.front())) == std::string_view::npos)
    return KeypadForm(p, s);
  if (s.size() == 1 && NumericValue(s) == 0) return CardinalLetter(s.front());
  const float factor = InputFactor(p);
  if (const QuadrantRow* q = BearingOf(s))
    return Turn(*q, ParseDms(p, TrimBlanks(s.substr(1, s.size() - 2))) * factor);
  float a = ParseDms(p, s) * factor;
  if (p.params.DirectionInUnit == kSemiUnit && a < 0) a += 360;
  return a;
}

}  // namespace q2
