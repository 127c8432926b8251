// The structure of one tract's description: which of its calls are sides of the tract, which
// tie its beginning to a mark outside it, and which witness a corner.
#pragma once
#include <cstddef>
#include <vector>

#include "deed/call_finding.h"
#include "deed/description_text.h"
#include "deed/refusal.h"

namespace q2::deed {

enum class Role {
  kSide,     // a side of the tract
  kTie,      // a call of a tie
  kWitness,  // the bearing and distance of a witness from a corner
  kNote,     // an offset no plat-less reading can place: named in a warning; or the call as
             // measured anew, in parentheses after the record call ("N 10 E 100 ft (meas. N 10
             // 01 E 100.2 ft)"): part of the record call's remark
};

struct TieFound {
  std::vector<std::size_t> calls;  // indices in the found calls, from the mark to the beginning
  std::size_t markFirst = 0;       // the tokens naming the mark; may be empty
  std::size_t markEnd = 0;
  bool reversed = false;  // "from whence the corner of Section 12 bears N 10 W": its one call
                          // is written from the beginning to the mark
};

struct WitnessFound {
  std::size_t call = 0;         // index in the found calls
  std::size_t callsBefore = 0;  // ties' and sides' calls before it: the corner it witnesses
  std::size_t whatFirst = 0;    // the tokens saying what it is ("a white oak 12 in.")
  std::size_t whatEnd = 0;
};

struct Structure {
  std::vector<Role> roles;  // one for each found call
  std::vector<TieFound> ties;
  std::vector<WitnessFound> witnesses;
  std::vector<Warning> warnings;  // the offsets (kNote); the center line
  // The words that make the calls the center line of a strip ("5 feet on each side of the
  // following described center line"); empty (first == end) for a boundary.
  std::size_t centerFirst = 0;
  std::size_t centerEnd = 0;
};

// The structure of the tract whose text is tokens [first, end) and whose calls are `found`
// (in order, inside it):
//   the beginning clause (from the first start word, "Beginning at" or "Commencing at", to
//   the first "thence" or ";") ties the beginning to a mark: "a point which bears South a
//   distance of 122.5 feet from the NE corner of Lot 4", "COM E 81 FT FR NW COR BLK 8", "a
//   point 100 feet North and 50 feet East of the SW corner" (one tie of its calls), "from
//   whence the corner of Section 12 bears N 10 W 2 chains" (a corner, monument or section's
//   mark; anything else is a witness of the beginning), "the coordinates of said point of
//   beginning referred to MARK being 287.30 ft. north and 403.37 ft. west" (the legs from
//   MARK; "and the coordinates of said MARK referred to MARK2 being ..." walks them from MARK2);
//   the first side whose words after it name the point of beginning, when sides follow it,
//   ends a tie of the calls up to it ("Commencing at the south quarter corner; thence N 89 E
//   660 feet to the point of beginning; thence ..."), joined to the beginning clause's tie
//   when there is one;
//   a call after "bears" in a clause that names "from which", "whence" or "witness" is a
//   witness of the corner it is written at ("to a stake, from which a white oak 12 in. bears
//   N 10 W 15 links, and a hickory bears S 5 E 10 links");
//   an offset (FoundKind::kOffset) outside the beginning clause is a note, with a warning;
//   before the first call, "N feet on each (either) side of the (following described center)
//   line" or "the center line of which is described as follows" makes the calls the center
//   line of a strip, with a warning that they are no boundary; a description led by "thence"
//   with nothing before it whose calls end at "the beginning" is a fragment of a tract ("Thence
//   (from the white oak) north 23 west 16 poles ...; thence ... to the beginning"), warned.
Structure ReadStructure(const Tokens& t, std::size_t first, std::size_t end,
                        const std::vector<Found>& found);

}  // namespace q2::deed
