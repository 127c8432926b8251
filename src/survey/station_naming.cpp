#include "survey/station_naming.h"

#include <string>

#include "core/program.h"
#include "core/screen_output.h"

namespace q2 {
namespace {

// Characters a name cannot hold in the survey file, which keeps names between double quotes
// on one line: the double quote and every control character (CR, LF, Ctrl-Z, which ends a
// DOS text file, and the rest).
bool FileCannotHold(char c) {
  const auto code = static_cast<unsigned char>(c);
  return c == '"' || code < 0x20 || code == 0x7F;
}

// A suffix that makes a name unique is seen and typed: no blank either.
bool UnfitSuffix(int code) {
  return code == ' ' || FileCannotHold(static_cast<char>(code));
}

// The character one code above `c` that a name can hold (past 255 the codes start again).
char NextHoldable(char c) {
  do {
    c = static_cast<char>(static_cast<unsigned char>(c) + 1);
  } while (FileCannotHold(c));
  return c;
}

}  // namespace

bool AcceptableStationName(Program& p, std::string_view name) {
  for (char c : name) {
    if (!FileCannotHold(c)) continue;
    SayLine(p, c == '"' ? "A station name cannot hold a double quote."
                        : "A station name cannot hold a control character.");
    return false;
  }
  return true;
}

void MakeStationUnique(Program& p, std::int16_t row) {
  ShotTable& t = p.shots;
  const std::string name = t.To[row];
  if (FindStation(t, name) == 0) return;
  StationNaming& n = p.naming;
  std::string candidate = name + static_cast<char>(n.SuffixCode);
  while (FindStation(t, candidate) != 0 || UnfitSuffix(n.SuffixCode)) {
    ++n.SuffixCode;
    if (n.SuffixCode == 256) {
      SayLine(p, "WARNING 1842, EXCESSIVE SUFFIXATIONS");
      n.SuffixCode -= 256;
    }
    candidate = name + static_cast<char>(n.SuffixCode);
  }
  t.To[row] = candidate;
  SayLine(p, "renamed to " + candidate);
}

void AdvanceStationNumber(Program& p) {
  StationNaming& n = p.naming;
  SetNextStationNumber(n, n.NextStationNumber);
  char first = n.NextStationNumber[0];
  char next = NextHoldable(n.NextStationNumber[1]);
  if (next == ':') {
    n.NextStationNumber = {NextHoldable(first), '0'};
  } else {
    n.NextStationNumber = {first, next};
  }
}

void SetNextStationNumber(StationNaming& naming, std::string_view text) {
  std::string number(text.substr(0, 2));
  number.resize(2, ' ');
  naming.NextStationNumber = number;
}

}  // namespace q2
