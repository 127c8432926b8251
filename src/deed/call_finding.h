// Finding the calls of a deed description in its tokens: lines, curves and the unmeasured
// side to the beginning, in every way clerks lead into them, before the description's
// structure (ties, witnesses, tracts) is known.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "deed/bearing_reading.h"
#include "deed/curve_reading.h"
#include "deed/description_text.h"
#include "deed/header_lines.h"
#include "deed/length_reading.h"

namespace q2::deed {

enum class FoundKind {
  kLine,       // a direction and a distance
  kCurve,      // a curve (curve_reading.h)
  kClosing,    // "thence (direct) to the point of beginning", "thence with the meanders of the
               // river to the beginning": a side without data, computed so that the tract closes
  kOffset,     // a cardinal direction and a distance "of" something: "100 feet North of the SW
               // corner", "the East 20 feet of Lot 17", "South 15 feet West of and parallel to":
               // no call; in a beginning clause, a tie from what it is "of"
  kNamedLine,  // a bearing and a distance that name a line ("the south sixty-four degrees
               // fifty-five minutes east thirteen hundred ninety feet line of Liber 18"): no
               // call, the words of what the call runs along
  kVague,      // a "thence" clause with no call, only a vague direction or a distance without
               // one ("thence northerly along the creek 200 feet"): no call, for a warning
};

// How the direction of a line is given.
enum class DirectionRule {
  kWritten,   // a bearing or an azimuth ("N 45 E", "North", "10.00 feet South")
  kSame,      // "with the same bearing", "continuing on the same course", "by the same 10
              // poles": the direction in which the line before ends
  kTurned,    // "deflecting 20°45' to the left", "a deflection angle of ... to the right",
              // "at a right angle to the preceding line": turned from the line before
  kInterior,  // "an interior angle of 92°": the angle inside the tract between the line
              // before and this one
};

// A call found, as the tract builder takes it; its fields are ordered so that its flags pack
// together, since a long description holds one for every call while its tract is built.
struct Found {
  FoundKind kind = FoundKind::kLine;
  DirectionRule rule = DirectionRule::kWritten;  // how the direction of a line is given
  std::size_t first = 0;                         // its first token
  std::size_t end = 0;                           // the token after its last
  std::optional<BearingRead> bearing;            // kLine and kOffset written with a direction
  std::optional<LengthRead> length;              // kLine and kOffset
  std::shared_ptr<const CurveRead> curve;        // kCurve: apart, since few calls are curves
  double turn = 0;    // kTurned: degrees clockwise from the line before (negative: to the left);
                      // kInterior: the interior angle; 0 <= |turn| < 360
  double toward = 0;  // kTurned at a right angle with no side written (see sideKnown)
  // kSame, kTurned, kInterior: the azimuth of a vague direction its clause gives as well ("in
  // an Easterly direction"), which the line must agree with (within 90°); kClosing: the
  // azimuth of the direction its words give ("thence north to the place of beginning", "thence
  // southerly to the beginning"; its tokens in directionFirst, directionEnd), which the side
  // computed is checked against; nullopt for none.
  std::optional<double> vague;
  std::size_t directionFirst = 0;  // the tokens of its direction as written, for bearingText
  std::size_t directionEnd = 0;
  // Tokens inside [first, end) between the direction and the distance that are the call's own
  // words ("crossing a branch at 40 poles, in all"): its remark keeps them.
  std::size_t middleFirst = 0;
  std::size_t middleEnd = 0;
  // kLine: where "(247.90 feet)", the distance in other units after it, begins (npos for
  // none; it ends at `end`), and whether it agrees with the distance (equivalentAgrees).
  std::size_t equivalentFirst = static_cast<std::size_t>(-1);
  // kClosing: a number of its words that no call took ("thence northerly 200 feet to the
  // beginning": the side is computed, the number is not used); npos for none.
  std::size_t unused = static_cast<std::size_t>(-1);
  bool sideKnown = true;  // kTurned at a right angle with no side written: the side is the one
                          // toward `toward` (an azimuth from a vague direction word)
  // kSame, kTurned, kInterior: "with a back sight on the preceding course and deflecting ...":
  // the angle is turned from the line before reversed.
  bool backSight = false;
  // The middle words are the other columns of a row of a table of courses, which its heading
  // names ("Lat (ft)"), not words of the call's own to be checked for a number it lost.
  bool middleColumns = false;
  bool equivalentAgrees = true;
};

// Finds the calls in tokens [from, to) of a description whose header is `header`, skipping
// the tokens for which `skip` is true (references to land, read apart). A call is:
//   a direction and a distance: "N 45 E 200 feet", "North, a distance of 200 feet", "North
//   for 75.56 meters (247.90 feet)" (the distance in other units in parentheses is part of
//   the line; the caller warns when it does not agree), "THENCE
//   10.00 feet South", "S 10 W crossing a branch at 40 poles, in all 120 poles" (the total;
//   the distances "at" a point of the line stay in its remark), "South with the line of
//   Smith 100 poles" (a cardinal direction that leads its clause);
//   the same direction as the line before: "with the same bearing 100 feet", "continuing
//   on the same course a distance of 50 feet", "by the same 20 poles";
//   a direction turned from the line before: "deflecting 20°45' to the left 100 feet",
//   "deflecting right 10°", "a deflection angle of 5° to the right", "at a right angle to the
//   preceding line to the left" (or "northerly at a right angle ...", the side toward the
//   vague direction), "an interior angle of 92°30'", each with a distance after it;
//   a curve (curve_reading.h);
//   an unmeasured side: a "thence" whose clause has no call and names the beginning ("thence
//   direct to the point of beginning", "TH TO POB").
// A "thence" whose clause holds no call, no unmeasured side and only vague words ("thence
// northerly along the creek 200 feet") is found as kVague; a clause with a direction word
// and a number but no call ("thence west 19% degrees to the place of beginning") is refused
// at the number, and so is a clause whose distance has a mark written into it ("with the same
// bearing 4() chains", "994% varas"); the others are refused at the word after "thence". A
// number that names something inside the words of a
// line ("along the east line of the Jones 1/3 league 775 varas") is passed over whole. A
// direction from the line before may be turned from it reversed ("with a back sight on the
// preceding course and deflecting ..."), and a vague direction in its clause ("in an Easterly
// direction") is kept for the check that the line agrees with it. Refused too: a bearing or
// distance begun and wrongly written, a bearing whose angle cannot be read ("N [illegible] E 100
// feet", refused at the first word of the angle, never read as due east), a right angle without a
// side. A clause ends at "thence", ";" and a start word that begins a clause ("Beginning at").
// Results in the order of the text, not overlapping.
std::optional<Refusal> FindCalls(const Tokens& t, std::size_t from, std::size_t to,
                                 const DescriptionHeader& header, const std::vector<bool>& skip,
                                 std::vector<Found>& found);

}  // namespace q2::deed
