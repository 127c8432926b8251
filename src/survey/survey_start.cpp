#include "survey/survey_start.h"

#include <string>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/number_text.h"
#include "survey/station_naming.h"

namespace q2 {
namespace {

constexpr const char* kDataStructure =
    "DataStructure: To, From, Direction, Distance, Data, NorthIncrement, EastInc, NorthSum, "
    "EastSum, Remark";

// Row `row` as a station at the origin: no direction, distance, increments or sums.
void ZeroNumbers(ShotTable& t, int row) {
  t.Direction[row] = t.Distance[row] = 0;
  t.NorthIncrement[row] = t.EastInc[row] = t.NorthSum[row] = t.EastSum[row] = 0;
}

void WriteHeaderRow(Program& p) {
  ShotTable& t = p.shots;
  t.To[0] = std::string("Data for TOLBERN0. ver ") + kVersionText;
  t.From[0] = "A program to plat a deed.";
  t.Data[0] =
      "Originally opened " + p.console.Time().DateText() + "  " + p.console.Time().TimeText() + ".";
  t.Remark[0] = kDataStructure;
  ZeroNumbers(t, 0);
  t.RowCount = 1;
}

void WriteBeginningCorner(Program& p, const std::string& label) {
  ShotTable& t = p.shots;
  t.To[1] = p.naming.StationPrefix + p.naming.NextStationNumber;
  if (p.naming.AutoNumber) AdvanceStationNumber(p);
  t.From[1] = t.To[1];
  ZeroNumbers(t, 1);
  t.Data[1] = std::string("c0") + p.units.DirectionKey(p.params.DirectionInUnit) + " t0" +
              p.units.DistanceKey(p.params.DistanceInUnit) + " \xEB" +
              NumberText(p.params.Declination) + label;
}

// The typed answer to "Set next station to": one character X is "0X". A number that would
// put a double quote into station names is refused and the old one kept.
void TypeNextStationNumber(Program& p) {
  std::string typed = TypedText(p, "Set next station to (must be between 00 and 99) -> ", kPlain);
  const std::string number = typed.size() == 1 ? "0" + typed : typed.substr(0, 2);
  if (AcceptableStationName(p, number)) SetNextStationNumber(p.naming, number);
  SayLine(p, "Next station will be " + p.naming.NextStationNumber);
}

}  // namespace

void BeginSurvey(Program& p) {
  WriteHeaderRow(p);
  StationNumberingDialogue(p);
  std::string label = LineEntry(p, "Label this land description ");
  SayLine(p, "This is the beginning corner.");
  WriteBeginningCorner(p, label);
  p.shots.Remark[1] = LineEntry(p, "Remark ");
  p.naming.DefaultFrom = p.shots.To[1];
  p.shots.RowCount = 2;
}

void StationNumberingDialogue(Program& p) {
  StationNaming& n = p.naming;
  Say(p, std::string("Present prefix is ") + kQuoteChar + n.StationPrefix + kQuoteChar +
             ". Wanna change it? N");
  if (AnswerKey(p) == 'Y') {
    std::string prefix = TypedText(p, "Enter new prefix ", kPlain);
    if (AcceptableStationName(p, prefix)) n.StationPrefix = prefix;
  }
  Say(p, "Enable auto number? Y");
  if (AnswerKey(p) == 'N') {
    n.AutoNumber = false;
    return;
  }
  n.AutoNumber = true;
  Say(p, "Next station will be " + n.NextStationNumber + ".  Wanna reset? N");
  if (AnswerKey(p) != 'Y') return;
  Say(p, "Reset to 00 ? Y");
  if (AnswerKey(p) != 'N') {
    n.NextStationNumber = "00";
    return;
  }
  TypeNextStationNumber(p);
}

}  // namespace q2
