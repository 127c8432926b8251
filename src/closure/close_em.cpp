#include "closure/close_em.h"

#include <cmath>
#include <string>

#include "closure/area_offer.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/distribution.h"
#include "model/misclosure.h"
#include "model/number_text.h"
#include "model/whole_numbers.h"

namespace q2 {
namespace {

// The two rows that stand for the same place, and their names as the messages show them.
struct ClosurePair {
  int first = 0;
  int second = 0;
  std::string firstName;
  std::string secondName;
};

// The line printed when a component is shared out by leg lengths.
struct FallbackNote {
  bool DistributionFallback::*flag;
  const char* text;
};

constexpr FallbackNote kFallbackNotes[] = {
    {&DistributionFallback::northByLength,
     "Every leg runs due north or south: the north error goes by leg lengths."},
    {&DistributionFallback::eastByLength,
     "Every leg runs due east or west: the east error goes by leg lengths."},
};

constexpr float kWarningPercentage = 5;

void SayWhole(Program& p, double value) {
  Say(p, WholeText(RoundHalfEven(value)) + " ");
}

bool Declined(Program& p, const char* question) {
  Say(p, question);
  return AnswerKey(p) == 'N';
}

// Reads a station name after `prompt` and finds its row; "Can't find " and false if none.
bool FindNamed(Program& p, const char* prompt, int& row, std::string& name) {
  name = TypedText(p, prompt, kPlain);
  row = FindStation(p.shots, name);
  if (row != 0) return true;
  SayLine(p, "Can't find " + name);
  return false;
}

// The pair of stations to close on: the beginning corner and the last data row, or two
// named rows. False when the user turns the offer down or a name is not found.
bool ChoosePair(Program& p, ClosurePair& pair) {
  if (Declined(p, "Do the first and last stations refer to the same physical location? Y")) {
    return FindNamed(p, "First closure station ", pair.first, pair.firstName) &&
           FindNamed(p, "Second name for the same place ", pair.second, pair.secondName);
  }
  pair.first = 1;
  pair.second = LastDataRow(p.shots);
  pair.firstName = p.shots.To[pair.first];
  pair.secondName = p.shots.To[pair.second];
  SayLine(p, "First closure station is " + pair.firstName);
  SayLine(p, "Last closure station is " + pair.secondName);
  return !Declined(p, "You like it? Y");
}

void SayMisclosure(Program& p, const ClosurePair& pair, const Misclosure& m) {
  EndLine(p);
  Say(p, "The closeure error betwixt ");
  Say(p, pair.firstName);
  Say(p, " and ");
  Say(p, pair.secondName);
  Say(p, " is ");
  SayWhole(p, m.error);
  Say(p, " in the direction ");
  SayWhole(p, m.direction);
  Say(p, " from " + pair.firstName);
  Say(p, " to " + pair.secondName);
  EndLine(p);
}

void SayRatio(Program& p, float percentage, double run) {
  Say(p, "That's ");
  Say(p, TemplateText("###.#", percentage));
  Say(p, "% of a run of ");
  SayWhole(p, run);
  EndLine(p);
}

// Asks for the distribution, and for a second word above the warning percentage.
bool DistributionWanted(Program& p, float percentage) {
  if (Declined(p,
               "Should I close this loop assuming that all of the error is in the "
               "direction? Y"))
    return false;
  if (percentage <= kWarningPercentage) return true;  // a percentage of NaN is warned of
  Say(p, "You don't really expect me to close a loop with ");
  SayWhole(p, percentage);
  Say(p, "% error? N");
  return AnswerKey(p) == 'Y';
}

// The default pair closes by corrections over every data row; a named pair over the legs of
// its loop, the other rows carried with their FROM stations. False when the named stations
// are not on one chain of shots, which leaves the table as it was.
bool Distribute(Program& p, const ClosurePair& pair, const Misclosure& m) {
  DistributionFallback fallback;
  if (pair.first == 1 && pair.second == LastDataRow(p.shots)) {
    fallback = DistributeMisclosure(p.shots, m);
  } else if (auto loop = DistributeOverLoop(p.shots, pair.first, pair.second)) {
    fallback = *loop;
  } else {
    SayLine(p, "No chain of shots leads from " + pair.firstName + " to " + pair.secondName +
                   ": nothing is closed.");
    return false;
  }
  ++p.DataChanged;  // the adjusted coordinates are unsaved data until W writes them
  for (const auto& note : kFallbackNotes) {
    if (fallback.*note.flag) SayLine(p, note.text);
  }
  return true;
}

}  // namespace

void CLOSE_EM(Program& p) {
  SayLine(p, "<CLOSE_EM> Close a loop to check for blunder.");
  if (LastDataRow(p.shots) < 2) {
    SayLine(p, "There is no loop to close: no shot goes beyond the beginning corner.");
    return;
  }
  ClosurePair pair;
  if (!ChoosePair(p, pair)) return;
  Misclosure m = MeasureMisclosure(p.shots, pair.first, pair.second, kDegToRad);
  if (!std::isfinite(m.error)) {  // stations too far apart for their distance in a single
    SayLine(p, kOutOfRangeMessage);
    return;
  }
  SayMisclosure(p, pair, m);
  if (Declined(p, "Are all the stations on the loop? Y")) return;
  double run = RunLength(p.shots);
  if (run == 0) {
    SayLine(p, "The run has no length: there is no percentage to give and nothing to close.");
    return;
  }
  float percentage = static_cast<float>(m.error / run * 100);
  SayRatio(p, percentage, run);
  if (!DistributionWanted(p, percentage)) return;
  if (Distribute(p, pair, m)) OfferArea(p);
}

}  // namespace q2
