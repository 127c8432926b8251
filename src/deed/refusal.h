// Why a deed description or a survey file cannot be read: where, and what was expected there;
// and the result of reading one.
#pragma once
#include <optional>
#include <string>

#include "tract/tract.h"

namespace q2::deed {

struct Refusal {
  int line = 0;          // 1-based line of the file; 0 when the whole file is refused
  int column = 0;        // 1-based column in characters (a tab counts as one); 0 with line 0
  std::string expected;  // what was expected there ("a distance after the bearing"); with
                         // line 0, why the file cannot be read at all
  std::string found;     // the text found there, a few words at most; empty at the end of text
};

// The refusal as one line for the user, after the file's name:
//   "LOT7.TXT:3:14: expected a unit of length after 200, found \"feat\""
//   "LOT7.TXT:9:1: expected E or W to end the bearing, found the end of the text"
//   "LOT7.TXT: cannot open LOT7.TXT: No such file or directory"
std::string RefusalText(const std::string& file, const Refusal& refusal);

// A tract read from a file, or why it could not be.
struct TractReading {
  std::optional<tract::Tract> tract;  // present when the file was read
  Refusal refusal;                    // why not, when `tract` is empty
};

}  // namespace q2::deed
