// The main-menu commands that move the shot table between memory and disk: R appends a
// survey file to the table, W writes the table to a file, T empties the table. They keep
// PresentFile (the name last read or written) and DataChanged (unsaved changes) up to date.
// File names are relative to the working directory; FileExtension is the default extension.
// Besides the main menu, K of src/map reads its test square with OpenAndReadSurvey: the one
// call from the map commands into the file commands.
#pragma once
#include <string>

namespace q2 {

struct Program;

// R: asks "Read which file"; an empty answer lists every file and lets the user point at
// one (Esc ends the command). A typed name without a point gets FileExtension. Reads the file
// onto the table from row RowCount on (DataChanged goes up by 1 when the table was not
// empty). A missing file gives "File not found, better luck next time.", a listing of the
// files with the extension to point at (or "No files found"); a lost path gives "You appear
// to have lost the path." and the parameter review of I; any other failure "Error ", the
// number and " committed.".
void READ_EM(Program& p);

// R's open-and-read steps on a name, as the calibration uses them: reads the file onto the
// table, or acts on the failure as R does (a missing file: the listing with the extension to
// point at, and the picked name becomes PresentFile; a lost path: the parameter review; any
// other failure: its error line). ErrorNumber is left as the last step set it: 0 after a
// file was read.
void OpenAndReadSurvey(Program& p, std::string name);

// W: asks "Write the data to which file" and writes the whole table to the name with
// FileExtension appended, in the layout of the table's dialect. An empty answer lists every
// file, waits for a key and writes nothing; an existing file is replaced only after Y to
// " already exists. Overwrite it? N". The file is written whole or not at all: a failure, or
// a table of no known dialect ("Unknown data format"), leaves any earlier file as it was.
void WRITE_EM(Program& p);

// W's dialogue; true when the whole survey was written (PresentFile is then the name and
// DataChanged 0), false when nothing was written.
bool WriteSurveyFile(Program& p);

// W run before the table is left behind (by Q or T): true when the survey was written;
// otherwise prints "The data are not saved." and returns false.
bool SaveFirst(Program& p);

// T: asks "Throw out the data? Y"; with unsaved changes also "Save it first? Y", and unless
// the answer is N runs W first, keeping the table when W saved nothing. Then the table is
// empty (RowCount 0), PresentFile "AIN'T.NUN" and DataChanged 0.
void THROW_EM(Program& p);

// "Error ", the number's integer text and its blank, " committed.": a command's own line for
// a disk failure it does not name otherwise.
std::string CommandErrorLine(int number);

}  // namespace q2
