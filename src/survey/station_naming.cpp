#include "survey/station_naming.h"

#include <string>

#include "core/program.h"
#include "core/screen_output.h"

namespace q2 {
namespace {

// Characters a name cannot hold in the survey file, which keeps names between double quotes
// on one line.
bool FileCannotHold(char c) {
  return c == '"' || c == '\r' || c == '\n';
}

}  // namespace

bool AcceptableStationName(Program& p, std::string_view name) {
  for (char c : name) {
    if (FileCannotHold(c)) {
      SayLine(p, "A station name cannot hold a double quote.");
      return false;
    }
  }
  return true;
}

void MakeStationUnique(Program& p, std::int16_t row) {
  ShotTable& t = p.shots;
  const std::string name = t.To[row];
  if (FindStation(t, name) == 0) return;
  StationNaming& n = p.naming;
  std::string candidate = name + static_cast<char>(n.SuffixCode);
  while (FindStation(t, candidate) != 0 || FileCannotHold(static_cast<char>(n.SuffixCode))) {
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
  char next = static_cast<char>(n.NextStationNumber[1] + 1);
  if (next == ':') {
    n.NextStationNumber = {static_cast<char>(first + 1), '0'};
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
