// Naming the stations of the shot table: duplicate TO names get a suffix character, and the
// automatic station number steps on after each station it names.
#pragma once
#include <cstdint>
#include <string_view>

namespace q2 {

struct Program;
struct StationNaming;

// Makes the To of `row` (the row being entered, = RowCount) differ from the To of every
// earlier row from 1 on. A taken name gets the character of code SuffixCode appended; while
// that is taken too, or is a blank, a double quote or a control character, SuffixCode steps
// on (past 255 it prints "WARNING 1842, EXCESSIVE SUFFIXATIONS" and wraps to 0, so the next
// suffix is "!" again). A changed name is announced as "renamed to " and the name.
void MakeStationUnique(Program& p, std::int16_t row);

// Steps NextStationNumber by one: the second character goes one code up, and past "9" it
// becomes "0" with the first character one code up ("09" -> "10", "99" -> ":0", "ab" -> "ac").
// A step skips the codes a name cannot hold: "0!" -> "0#", never a double quote or a control
// character.
void AdvanceStationNumber(Program& p);

// True when a station name or prefix may be used: the survey file keeps names between double
// quotes on one line, so a name holding a double quote or a control character could be
// written but never read back whole. A refused name is announced with one line: "A station
// name cannot hold a double quote." or "A station name cannot hold a control character."
bool AcceptableStationName(Program& p, std::string_view name);

// Stores `text` as NextStationNumber, cut to two characters or padded with blanks to two.
void SetNextStationNumber(StationNaming& naming, std::string_view text);

}  // namespace q2
