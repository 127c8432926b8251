// The survey data file: the shot table row by row, header row first, four CR LF lines a row.
// The header row's To names the dialect, and the dialect the layout of every record:
//   "Data for TOLBERN"  plain
//   "Data for QUORBEL"  extended (",0" after line 1, ",0,0" after line 3; read and ignored)
//   "Data for GRANTOK"  extended
// Record lines: "To","From", Direction , Distance / Data / NorthIncrement , EastInc ,
// NorthSum , EastSum / Remark; numbers as their number text and a blank, in the table's own
// units (degrees, feet).
#pragma once
#include <string_view>

#include "model/output_device.h"
#include "model/shot_table.h"

namespace q2 {

enum class SurveyLayout { kNone, kPlainRecords, kExtended };

// The layout of the dialect named by the first 16 characters of a header row's To; kNone
// when they name no dialect.
SurveyLayout LayoutOf(std::string_view headerTo);

// Writes rows 0 to RowCount - 1 to `file` in the layout of row 0's dialect and returns that
// layout; writes nothing and returns kNone when row 0 names no dialect.
SurveyLayout WriteSurvey(const ShotTable& table, OutputDevice& file);

// Appends the records of a survey file to the table from row RowCount on. Prints on
// `messages`, each on a line of its own: the file's first item (the header's To), then
// "Unknown data format" (nothing read) when it names no dialect; "Maximum capacity of 100
// exceeded." when the rows would pass RowBound (the rows up to it are kept); for a damaged
// file (cut short, a stray double quote in a name, a number that cannot be read, a line with
// items it should not have) one line naming the record's first line, keeping the rows read
// completely before it. A last record whose remark line (or only the line end before it)
// is missing at the end of the file is whole, with an empty remark. Blank lines and a Ctrl-Z
// after the last record are read silently; lines may end with CR LF, CR or LF.
void ReadSurvey(std::string_view bytes, ShotTable& table, OutputDevice& messages);

}  // namespace q2
