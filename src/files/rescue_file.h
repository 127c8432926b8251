// The rescue file: when a run ends while the table holds unsaved changes (DataChanged is not
// 0), the survey goes to a new file of the working directory instead of being lost.
#pragma once
#include <string>

namespace q2 {

struct Program;

// What became of the rescue.
struct Rescue {
  std::string file;  // the name written, empty when none
  int error = 0;     // the error number when no file could be written, 0 otherwise
};

// The rescue file's name for a count from 1: RESCUE01 to RESCUE99, then RESC0100 to
// RESC9999 (8.3 names), with `extension` (point included) appended; empty past 9999.
std::string RescueName(int count, const std::string& extension);

// With unsaved changes, writes the whole table in the normal survey format (so that R lists
// and reads it) to the first rescue name with FileExtension that does not exist yet; an
// earlier file is never replaced. A table whose header row names no dialect is written in
// the plain one. Changes nothing of the program's state and prints nothing. Without unsaved
// changes, writes nothing and returns an empty Rescue.
Rescue WriteRescueFile(Program& p);

}  // namespace q2
