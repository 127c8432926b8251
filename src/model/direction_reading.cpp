#include "model/direction_reading.h"

#include "model/typed_text.h"

namespace q2 {
namespace {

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

float Turn(const QuadrantRow& q, float angle) {
  return q.base + q.turn * angle;
}

float KeypadForm(std::string_view s, RangeWarnings& warnings) {
  char key = UpperLetter(s.front());
  for (const auto& q : kQuadrants) {
    if (q.key == key) return Turn(q, ParseDms(s.substr(1), warnings));
  }
  return kUnrecognisedDirection;
}

float CardinalLetter(char letter) {
  for (const auto& c : kCardinals) {
    if (c.letter == UpperLetter(letter)) return c.azimuth;
  }
  return kUnrecognisedDirection;
}

const QuadrantRow* BearingOf(std::string_view s) {
  const char first = UpperLetter(s.front()), last = UpperLetter(s.back());
  for (const auto& q : kQuadrants) {
    if (q.bearing[0] == first && q.bearing[1] == last) return &q;
  }
  return nullptr;
}

}  // namespace

const char* CornerBearing(char key) {
  for (const auto& q : kQuadrants) {
    if (q.key == key) return q.bearing;
  }
  return nullptr;
}

float ParseDirection(const ParameterSet& params, const UnitTables& units, std::string_view text,
                     RangeWarnings& warnings) {
  if (text.empty()) return 0;
  std::string_view s = TrimBlanks(text);
  if (s.empty()) return 0;
  const bool quadrantMode = params.DirectionInUnit == kQuadrantUnit;
  if (quadrantMode && kBearingLetters.find(UpperLetter(s.front())) == std::string_view::npos)
    return KeypadForm(s, warnings);
  if (s.size() == 1 && NumericValue(s) == 0) return CardinalLetter(s.front());
  const float factor = units.direction.at(params.DirectionInUnit).factor;
  if (const QuadrantRow* q = BearingOf(s))
    return Turn(*q, ParseDms(TrimBlanks(s.substr(1, s.size() - 2)), warnings) * factor);
  float a = ParseDms(s, warnings) * factor;
  if (params.DirectionInUnit == kSemiUnit && a < 0) a += 360;
  return a;
}

}  // namespace q2
