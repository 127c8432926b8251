#include "survey/shot_dialogue.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "map/map_plot.h"
#include "model/constants.h"
#include "model/number_text.h"
#include "model/traverse.h"
#include "survey/direction_entry.h"
#include "survey/distance_entry.h"
#include "survey/station_naming.h"
#include "survey/survey_start.h"

namespace q2 {
namespace {

// What completing a shot changed, kept so that backing up from TO can reopen it.
struct CompletedShot {
  std::int16_t row;
  std::size_t dataLength;  // Data of the row before its declination token
  std::int16_t fromRow;
  std::string defaultFrom;
  std::string nextStationNumber;
  std::int16_t dataChanged;
};

// Every field of one row of the shot table.
struct RowCopy {
  std::string to, from, data, remark;
  float direction, distance, north, east, northSum, eastSum;
};

RowCopy CopyOfRow(const ShotTable& t, std::int16_t r) {
  return {t.To[r],       t.From[r],           t.Data[r],    t.Remark[r],   t.Direction[r],
          t.Distance[r], t.NorthIncrement[r], t.EastInc[r], t.NorthSum[r], t.EastSum[r]};
}

void PutRow(ShotTable& t, std::int16_t r, const RowCopy& c) {
  t.To[r] = c.to;
  t.From[r] = c.from;
  t.Data[r] = c.data;
  t.Remark[r] = c.remark;
  t.Direction[r] = c.direction;
  t.Distance[r] = c.distance;
  t.NorthIncrement[r] = c.north;
  t.EastInc[r] = c.east;
  t.NorthSum[r] = c.northSum;
  t.EastSum[r] = c.eastSum;
}

// A completed shot that backing up has reopened: the shot as it was stored and the state
// its completion had left, so that the shot comes back whole unless the user finishes it anew.
struct ReopenedShot {
  CompletedShot completion;
  RowCopy row;
  std::string defaultFrom;
  std::string nextStationNumber;
  std::int16_t dataChanged;
  float declination;
};

// The dialogue's working state while the command runs.
struct ShotDialogue {
  std::string DefaultTo;
  std::int16_t FromRow = 0;
  bool InstantMap = false;
  std::vector<CompletedShot> completed;  // shots completed in this run, the last one last
  std::vector<ReopenedShot> reopened;    // reopened and not finished anew, the lowest last
};

// The prompts of a shot, in the order of the ring, and the two ways out of it.
enum class Prompt { kTo, kFrom, kDirection, kDistance, kRemark, kComplete, kQuit };

// Full at RowBound rows (0 to 99): the most a survey file can bring back, so that every
// survey entered here is written and read again whole.
bool TableFull(Program& p) {
  if (p.shots.RowCount < kRowBound) return false;
  SayLine(p, "This survey holds its maximum of " + std::to_string(kRowBound) + " rows.");
  return true;
}

// Undoes the completion of the last shot of this run, says so and goes on at its Remark
// prompt. The shot as it was is kept until it is finished anew.
Prompt Reopen(Program& p, ShotDialogue& s) {
  const CompletedShot last = s.completed.back();
  s.completed.pop_back();
  s.reopened.push_back({last, CopyOfRow(p.shots, last.row), p.naming.DefaultFrom,
                        p.naming.NextStationNumber, p.DataChanged, p.params.Declination});
  SayLine(p, "Reopened the shot to " + p.shots.To[last.row] + " from " + p.shots.From[last.row] +
                 "; q at TO keeps it as it was.");
  p.shots.RowCount = last.row;
  p.shots.Data[last.row].resize(last.dataLength);
  s.FromRow = last.fromRow;
  p.naming.DefaultFrom = last.defaultFrom;
  p.naming.NextStationNumber = last.nextStationNumber;
  p.DataChanged = last.dataChanged;
  return Prompt::kRemark;
}

Prompt AskTo(Program& p, ShotDialogue& s) {
  const std::int16_t r = p.shots.RowCount;
  const StationNaming& n = p.naming;
  s.DefaultTo = n.AutoNumber ? n.StationPrefix + n.NextStationNumber : n.StationPrefix;
  SayLine(p, "<SHOOT_EM>");
  Say(p, "  TO:  (" + s.DefaultTo + ") ");
  const std::string answer = TypedText(p, "", kPlain);
  if (answer == "-") return s.completed.empty() ? Prompt::kTo : Reopen(p, s);
  if (answer == "Q" || answer == "q") return Prompt::kQuit;
  const std::string name = answer.empty() ? s.DefaultTo : n.StationPrefix + answer;
  if (!AcceptableStationName(p, name)) return Prompt::kTo;
  p.shots.To[r] = name;
  MakeStationUnique(p, r);
  return Prompt::kFrom;
}

Prompt AskFrom(Program& p, ShotDialogue& s) {
  const std::int16_t r = p.shots.RowCount;
  Say(p, "  FROM (" + p.naming.DefaultFrom + ") ");
  const std::string answer = TypedText(p, "", kPlain);
  if (answer == "-") return Prompt::kTo;
  p.shots.From[r] = answer.empty() ? p.naming.DefaultFrom : answer;
  s.FromRow = FindStation(p.shots, p.shots.From[r]);
  if (s.FromRow != 0) return Prompt::kDirection;
  SayLine(p, "Can't find " + p.shots.From[r]);
  return Prompt::kFrom;
}

Prompt AskRemark(Program& p) {
  std::string remark = LineEntry(p, "Remark ");
  if (remark == "-") return Prompt::kDistance;
  p.shots.Remark[p.shots.RowCount] = remark;
  return Prompt::kComplete;
}

// Whether the shot of row `r`, as far as typed, reduces to coordinates that singles hold;
// otherwise says OutOfRangeMessage, and the distance is asked again.
bool SumsFitSingles(Program& p, const ShotDialogue& s, std::int16_t r) {
  if (ReduceShot(p.shots, p.params.Declination, r, s.FromRow)) return true;
  SayLine(p, std::string(" ") + kOutOfRangeMessage);
  return false;
}

Prompt Ask(Program& p, ShotDialogue& s, Prompt prompt) {
  const std::int16_t r = p.shots.RowCount;
  switch (prompt) {
    case Prompt::kTo:
      return AskTo(p, s);
    case Prompt::kFrom:
      return AskFrom(p, s);
    case Prompt::kDirection:
      return DirectionStep(p, r) == StepEnd::kBackUp ? Prompt::kFrom : Prompt::kDistance;
    case Prompt::kDistance:
      if (DistanceStep(p, r) == StepEnd::kBackUp) return Prompt::kDirection;
      return SumsFitSingles(p, s, r) ? Prompt::kRemark : Prompt::kDistance;
    case Prompt::kRemark:
      return AskRemark(p);
    case Prompt::kComplete:
    case Prompt::kQuit:
      break;
  }
  return prompt;
}

// Puts back every reopened shot not finished anew, as it was stored, with the numbering and
// the count of changes that the last completion had left. `reduce`: a shot below them was
// finished anew, so each is reduced again from its FROM row, in row order.
void PutBackReopened(Program& p, ShotDialogue& s, bool reduce) {
  if (s.reopened.empty()) return;
  const ReopenedShot highest = s.reopened.front();
  for (; !s.reopened.empty(); s.reopened.pop_back()) {
    const ReopenedShot& shot = s.reopened.back();
    const std::int16_t r = shot.completion.row;
    PutRow(p.shots, r, shot.row);
    if (reduce) ReduceShot(p.shots, shot.declination, r, shot.completion.fromRow);
    s.completed.push_back(shot.completion);
  }
  p.shots.RowCount = static_cast<std::int16_t>(highest.completion.row + 1);
  p.naming.DefaultFrom = highest.defaultFrom;
  p.naming.NextStationNumber = highest.nextStationNumber;
  p.DataChanged = static_cast<std::int16_t>(highest.dataChanged + (reduce ? 1 : 0));
}

// The shot of row RowCount is entered: it is stored, reduced and counted.
void CompleteShot(Program& p, ShotDialogue& s) {
  ShotTable& t = p.shots;
  const std::int16_t r = t.RowCount;
  s.completed.push_back({r, t.Data[r].size(), s.FromRow, p.naming.DefaultFrom,
                         p.naming.NextStationNumber, p.DataChanged});
  t.Data[r] += " \xEB" + NumberText(p.params.Declination);
  ReduceShot(p.shots, p.params.Declination, r, s.FromRow);
  p.naming.DefaultFrom = t.To[r];
  t.RowCount = static_cast<std::int16_t>(r + 1);
  if (p.naming.AutoNumber) AdvanceStationNumber(p);
  ++p.DataChanged;
  // A reopened shot finished anew replaces the one stored; the shots above it come back.
  if (!s.reopened.empty() && s.reopened.back().completion.row == r) {
    s.reopened.pop_back();
    PutBackReopened(p, s, true);
  }
  if (s.InstantMap) InstantMap(p);
}

// One shot through the ring of prompts; false when the user quits at a TO prompt.
bool EnterShot(Program& p, ShotDialogue& s) {
  p.shots.Data[p.shots.RowCount].clear();
  Prompt prompt = Prompt::kTo;
  while (prompt != Prompt::kComplete) {
    if (prompt == Prompt::kQuit) {
      PutBackReopened(p, s, false);
      return false;
    }
    prompt = Ask(p, s, prompt);
  }
  CompleteShot(p, s);
  return true;
}

}  // namespace

void SHOOT_EM(Program& p) {
  if (TableFull(p)) return;
  SayLine(p, "TO: <Enter> nothing to accept my station name, q to quit, - to backup;");
  SayLine(p, "or your station");
  if (p.shots.RowCount == 0) {
    BeginSurvey(p);
  } else {
    StationNumberingDialogue(p);
  }
  ShotDialogue s;
  Say(p, "Do you want an instant map? N");
  s.InstantMap = AnswerKey(p) == 'Y';
  while (!TableFull(p) && EnterShot(p, s)) {
  }
}

}  // namespace q2
