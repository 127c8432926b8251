// The tracts of a description of several ("TRACT ONE: ... TRACT TWO: ...", "Parcel 2",
// "FIRST TRACT", "ALSO, beginning at ...") and its exceptions ("LESS AND EXCEPT", "SAVE AND
// EXCEPT", "EXCEPTING THEREFROM"), found by their headings.
#pragma once
#include <cstddef>
#include <vector>

#include "deed/description_text.h"

namespace q2::deed {

struct Section {
  std::size_t headingFirst = 0;  // its heading's tokens; empty (first == end) for none
  std::size_t headingEnd = 0;
  std::size_t first = 0;  // the tokens of its text, after the heading
  std::size_t end = 0;
  bool exception = false;  // an exception: taken out of the tract before it
  bool named = false;      // the heading names the tract ("TRACT ONE"; not "ALSO")
};

// The sections of tokens [0, t.size()), in order, covering every token. A heading begins a
// clause (see IsClauseStart) and is one of:
//   TRACT ONE:  Tract 2.  Tract No. 3  PARCEL A:  Parcel II  Tract 1 Beginning ...
//     (tract or parcel, then No., #, a number, a number word up to twenty, a Roman numeral
//     or one capital letter, then a colon, period, dash, parenthesis, line end or a start
//     word such as "Beginning")
//   FIRST TRACT  Second Parcel:  The first Tract marked A  (an ordinal up to tenth, then
//     tract or parcel, then what marks it)
//   ALSO  AND ALSO  TOGETHER WITH  (when the words before it hold a number, and a start
//     word, tract, parcel, lot, strip, "all that" or "the following" comes within four
//     words; such a heading names no tract)
//   an exception: LESS AND EXCEPT, SAVE AND EXCEPT(ING), EXCEPTING AND RESERVING,
//     EXCEPTING THEREFROM (THEREOUT,
//     FROM), EXCEPT THEREFROM, and EXCEPT, EXCEPTING or LESS followed by the, that, a, an,
//     all, a number or a colon; in an exception, "and" with a number and "acres" after it
//     ("except 1 1/2 acres off the SE corner, and 1 acre off the NW corner") begins another
//     (without a heading).
// The text before the first heading is a section of its own when it holds anything.
std::vector<Section> SplitSections(const Tokens& t);

}  // namespace q2::deed
