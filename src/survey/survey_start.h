// The start of a run of the shot dialogue: a new survey's header and beginning-corner rows,
// and the station-numbering questions.
#pragma once

namespace q2 {

struct Program;

// On an empty table (RowCount 0): writes the header row 0 (version, date and time of
// opening, the data structure), asks the numbering questions, the label ("Label this land
// description ") and the remark of the beginning corner, and writes row 1, the beginning
// corner at the origin, named StationPrefix and NextStationNumber. Leaves RowCount 2 and
// DefaultFrom the beginning corner.
void BeginSurvey(Program& p);

// Asks whether to change StationPrefix, whether to number TO stations automatically, and
// whether to reset NextStationNumber (to "00", or to a typed number: one character X gives
// "0X", a longer answer its first two characters; one holding a double quote is refused).
void StationNumberingDialogue(Program& p);

}  // namespace q2
