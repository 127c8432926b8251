// Loading a tract for the tools: a survey file as the interactive program writes it (any of
// its three dialects), or a deed description.
#pragma once
#include <string>
#include <string_view>

#include "deed/refusal.h"

namespace q2::deed {

// True when `bytes` begin as a survey file does: the first item, quoted or not, after any
// blanks, begins "Data for ".
bool IsSurveyFile(std::string_view bytes);

// The tract of `bytes`, read from the file named `file` (the name is kept in the tract and
// used in nothing else). A survey file is read by the program's own survey reader
// (ReadSurvey) and turned into calls by TractFromShots; its refusals: an unknown dialect
// (line 1), a damaged record (the record's first line, and what is wrong with it), more
// records than the shot table takes (the first record left out). A cave survey's data (a
// file named .svx, or one whose first command is "*begin", "*title", "*data" ...) is refused
// as a whole (line 0): "this is Survex data: the tools read deed descriptions and survey
// files". Anything else is read as a deed description by ParseDescription, with its refusals.
TractReading LoadTract(std::string_view bytes, const std::string& file);

// LoadTract on the whole file at `path` (at most 16 MiB); a file that cannot be read is
// refused with line 0 and the reason ("cannot open LOT7.TXT: No such file or directory").
TractReading LoadTractFile(const std::string& path);

}  // namespace q2::deed
