// References to land by its part of a survey system or a plat rather than by calls: aliquot
// parts ("the NE 1/4 of the SW 1/4"), sections, townships and ranges ("Section 12, T 3 N,
// R 4 W"), lots and blocks ("Lot 17, Block 3"), and the quarter corners the recorders name
// ("S 1/4 COR"). Their directions and numbers belong to no call.
#pragma once
#include <cstddef>
#include <vector>

#include "deed/description_text.h"

namespace q2::deed {

struct ReferenceSpan {
  std::size_t first = 0;  // its first token
  std::size_t end = 0;    // the token after it
  // The reference says what the land is ("the NE 1/4 of the SW 1/4 of Section 12, T 3 N,
  // R 4 W", "Lot 17, Block 3"); false for a landmark that only places something else ("the
  // SW corner of Section 12": the words after "corner of", a quarter corner "S 1/4 COR").
  bool describesLand = false;
};

// Every reference in tokens [from, to), in order, none overlapping. Parts follow one another
// with "of", "the", "said", "in", "and" or commas between them:
//   NE 1/4   N½   North half   SW quarter   NE/4      (not "N 1/2 E": a bearing)
//   Section 12   Sec. 12   Sections 12 and 13
//   T 3 N   T. 3 N.   T3N   Township 3 North   R 4 W   Rge. 4 W.   Range 4 West
//   Lot 17   Lots 3 and 4   Block 3   Blk. C
//   1/4 COR   quarter corner (after a direction: "S 1/4 COR", a landmark)
std::vector<ReferenceSpan> FindReferences(const Tokens& t, std::size_t from, std::size_t to);

}  // namespace q2::deed
