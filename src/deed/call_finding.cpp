#include "deed/call_finding.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "deed/course_table.h"
#include "deed/deed_phrases.h"
#include "deed/number_reading.h"

namespace q2::deed {
namespace {

constexpr DirectionSettings kQuadrants{};

bool IsNorthOrSouthWord(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"n", "s", "north", "south"});
}

bool IsEastOrWestWord(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"e", "w", "east", "west"});
}

// The azimuth a vague direction word points to ("northwesterly": 315).
std::optional<double> VagueAzimuth(const Tokens& t, std::size_t i) {
  std::optional<std::string_view> vague = VagueDirection(t, i);
  if (!vague) return std::nullopt;
  std::string_view word = *vague;
  bool north = word.rfind("north", 0) == 0;
  bool south = word.rfind("south", 0) == 0;
  bool east = word.find("east") != std::string_view::npos;
  bool west = word.find("west") != std::string_view::npos;
  double ns = north ? 0 : 180;
  if (!north && !south) return east ? 90.0 : 270.0;
  if (east) return north ? 45.0 : 135.0;
  if (west) return north ? 315.0 : 225.0;
  return ns;
}

// Words that show an angle being written out.
bool IsAngleWord(const Tokens& t, std::size_t i) {
  if (t.IsAnyWord(i, {"degree", "degrees", "deg", "deges", "degr", "degrs", "minute", "minutes",
                      "min", "second", "seconds", "sec"}))
    return true;
  return t.IsAnyMark(i, {"°", "º", "∘", "¦", "'", "′", "’", "\"", "″", "”"});
}

// The words and marks between a direction and its distance; the dash of "41°08'50\"—850.84
// ft.", as azimuths are written in columns.
bool IsFiller(const Tokens& t, std::size_t i) {
  return t.IsAnyMark(i, {",", "—"}) || t.IsAnyWord(i, {"a", "distance", "of", "for"});
}

// Past the words between a direction and its distance: ",", "a distance of", "for", and the old
// certificates' "for the length of" ("a line drawne South for the Length of Six hundred and
// fifty perches").
std::size_t SkipFillers(const Tokens& t, std::size_t i, std::size_t to) {
  for (int k = 0; k < 5 && i < to; ++k) {
    if (t.IsWord(i, "the") && t.IsWord(i + 1, "length") && t.IsWord(i + 2, "of") && i + 2 < to)
      i += 3;
    else if (t.IsWord(i, "and") && t.IsWord(i + 1, "distant") && i + 1 < to)
      i += 2;  // "144° 38' 0\" true and distant 94.0 feet"
    else if (IsFiller(t, i))
      ++i;
    else
      break;
  }
  return i;
}

// The words that say what a length is "of": the end of an offset ("100 feet North of",
// "the East 20 feet thereof").
bool IsOfWord(const Tokens& t, std::size_t i) {
  return t.IsAnyWord(i, {"of", "thereof"});
}

class Finder {
 public:
  Finder(const Tokens& t, std::size_t from, std::size_t to, const DescriptionHeader& h,
         const std::vector<bool>& skip)
      : t_(t), from_(from), to_(to), h_(h), skip_(skip) {}

  std::optional<Refusal> Run(std::vector<Found>& found) {
    found_ = &found;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t thence = kNone;  // a "thence" still waiting for its call
    std::size_t i = from_;
    while (i < to_) {
      if (Skipped(i)) {
        ++i;
        continue;
      }
      bool lead = IsThence(t_, i);
      // "thence along the South boundary of said TRACT 3; South 87 degrees ...": a "thence"
      // with words but no number goes on over a ";" to its call.
      if (t_.IsMark(i, ";") && thence != kNone && !HoldsData(thence, i)) {
        ++i;
        continue;
      }
      if (lead || t_.IsMark(i, ";") || (IsStartWord(t_, i) && IsClauseStart(t_, i))) {
        if (thence != kNone)
          if (auto refused = EmptyClause(thence, i, found)) return refused;
        thence = lead ? i : kNone;
        i = lead ? AfterThence(t_, i) : i + 1;
        continue;
      }
      std::optional<Refusal> refused;
      if (auto rows = ReadCourseTable(t_, i, to_, h_, refused)) {
        found.insert(found.end(), rows->begin(), rows->end());
        thence = kNone;
        i = read_ = rows->back().end;
        continue;
      }
      if (refused) return refused;
      if (auto named = NamedCurveEnd(t_, i, h_.lengths, h_.directions)) {
        i = *named;  // the data of the curve the next call walks
        continue;
      }
      std::optional<Found> call = DittoRow(i, refused);
      if (!call && !refused) call = CallAt(i, refused);
      if (refused) return refused;
      if (!call && IsDittoMark(i) && StandsForWords(i, thence != kNone && !HoldsData(thence, i)))
        return t_.RefuseAt(i,
                           "the words a ditto mark repeats written out (it is read only in a "
                           "row of a direction and a number under a row that gives its words)");
      if (!call) {
        ++i;
        continue;
      }
      if (call->kind != FoundKind::kOffset && call->kind != FoundKind::kNamedLine) thence = kNone;
      if (auto again = StartsAgain(*call, found)) return again;
      Equivalent(*call);
      found.push_back(*call);
      i = call->end;
      read_ = i;
    }
    if (thence != kNone)
      if (auto refused = EmptyClause(thence, to_, found)) return refused;
    return UnitsLeft(found);
  }

 private:
  bool Skipped(std::size_t i) const { return i < skip_.size() && skip_[i]; }

  // A "thence" at `lead` whose clause [lead, end) has no call: the unmeasured side to the
  // beginning, vague words kept for the warnings, or a refusal.
  std::optional<Refusal> EmptyClause(std::size_t lead, std::size_t end, std::vector<Found>& found) {
    std::size_t first = AfterThence(t_, lead);
    bool vague = false;
    bool offset =
        !found.empty() && found.back().kind == FoundKind::kOffset && found.back().first >= first;
    std::optional<std::size_t> number;  // the first number no call took
    for (std::size_t k = first; k < end; ++k)
      if (!Skipped(k) && t_.IsNumber(k) && !IsNoDistance(t_, k) && !number) number = k;
    for (std::size_t k = first; k < end; ++k)
      if (!Skipped(k) && IsVagueDirection(t_, k)) vague = true;
    for (std::size_t k = first; k < end; ++k) {
      if (Skipped(k)) continue;
      if (std::optional<std::size_t> mentionEnd = BeginningMention(t_, k)) {
        if (number && *number > k) number.reset();  // "... to have and to hold 198 acres"
        if (number && !vague && HasDirectionWord(first, end))
          return t_.RefuseAt(*number,
                             "a bearing and a distance that can be read (a direction and a "
                             "number stand before the beginning, but no call)");
        Found closing;
        closing.kind = FoundKind::kClosing;
        closing.first = first;
        closing.end = *mentionEnd;
        while (closing.end > first && t_.IsAnyMark(closing.end - 1, {".", ",", ";"})) --closing.end;
        if (offset) found.pop_back();
        if (number) closing.unused = *number;
        ClosingDirection(first, k, closing);
        found.push_back(closing);
        return std::nullopt;
      }
    }
    if (offset)
      return t_.RefuseAt(found.back().first,
                         "a call; an offset from a line (a distance of a direction \"of\" "
                         "something) only a plat can place");
    // "then ?? 70 po": the transcriber marks the direction lost.
    for (std::size_t k = first; k < end && !vague && !HasDirectionWord(first, end); ++k)
      if (!Skipped(k) && IsIllegibleMark(t_, k) && HasLengthOrVague(k, end))
        return t_.RefuseAt(k,
                           "the direction of this side, written so that it can be read (the "
                           "transcriber marks it lost)");
    if ((vague || !HasDirectionWord(first, end)) && HasLengthOrVague(first, end)) {
      Found note;
      note.kind = FoundKind::kVague;
      note.first = lead;
      note.end = end;
      found.push_back(note);
      return std::nullopt;
    }
    for (std::size_t k = first; k < end; ++k)
      if (!Skipped(k) && StrayGlyph(k))
        return t_.RefuseAt(k,
                           "a distance written so that it can be read (the mark run into the "
                           "number may stand for digits the print lost)");
    if (auto unread = UnreadNumber(first, end))
      return t_.RefuseAt(*unread,
                         "a call (a direction and a distance, or a curve) after thence; this "
                         "number is no distance that can be read");
    return t_.RefuseAt(first, "a call (a direction and a distance, or a curve) after thence");
  }

  // The direction a closing side's words give before its mention of the beginning ("thence
  // north (N) to the place of beginning", "thence southerly to the beginning"), which the side
  // computed is checked against: the first direction word of tokens [first, end) in
  // f.directionFirst, its azimuth in f.vague.
  void ClosingDirection(std::size_t first, std::size_t end, Found& f) const {
    for (std::size_t k = first; k < end; ++k) {
      if (Skipped(k)) continue;
      std::optional<double> azimuth = VagueAzimuth(t_, k);
      std::size_t after = k + 1;
      std::optional<Refusal> ignored;
      if (!azimuth && (IsNorthOrSouthWord(t_, k) || IsEastOrWestWord(t_, k)) && !NamesALine(k + 1))
        if (auto bearing = ReadBearing(t_, k, kQuadrants, ignored)) {
          azimuth = bearing->azimuth;
          after = bearing->end;
        }
      if (!azimuth) continue;
      f.vague = azimuth;
      f.directionFirst = k;
      f.directionEnd = after;
      return;
    }
  }

  // "thence from the same beginning poplar and beech N 70 degrees W ...": a line that starts
  // again from the beginning, when the line before did not end there, makes a fan of lines
  // and no loop that can be closed: refused at "from".
  std::optional<Refusal> StartsAgain(const Found& call, const std::vector<Found>& before) const {
    if (before.empty() || (call.kind != FoundKind::kLine && call.kind != FoundKind::kCurve))
      return std::nullopt;
    const Found& last = before.back();  // a side after a "thence", not a tie of the beginning
    bool side = false;
    for (std::size_t k = last.first; k-- > from_;) {
      if (IsStartWord(t_, k) && IsClauseStart(t_, k)) break;  // a tie of a tract's beginning
      if ((side = IsThence(t_, k))) break;
    }
    if (!side || (last.kind != FoundKind::kLine && last.kind != FoundKind::kCurve))
      return std::nullopt;
    std::size_t start = std::max(ClauseStart(call.first), before.back().end);
    for (std::size_t k = before.back().end; k < start; ++k)
      if (BeginningMention(t_, k)) return std::nullopt;  // the line before ended there
    for (std::size_t k = start; k < call.first; ++k) {
      if (!FromWord(t_, k)) continue;
      for (std::size_t m = k + 1; m < k + 5 && m < call.first; ++m)
        if (t_.IsAnyWord(m, {"beginning", "begining", "beginnig"}))
          return t_.RefuseAt(k,
                             "a line from the end of the line before (this one starts again "
                             "from the beginning: the lines make no loop to close)");
    }
    return std::nullopt;
  }

  // A glyph no deed writes before a number, run into it: "East ~15 feet" (the OCR's mark for
  // what it could not read, perhaps a lost digit of 215).
  bool StrayGlyph(std::size_t i) const {
    return t_.IsAnyMark(i, {"~", "^", "|", "\\", "�"}) && t_.IsNumber(i + 1) &&
           !t_[i + 1].spaceBefore;
  }

  // The first number of tokens [first, end) that could be a distance but is none that can be
  // read, a mark written into it: "4() chains", "994% varas" (the OCR's lost fraction); not
  // "Lot 7" or "50 acres", and not the angle after a direction word ("north 2%", refused at
  // the word).
  std::optional<std::size_t> UnreadNumber(std::size_t first, std::size_t end) const {
    for (std::size_t k = first; k < end; ++k) {
      if (Skipped(k) || !t_.IsNumber(k) || k + 1 >= t_.size()) continue;
      if (t_[k + 1].kind != TokenKind::kMark || t_[k + 1].spaceBefore ||
          t_.IsAnyMark(k + 1, {",", ";", ".", ":"}) || IsAngleWord(t_, k + 1))
        continue;
      if (k > first && (IsNorthOrSouthWord(t_, k - 1) || IsEastOrWestWord(t_, k - 1))) continue;
      if (IsNoDistance(t_, k) && !t_.IsMark(k + 1, "%")) continue;
      std::optional<Refusal> ignored;
      if (!ReadLength(t_, k, h_.lengths, false, ignored)) return k;
    }
    return std::nullopt;
  }

  // "75.56 meters (247.90 feet)": the same distance in other units in parentheses after a
  // line's distance is part of the line's text; `equivalentAgrees` says whether it agrees
  // (to 0.2 %, or 0.02 ft).
  void Equivalent(Found& f) const {
    if (f.kind != FoundKind::kLine || !f.length || f.length->end != f.end || !t_.IsMark(f.end, "("))
      return;
    std::optional<Refusal> ignored;
    auto other = ReadLength(t_, f.end + 1, h_.lengths, false, ignored);
    if (!other || other->bare || !t_.IsMark(other->end, ")")) return;
    f.equivalentFirst = f.end;
    f.end = other->end + 1;
    f.equivalentAgrees =
        std::fabs(other->feet - f.length->feet) <= std::max(0.02, 0.002 * f.length->feet);
  }

  // A number or a mention of the beginning in tokens [first, end).
  bool HoldsData(std::size_t first, std::size_t end) const {
    for (std::size_t k = first; k < end; ++k)
      if (!Skipped(k) && ((AnyNumber(k) && !Counts(k)) || BeginningMention(t_, k))) return true;
    return false;
  }

  // The number at k counts or numbers something, also when its digits follow it in
  // parentheses ("the following four (4) courses").
  bool Counts(std::size_t k) const {
    if (IsNoDistance(t_, k)) return true;
    return t_.IsMark(k + 1, "(") && t_.IsNumber(k + 2) && IsNoDistance(t_, k + 2);
  }

  bool HasDirectionWord(std::size_t first, std::size_t end) const {
    for (std::size_t k = first; k < end; ++k)
      if (!Skipped(k) && (IsNorthOrSouthWord(t_, k) || IsEastOrWestWord(t_, k))) return true;
    return false;
  }

  bool HasLengthOrVague(std::size_t first, std::size_t end) const {
    for (std::size_t k = first; k < end; ++k) {
      if (Skipped(k)) continue;
      if (IsVagueDirection(t_, k)) return true;
      std::optional<Refusal> ignored;
      if (ReadLength(t_, k, h_.lengths, false, ignored)) return true;
    }
    return false;
  }

  // The start of the clause that token i is in: after the last "thence" or ";" before it.
  std::size_t ClauseStart(std::size_t i) const {
    std::size_t k = i;
    while (k > from_ && !IsThence(t_, k - 1) && !t_.IsMark(k - 1, ";") &&
           !(t_.IsAttachedMark(k - 1, ".") && IsThence(t_, k - 2)))
      --k;
    return k;
  }

  // No number or direction word stands in the clause before token i.
  bool LeadsClause(std::size_t i) const {
    for (std::size_t k = ClauseStart(i); k < i; ++k)
      if (!Skipped(k) && (t_.IsNumber(k) || IsNorthOrSouthWord(t_, k) || IsEastOrWestWord(t_, k)))
        return false;
    return true;
  }

  std::optional<Found> CallAt(std::size_t i, std::optional<Refusal>& refused) {
    if (t_.IsWord(i, "curve")) {
      auto curve = ReadCurve(t_, i, h_.lengths, h_.directions, refused);
      if (!curve) return std::nullopt;
      if (curve->begin < read_) {
        refused = t_.RefuseAt(curve->begin, "a curve whose arc is not the distance of a line too");
        return std::nullopt;
      }
      Found f;
      f.kind = FoundKind::kCurve;
      f.first = curve->begin;
      f.end = curve->end;
      f.curve = std::make_shared<const CurveRead>(*curve);
      return f;
    }
    if (auto f = SameDirection(i)) return FromTheLineBefore(*f);
    if (auto f = Turned(i, refused)) return FromTheLineBefore(*f);
    if (refused) return std::nullopt;
    if (auto f = LengthFirst(i)) return f;
    auto bearing = ReadBearing(t_, i, h_.directions, refused);
    if (!bearing) return std::nullopt;
    if (bearing->tentative && MeridianLetters(i)) return std::nullopt;
    std::size_t at = SkipFillers(t_, Catchword(bearing->end), to_);
    auto length = ReadLength(t_, at, h_.lengths, !bearing->tentative, refused);
    if (!length) {
      std::optional<Refusal> notHere = refused;
      refused.reset();
      if (auto split = SplitBearing(*bearing)) return split;
      if (auto same = SameNumber(*bearing)) return same;
      if (auto along = AlongTheLine(*bearing)) return along;
      if (auto left = UnitLeft(*bearing, at)) return left;
      refused = notHere;
      return std::nullopt;
    }
    if (refused) return std::nullopt;
    // A direction word alone takes a unit written with its distance; a plain number taken as
    // an azimuth with a bare distance only as the first thing on its line (a field book).
    if (bearing->tentative && length->bare && !(t_[i].lineBefore || i == from_))
      return std::nullopt;
    if (bearing->tentative && length->bare && !h_.directions.azimuths) return std::nullopt;
    // A direction word after a number or an angle's word ends a bearing that could not be
    // read ("Nroth 45 E"), not a call of its own.
    if (bearing->tentative && t_[i].kind == TokenKind::kWord && i > from_ &&
        (IsAngleWord(t_, i - 1) || (t_.IsNumber(i - 1) && !IsNoDistance(t_, i - 1))))
      return std::nullopt;
    if (bearing->tentative && AfterInitials(i)) return std::nullopt;
    if (bearing->tentative && IsEastOrWestWord(t_, i))
      if (auto broken = BrokenBearing(i)) {
        refused = broken;
        return std::nullopt;
      }
    if (PlaceOfAMark(*bearing, *length)) return std::nullopt;
    Found f = Line(*bearing, *length);
    if (bearing->tentative && t_[i].kind == TokenKind::kWord && Offset(length->end))
      f.kind = FoundKind::kOffset;
    if (NamedLine(*bearing, *length)) f.kind = FoundKind::kNamedLine;
    return f;
  }

  // "thence south with said telegraph poles, forty degrees west, nineteen and a half poles": a
  // bearing whose north or south leads the clause and whose angle and east or west follow the
  // words of what the line runs with, after a comma; the words between stay in the remark.
  std::optional<Found> SplitBearing(const BearingRead& bearing) const {
    std::size_t i = bearing.begin;
    if (!bearing.tentative || !IsNorthOrSouthWord(t_, i) || !LeadsLine(bearing) ||
        !t_.IsAnyWord(bearing.end, {"with", "along", "by"}))
      return std::nullopt;
    std::size_t comma = bearing.end + 1;
    while (comma < to_ && comma < bearing.end + 8 && t_[comma].kind == TokenKind::kWord &&
           !IsThence(t_, comma))
      ++comma;
    if (!t_.IsMark(comma, ",")) return std::nullopt;
    std::optional<Refusal> ignored;
    std::optional<AngleRead> angle = ReadAngle(t_, comma + 1, ignored);
    if (!angle || !angle->marked || angle->degrees > 90 || !IsEastOrWestWord(t_, angle->end))
      return std::nullopt;
    std::size_t at = SkipFillers(t_, angle->end + 1, to_);
    auto length = ReadLength(t_, at, h_.lengths, false, ignored);
    if (!length || length->bare) return std::nullopt;
    BearingRead split = bearing;
    bool north = t_.IsAnyWord(i, {"n", "north"});
    bool east = t_.IsAnyWord(angle->end, {"e", "east"});
    split.azimuth = north ? (east ? angle->degrees : std::fmod(360 - angle->degrees, 360.0))
                          : (east ? 180 - angle->degrees : 180 + angle->degrees);
    split.notation = {true, angle->dms, angle->decimals};
    split.tentative = false;
    Found f = Line(split, *length);
    f.middleFirst = bearing.end;
    f.middleEnd = comma + 1;
    return f;
  }

  // "thence north same number of poles": as many of the unit named as the line before has of
  // its own, where the line before is a line with a distance.
  std::optional<Found> SameNumber(const BearingRead& bearing) const {
    if (bearing.tentative && !LeadsLine(bearing)) return std::nullopt;
    std::size_t at = bearing.end;
    if (t_.IsWord(at, "the")) ++at;
    if (!t_.IsWord(at, "same") || !t_.IsWord(at + 1, "number") || !t_.IsWord(at + 2, "of") ||
        at + 3 >= to_ || t_[at + 3].kind != TokenKind::kWord || found_->empty())
      return std::nullopt;
    const tract::LengthUnit* unit = LengthUnitWritten(t_[at + 3].text, h_.lengths);
    if (!unit) return std::nullopt;
    const Found& before = found_->back();
    if (before.kind != FoundKind::kLine || !before.length || !before.length->unit ||
        before.length->unitFeet <= 0)
      return std::nullopt;
    LengthRead length = *before.length;
    length.feet = before.length->feet / before.length->unitFeet * unit->feet;
    length.unit = unit;
    length.unitFeet = unit->feet;
    length.compound = false;
    length.begin = bearing.end;
    length.end = at + 4;
    return Line(bearing, length);
  }

  // "then north 179 to a pine": a distance whose unit the clerk left to the reader, a number
  // right after the direction and before "to", ",", ";" or the end of the clause. Found with
  // no unit; UnitsLeft gives it the deed's.
  std::optional<Found> UnitLeft(const BearingRead& bearing, std::size_t at) const {
    if (h_.lengths.bare || (bearing.tentative && !LeadsLine(bearing)) || !AnyNumber(at) ||
        IsNoDistance(t_, at))
      return std::nullopt;
    std::optional<NumberRead> number = ReadNumber(t_, at);
    if (!number || number->value <= 0) return std::nullopt;
    std::size_t end = number->end;
    if (end < to_ && !t_.IsAnyWord(end, {"to", "thence", "then"}) && !t_.IsAnyMark(end, {",", ";"}))
      return std::nullopt;
    // No number or direction after it in its clause: "South 25, 14 poles" is no such side.
    for (std::size_t k = end; k < to_ && k < end + 40 && !IsThence(t_, k) && !t_.IsMark(k, ";") &&
                              !BeginningMention(t_, k);
         ++k)
      if (!Skipped(k) && (AnyNumber(k) || IsNorthOrSouthWord(t_, k) || IsEastOrWestWord(t_, k)))
        return std::nullopt;
    LengthRead length;
    length.feet = number->value;
    length.decimals = number->decimals;
    length.begin = at;
    length.end = end;
    return Line(bearing, length);
  }

  // The lines found with their unit left to the reader take the deed's, where every other
  // line's distance is written in that one unit (inches, the size of a mark, left aside),
  // said in a warning; else the first is refused at its number.
  std::optional<Refusal> UnitsLeft(std::vector<Found>& found) const {
    auto left = [](const Found& f) {
      return f.kind == FoundKind::kLine && f.length && !f.length->unit;
    };
    const LengthRead* deeds = nullptr;
    bool one = true;
    for (const Found& f : found) {
      if (f.kind != FoundKind::kLine || !f.length || left(f) || InchesAlone(t_, *f.length))
        continue;
      if (!deeds)
        deeds = &*f.length;
      else if (deeds->unitFeet != f.length->unitFeet || deeds->unit != f.length->unit)
        one = false;
    }
    for (Found& f : found) {
      if (!left(f)) continue;
      if (!deeds || !one)
        return t_.RefuseAt(f.length->begin,
                           "a unit of length after the number (the other calls do not all give "
                           "their distances in one unit, which it could be taken to be)");
      f.length->unit = deeds->unit;
      f.length->unitFeet = deeds->unitFeet;
      f.length->feet *= deeds->unitFeet;
      f.length->assumed = "the unit left out, read as the unit of every other call of the deed";
    }
    return std::nullopt;
  }

  // "said monument being ... located 72° 50′ 45′′ true and distant 6091.77 ft. from Punch Bowl
  // Triangulation Station": where a mark is, no side; its numbers are left to the warnings.
  bool PlaceOfAMark(const BearingRead& bearing, const LengthRead& length) const {
    if (bearing.begin == from_ ||
        !t_.IsAnyWord(bearing.begin - 1, {"located", "situated", "situate", "lying"}))
      return false;
    std::size_t after = t_.IsAttachedMark(length.end, ".") ? length.end + 1 : length.end;
    return FromWord(t_, after).has_value();
  }

  // "the south 64 degrees 55 minutes east 1390 feet line of Liber 18", "said N 10 E 100 foot
  // line": a bearing and a distance that name a line, not a call.
  bool NamedLine(const BearingRead& bearing, const LengthRead& length) const {
    return bearing.begin > from_ && t_.IsAnyWord(bearing.begin - 1, {"the", "said"}) &&
           t_.IsAnyWord(length.end, {"line", "lines"});
  }

  // The word that begins a new line repeating the last word of the line before, as old
  // pages repeat the last word of a page at the top of the next ("thirty minutes West / West
  // eighty three Chains"): read once. Returns the token after it, or i.
  std::size_t Catchword(std::size_t i) const {
    if (i <= from_ || i >= to_ || !t_[i].lineBefore || t_[i].kind != TokenKind::kWord) return i;
    std::string lower(t_[i].text);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return t_.IsWord(i - 1, lower) ? i + 1 : i;
  }

  // A direction word after a person's initials is a name ("the fence of H.T. West 34 feet").
  bool AfterInitials(std::size_t i) const {
    if (i < from_ + 2 || !t_.IsAttachedMark(i - 1, ".") || t_[i - 2].kind != TokenKind::kWord ||
        t_[i - 2].text.size() != 1 || IsNorthOrSouthWord(t_, i - 2) || IsEastOrWestWord(t_, i - 2))
      return false;
    char initial = t_[i - 2].text[0];
    return initial >= 'A' && initial <= 'Z';
  }

  // A ditto mark at i: a '"' standing alone, blanks or a line end on both sides.
  bool IsDittoMark(std::size_t i) const {
    return t_.IsMark(i, "\"") && t_[i].spaceBefore && (i + 1 >= t_.size() || t_[i + 1].spaceBefore);
  }

  // Whether the ditto mark at i stands where a call's words would: after a number or another
  // mark ("East 20 \" \""), or after a "thence" that waits for its call with nothing read
  // since (after_thence). A mark elsewhere (the spaced quotes of 'a stone marked " X "') is no
  // ditto mark and is passed over.
  bool StandsForWords(std::size_t i, bool after_thence) const {
    return after_thence || (i > from_ && (t_.IsNumber(i - 1) || IsDittoMark(i - 1)));
  }

  // The first token of the line token i stands on.
  std::size_t LineStart(std::size_t i) const {
    while (i > from_ && !t_[i].lineBefore) --i;
    return i;
  }

  // The end of the line token i stands on (the first token of the next line).
  std::size_t LineEnd(std::size_t i) const {
    for (++i; i < to_ && !t_[i].lineBefore;) ++i;
    return i;
  }

  // "East 20 \" \" \" \" 3" under "Thence South 20 chains to corner: No. 2": a row of a table
  // of courses that gives its direction and its number and repeats by ditto marks, one a word,
  // the words after the number of the row above ("chains to corner No."), ending with the
  // number of the next corner in place of the number above. The first mark repeats the unit.
  // A row whose marks cannot be matched with words above, or whose corner does not follow
  // the corner above, is refused there; nullopt where no such row begins at i.
  std::optional<Found> DittoRow(std::size_t i, std::optional<Refusal>& refused) const {
    if (i == from_ || !t_[i].lineBefore || t_[i].kind != TokenKind::kWord) return std::nullopt;
    std::optional<Refusal> ignored;
    auto bearing = ReadBearing(t_, i, kQuadrants, ignored);
    std::optional<NumberRead> number;
    if (bearing) number = ReadNumber(t_, bearing->end);
    if (!bearing || !number || !IsDittoMark(number->end)) return std::nullopt;
    std::size_t end = LineEnd(i);
    std::size_t marks = 0, k = number->end;
    for (; k < end && IsDittoMark(k); ++k) ++marks;
    std::optional<std::size_t> corner;
    if (k < end && t_.IsNumber(k)) corner = k++;
    if (k != end) return std::nullopt;  // more than a row of ditto marks: refused at a mark
    // The row above that gives the words, past the rows of marks between; the corner above.
    std::size_t above = LineStart(i - 1);
    std::optional<double> cornerAbove;
    if (t_.IsNumber(i - 1)) cornerAbove = t_[i - 1].value;
    std::vector<std::size_t> words;
    for (;;) {
      // The number of the row's distance: the one before a unit or a ditto mark ("N 10 E 20
      // chains", not the angle's 10).
      std::optional<std::size_t> n;
      for (std::size_t m = above; m < i && !n && (m == above || !t_[m].lineBefore); ++m)
        if (t_.IsNumber(m) &&
            (IsDittoMark(m + 1) ||
             (t_[m + 1].kind == TokenKind::kWord && LengthUnitWritten(t_[m + 1].text, h_.lengths))))
          n = m;
      if (!n) return std::nullopt;  // refused at its first mark
      if (!IsDittoMark(*n + 1)) {
        for (std::size_t w = *n + 1; w < i && !t_[w].lineBefore; ++w)
          if (t_[w].kind == TokenKind::kWord) words.push_back(w);
        break;
      }
      if (above == from_) return std::nullopt;
      above = LineStart(above - 1);
    }
    const tract::LengthUnit* unit = LengthUnitWritten(t_[words[0]].text, h_.lengths);
    if (marks > words.size()) {
      refused = t_.RefuseAt(number->end + words.size(),
                            "no more ditto marks than words on the row above for them to repeat");
      return std::nullopt;
    }
    if (corner && (!cornerAbove || t_[*corner].value != *cornerAbove + 1)) {
      refused =
          t_.RefuseAt(*corner, cornerAbove ? "the number of the corner after " +
                                                 std::string(t_[i - 1].text) + ", the row above's"
                                           : std::string("a corner number on the row above too"));
      return std::nullopt;
    }
    LengthRead length;
    length.feet = number->value * unit->feet;
    length.decimals = number->decimals;
    length.unit = unit;
    length.unitFeet = unit->feet;
    length.begin = bearing->end;
    length.end = number->end;
    Found f = Line(*bearing, length);
    f.end = end;
    return f;
  }

  // The meridian a township and range are counted from, in capitals each with its period:
  // "W. M.", "B. M.", "S. L. M.", "S. B. M.", "N. M. P. M.", no bearing; its first letter at i.
  bool MeridianLetters(std::size_t i) const {
    auto capital = [this](std::size_t k) {
      return k + 1 < t_.size() && t_[k].kind == TokenKind::kWord && t_[k].text.size() == 1 &&
             t_[k].text[0] >= 'A' && t_[k].text[0] <= 'Z' && t_.IsAttachedMark(k + 1, ".");
    };
    if (!capital(i)) return false;
    for (std::size_t k = i + 2; k < i + 10 && capital(k); k += 2)
      if (t_[k].text[0] == 'M' && !capital(k + 2)) return true;
    return false;
  }

  Found Line(const BearingRead& bearing, const LengthRead& length) const {
    Found f;
    f.first = bearing.begin;
    f.end = length.end;
    f.bearing = bearing;
    f.length = length;
    f.directionFirst = bearing.begin;
    f.directionEnd = bearing.end;
    return f;
  }

  // After a distance: "of", "thereof", or a direction followed by "of" or "from".
  bool Offset(std::size_t i) const {
    if (IsOfWord(t_, i)) return true;
    std::optional<Refusal> ignored;
    auto bearing = ReadBearing(t_, i, kQuadrants, ignored);
    if (!bearing) return false;
    std::size_t after = AfterRestatedDirection(t_, bearing->end);
    return IsOfWord(t_, after) || FromWord(t_, after);
  }

  // "E 100 feet" after a north or south word of its clause that no bearing took ("N
  // [illegible] E 100 feet", "N ?? E"): the angle between them could not be read.
  std::optional<Refusal> BrokenBearing(std::size_t i) const {
    std::size_t start = std::max(ClauseStart(i), read_);
    for (std::size_t k = i; k-- > start && i - k <= 8;) {
      if (t_.IsAnyMark(k, {";", ","})) break;
      if (IsNorthOrSouthWord(t_, k) && !Skipped(k))
        return t_.RefuseAt(k + 1, "the angle of the bearing between " + std::string(t_[k].text) +
                                      " and " + std::string(t_[i].text) +
                                      " (a bearing that cannot be read is no call)");
    }
    return std::nullopt;
  }

  // "THENCE 10.00 feet South": a distance with its unit, then a direction; "100 feet North of
  // the SW corner" is an offset.
  std::optional<Found> LengthFirst(std::size_t i) const {
    if (!AnyNumber(i) || (i > from_ && t_.IsAnyWord(i - 1, {"at", "the"}))) return std::nullopt;
    // After a number or a mark the number is part of an angle ("88°03'18\"W"), not a distance.
    if (i > from_ && t_[i - 1].kind != TokenKind::kWord && !t_.IsAnyMark(i - 1, {";", ",", ":"}))
      return std::nullopt;
    std::optional<Refusal> ignored;
    auto length = ReadLength(t_, i, h_.lengths, false, ignored);
    if (!length || length->bare) return std::nullopt;
    std::size_t at = t_.IsMark(length->end, ",") ? length->end + 1 : length->end;
    // "287.30 ft. north and 403.37 ft. west": the period of the unit's abbreviation before a
    // cardinal word alone (a period after a whole word ends a sentence).
    bool abbreviated = t_.IsAttachedMark(at, ".") && t_[at - 1].kind == TokenKind::kWord &&
                       t_[at - 1].text.size() <= 4;
    if (abbreviated) ++at;
    // "twenty eight chains on a Course South Sixty six degrees East"
    for (int k = 0; k < 5 && t_.IsAnyWord(at, {"on", "a", "an", "course", "bearing", "of"}); ++k)
      ++at;
    if (t_.IsWord(at, "due")) ++at;
    auto bearing = ReadBearing(t_, at, kQuadrants, ignored);
    if (!bearing || bearing->begin != at) return std::nullopt;
    if (t_[at].kind != TokenKind::kWord || Orientation(bearing->end)) return std::nullopt;
    if (abbreviated && (bearing->end != at + 1 || t_[at].text.size() < 4)) return std::nullopt;
    Found f;
    f.first = i;
    f.end = AfterRestatedDirection(t_, bearing->end);  // "12.02 chains west (W) of"
    // "1050.72 feet North 89 degrees 29 minutes 25 seconds West (assumed bearing) from"
    std::size_t remarkEnd = AfterWordsInParentheses(f.end);
    bool of = IsOfWord(t_, remarkEnd) || FromWord(t_, remarkEnd);
    if (of) f.end = remarkEnd;
    // "about 3 miles northeast of the town of Dillingham", "situated about 1,200 feet
    // northwest of Central telegraph station": where the land lies, no one's measure, so no
    // tie to plat from, as the warnings take it too.
    if (of && i > from_ && t_.IsAnyWord(i - 1, {"about", "abt", "nearly", "some"}))
      return std::nullopt;
    f.bearing = bearing;
    f.length = length;
    f.directionFirst = bearing->begin;
    f.directionEnd = bearing->end;
    if (of) f.kind = FoundKind::kOffset;
    return f;
  }

  // "(assumed bearing)" at i: a few words in parentheses, no number among them. Returns the
  // token after them, or i.
  std::size_t AfterWordsInParentheses(std::size_t i) const {
    if (!t_.IsMark(i, "(")) return i;
    for (std::size_t k = i + 1; k < i + 5 && k < to_; ++k) {
      if (t_.IsMark(k, ")")) return k > i + 1 ? k + 1 : i;
      if (t_[k].kind != TokenKind::kWord) return i;
    }
    return i;
  }

  // "a ten foot, North and South alley": a direction and its opposite after it (at i, "and
  // South") tell which way a strip runs, not a line.
  bool Orientation(std::size_t i) const {
    if (!t_.IsAnyWord(i, {"and", "&"})) return false;
    bool northSouth = IsNorthOrSouthWord(t_, i - 1);
    return northSouth ? IsNorthOrSouthWord(t_, i + 1)
                      : IsEastOrWestWord(t_, i - 1) && IsEastOrWestWord(t_, i + 1);
  }

  // A line that gives its direction and then other words before its distance: "S 10 W
  // crossing a branch at 40 poles, in all 120 poles", "South with the line of Smith 100
  // poles". The distance is the one after "in all" (or "total"), else the first not written
  // "at" a point of the line, else the last "at"; a direction word alone only when it leads
  // its clause.
  std::optional<Found> AlongTheLine(const BearingRead& bearing) const {
    if (bearing.tentative && !LeadsLine(bearing)) return std::nullopt;
    std::optional<LengthRead> chosen = LengthAlong(bearing.end);
    if (!chosen) return std::nullopt;
    Found f = Line(bearing, *chosen);
    f.middleFirst = bearing.end;
    f.middleEnd = chosen->begin;
    return f;
  }

  // The distance of a line among the words of its clause from token `from` on: the one after
  // "in all" (or "total"), else the first not written "at" a point of the line, else the last
  // "at". The words are not read past another bearing, a number no length took, "bears"
  // (a witness), a vague direction or the beginning.
  std::optional<LengthRead> LengthAlong(std::size_t from) const {
    std::optional<LengthRead> lastAt;
    for (std::size_t k = from; k < to_; ++k) {
      if (Skipped(k)) continue;
      // "not tangent to the last described curve" names a curve, it begins none.
      bool curve = t_.IsWord(k, "curve") &&
                   !t_.IsAnyWord(k - 1, {"described", "last", "preceding", "previous",
                                         "aforedescribed", "aforesaid"});
      if (IsThence(t_, k) || t_.IsMark(k, ";") || t_.IsAnyWord(k, {"bears", "bear"}) || curve ||
          IsVagueDirection(t_, k) || BeginningMention(t_, k))
        break;
      std::optional<Refusal> ignored;
      if (auto other = ReadBearing(t_, k, h_.directions, ignored); other && !other->tentative)
        break;
      // A direction word before a number begins another call; "the east line" goes on.
      if ((IsNorthOrSouthWord(t_, k) || IsEastOrWestWord(t_, k)) && AnyNumber(k + 1)) break;
      // "the East line of said Quarter 814.81 feet": the quarter section, no fraction.
      if (t_.IsAnyWord(k, {"quarter", "half"}) && !IsNumberWord(t_, k - 1) && !t_.IsNumber(k - 1))
        continue;
      auto length = ReadLength(t_, k, h_.lengths, false, ignored);
      // "338°33'15\"—lt501.38 feet": letters run into a distance could be digits the OCR
      // lost; the line is not read past them.
      if (length && !length->bare && k > from && !t_[k].spaceBefore &&
          (t_[k - 1].kind == TokenKind::kWord || StrayGlyph(k - 1)))
        break;
      // "with a 1/2 inch pipe", "a spruce post 5 ft. long": the size of a mark on the line,
      // passed over whole.
      // "the 57 mile post": a mark named by its distance along another line.
      if (length && IsMilePost(t_, k)) {
        k = length->end - 1;
        continue;
      }
      if (length && SizeOfAMark(t_, *length)) {
        k = length->end - 1;
        continue;
      }
      // "N 1148.7 100 feet", "along the line of Jones 1/3 league 775 varas": a number no
      // length took could be part of the call; the line is not read past it. Right after the
      // direction word even a number that is otherwise no distance ("north 2% ...", the
      // OCR's degree sign) could be the bearing's angle.
      if (AnyNumber(k) && (!length || length->bare)) {
        // "crossing said fork at 157 poles, a branch at 341, ..., in all 709 poles": a place
        // on the line after "at", in the unit of the one before it, stays in the remark.
        if (lastAt && t_.IsWord(k - 1, "at") && !length)
          if (auto at = ReadNumber(t_, k); at && t_.IsAnyMark(at->end, {",", ";"})) {
            k = at->end - 1;
            continue;
          }
        if (k == from || !IsNoDistance(t_, k)) break;
        // "the Jones 1/3 league", "Lot 4-1/2": the whole number that names something.
        if (auto named = ReadNumber(t_, k)) k = named->end - 1;
        continue;
      }
      if (!length || length->bare) continue;
      bool total = (t_.IsWord(k - 1, "all") && t_.IsWord(k - 2, "in")) ||
                   (t_.IsMark(k - 1, ",") && t_.IsWord(k - 2, "all") && t_.IsWord(k - 3, "in")) ||
                   t_.IsAnyWord(k - 1, {"total", "whole"});
      if (total) return length;
      // "to a post about, 20 feet from high water": where the mark stands, not the line's
      // length ("twenty four rods from thence North" ends the line).
      std::optional<std::size_t> fromMark = FromWord(t_, length->end);
      if (Offset(length->end) || (fromMark && !IsThence(t_, *fromMark))) break;
      if (!t_.IsWord(k - 1, "at")) return length;
      lastAt = length;
      k = length->end - 1;
    }
    return lastAt;
  }

  // A direction word that begins what a clause says of its line ("thence South with the line
  // of Smith ..."), not one that names a corner or a line ("the south quarter corner").
  bool LeadsLine(const BearingRead& bearing) const {
    std::size_t i = bearing.begin;
    if (t_[i].kind != TokenKind::kWord || !LeadsClause(i) || i == from_) return false;
    // Past the words that only lead into a direction: "thence on a bearing of South",
    // "thence continuing West", "and running thence".
    // "thence on an assumed bearing of SOUTH", "then turns and runs West by the Needle".
    std::size_t k = i;
    while (k - 1 > from_ &&
           (t_.IsAnyWord(k - 1, {"on", "a", "an", "assumed", "bearing", "course", "of", "due",
                                 "continuing", "running", "run", "runs"}) ||
            (t_.IsWord(k - 1, "and") && t_.IsAnyWord(k, {"run", "runs", "running"})) ||
            (t_.IsAnyWord(k - 1, {"turns", "turn"}) && t_.IsWord(k, "and"))))
      --k;
    bool led = IsThence(t_, k - 1) || t_.IsAnyMark(k - 1, {";", ","}) ||
               t_.IsAnyWord(k - 1, {"running", "run", "runs", "then", "thence"}) ||
               (t_.IsAttachedMark(k - 1, ".") && IsThence(t_, k - 2));
    return led && !t_.IsWord(bearing.end, "of") && !NamesALine(bearing.end);
  }

  // A number in digits or in words ("eight deges east": the angle of a bearing not read).
  bool AnyNumber(std::size_t k) const { return t_.IsNumber(k) || IsNumberWord(t_, k); }

  // The distance after the words of a direction that comes from the line before, past "a
  // distance of", "and running" and a vague direction ("and running southerly 100 feet"),
  // which the line is checked against.
  std::optional<LengthRead> DistanceAfter(std::size_t i) const {
    std::size_t at = i;
    for (int k = 0; k < 8 && at < to_ &&
                    (IsFiller(t_, at) || t_.IsMark(at, "(") || IsVagueDirection(t_, at) ||
                     t_.IsAnyWord(at, {"and", "running", "along", "said", "the", "line", "course",
                                       "bearing"}));
         ++k)
      ++at;
    std::optional<Refusal> ignored;
    auto length = ReadLength(t_, at, h_.lengths, false, ignored);
    if (!length) return std::nullopt;
    return length;
  }

  // "with the same bearing 100 feet", "continuing on the same course", "by the same 20 poles".
  std::optional<Found> SameDirection(std::size_t i) const {
    // "which is the same as the 57 mile post": a mark that is another, no course.
    bool same = t_.IsWord(i, "same") && i > from_ && t_.IsAnyWord(i - 1, {"the", "said"}) &&
                !t_.IsWord(i + 1, "as");
    bool continuing = t_.IsAnyWord(i, {"continuing", "continue", "continued"});
    if (!same && !continuing) return std::nullopt;
    std::size_t at = i + 1;
    for (int k = 0; k < 6 && t_.IsAnyWord(at, {"on", "in", "the", "same", "said", "bearing",
                                               "course", "direction", "line", "straight", "along",
                                               "thereof", "prolongation"});
         ++k)
      ++at;
    std::optional<Refusal> ignored;
    if (ReadBearing(t_, SkipFillers(t_, at, to_), h_.directions, ignored)) return std::nullopt;
    auto length = DistanceAfter(at);
    if (!length || length->bare) length = LengthAlong(at);
    if (!length || length->bare) return std::nullopt;
    Found f;
    f.first = same ? i - 1 : i;
    f.end = length->end;
    f.length = length;
    f.rule = DirectionRule::kSame;
    f.directionFirst = f.first;
    f.directionEnd = at;
    if (length->begin > at) {
      f.middleFirst = at;
      f.middleEnd = length->begin;
    }
    return f;
  }

  // Words after a direction word that make it the name of a line or a corner ("the east line",
  // "the south quarter corner"), not what a line says of itself.
  bool NamesALine(std::size_t k) const {
    return t_.IsAnyWord(
        k, {"quarter", "corner", "line", "side", "half", "end", "boundary", "right-of-way",
            "margin", "bank", "edge", "cor", "lot", "part", "portion"});
  }

  // A line whose direction comes from the line before, with what its clause says besides:
  // "with a back sight on the preceding course", "in an Easterly direction".
  Found FromTheLineBefore(Found f) const {
    std::size_t start = ClauseStart(f.first);
    for (std::size_t k = start; k < f.end && !f.vague; ++k)
      if (!NamesALine(k + 1)) f.vague = VagueAzimuth(t_, k);  // not "the westerly line of"
    for (std::size_t k = start; k < f.first; ++k)
      if (t_.IsWord(k, "backsight") || (t_.IsWord(k, "back") && t_.IsAnyWord(k + 1, {"sight"})))
        f.backSight = true;
    return f;
  }

  // "left", "right", "to the left", "to the right" at i: +1 right, -1 left, and the token
  // after it.
  std::optional<std::pair<int, std::size_t>> Side(std::size_t i) const {
    std::size_t at = i;
    if (t_.IsWord(at, "to")) ++at;
    if (t_.IsWord(at, "the")) ++at;
    int side = t_.IsWord(at, "right") ? 1 : t_.IsWord(at, "left") ? -1 : 0;
    if (side == 0) return std::nullopt;
    ++at;
    if (t_.IsAnyWord(at, {"hand"})) ++at;
    return std::make_pair(side, at);
  }

  // "deflecting 20°45' to the left", "deflecting right 10°", "a deflection angle of 5° to the
  // right", "turning an angle of 90° to the left", "an interior angle of 92°30'", "at a
  // right angle to the preceding line", each followed by the distance.
  std::optional<Found> Turned(std::size_t i, std::optional<Refusal>& refused) const {
    bool interior = t_.IsWord(i, "interior") && t_.IsWord(i + 1, "angle");
    bool deflect = t_.IsAnyWord(
        i, {"deflecting", "deflect", "deflected", "deflection", "turning", "turn", "turned"});
    bool right = t_.IsWord(i, "right") && t_.IsAnyWord(i + 1, {"angle", "angles"}) && i > from_ &&
                 t_.IsAnyWord(i - 1, {"a", "at"});
    if (!interior && !deflect && !right) return std::nullopt;
    Found f;
    f.first = right && t_.IsWord(i - 1, "a") && t_.IsWord(i - 2, "at") ? i - 2 : i;
    f.first = right && t_.IsWord(i - 1, "at") ? i - 1 : f.first;
    f.rule = interior ? DirectionRule::kInterior : DirectionRule::kTurned;
    std::size_t at = interior || right ? i + 2 : i + 1;
    int side = 0;
    std::optional<double> angle = right ? std::optional<double>(90) : std::nullopt;
    for (int k = 0; k < 10 && at < to_; ++k) {
      if (auto s = Side(at); s && side == 0) {
        side = s->first;
        at = s->second;
        continue;
      }
      if (!angle && t_.IsNumber(at)) {
        auto read = ReadAngle(t_, at, refused);
        if (!read) return std::nullopt;
        angle = read->degrees;
        at = read->end;
        continue;
      }
      if (t_.IsAnyWord(at, {"a", "an", "at", "angle", "of", "by", "to", "the", "said", "preceding",
                            "previous", "last", "line", "course", "with", "in", "direction"}) ||
          t_.IsMark(at, ",") || IsVagueDirection(t_, at))
        ++at;
      else
        break;
    }
    if (!angle || !(*angle < 360)) return std::nullopt;
    std::optional<Refusal> ignored;
    if (auto bearing = ReadBearing(t_, SkipFillers(t_, at, to_), h_.directions, ignored);
        bearing && !bearing->tentative)
      return std::nullopt;  // the bearing written after it is the call
    auto length = DistanceAfter(at);
    if (!length || length->bare) length = LengthAlong(at);  // "and running along the line of"
    if (!length || length->bare) return std::nullopt;
    f.directionFirst = f.first;
    f.directionEnd = at;
    f.end = length->end;
    f.length = length;
    if (length->begin > at) {
      f.middleFirst = at;
      f.middleEnd = length->begin;
    }
    if (interior) {
      f.turn = *angle;
      return f;
    }
    if (side == 0 && !right) return std::nullopt;
    f.turn = side * *angle;
    if (side == 0) {
      std::optional<double> toward;
      for (std::size_t k = ClauseStart(i); k < f.end && !toward; ++k) toward = VagueAzimuth(t_, k);
      if (!toward) {
        refused = t_.RefuseAt(f.first,
                              "to the right or to the left after a right angle (or a direction "
                              "such as northerly that tells the side)");
        return std::nullopt;
      }
      f.turn = 90;
      f.sideKnown = false;
      f.toward = *toward;
    }
    return f;
  }

  const Tokens& t_;
  std::size_t from_;
  std::size_t to_;
  const DescriptionHeader& h_;
  const std::vector<bool>& skip_;
  const std::vector<Found>* found_ = nullptr;  // the calls found so far, while Run runs
  std::size_t read_ = 0;                       // the token after the last call found
};

}  // namespace

std::optional<Refusal> FindCalls(const Tokens& t, std::size_t from, std::size_t to,
                                 const DescriptionHeader& header, const std::vector<bool>& skip,
                                 std::vector<Found>& found) {
  return Finder(t, from, to, header, skip).Run(found);
}

}  // namespace q2::deed
