// Why a deed description or a survey file cannot be read: where, and what was expected there;
// and the result of reading one.
#pragma once
#include <optional>
#include <string>
#include <vector>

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

// What a reader took with doubt or left out: a word that looks like part of a call but is in
// none ("'50 links' is not part of any call"), a vague direction with a length, a place it does
// not know. The tools print it and go on; with --strict a warning refuses the file.
struct Warning {
  int line = 0;    // 1-based line of the file; 0 for the whole file
  int column = 0;  // 1-based column in characters; 0 with line 0
  std::string
      message;  // what was doubted, quoting the words ("'50 links' is not part of any call")
};

// The warning as one line for the user, after the file's name:
//   "LOT7.TXT:7:42: warning: '50 links' is not part of any call"
std::string WarningText(const std::string& file, const Warning& warning);

// The tracts read from a file, or why it could not be read.
struct TractReading {
  // Every tract of the file in the order written: one for a survey file or a description of
  // one tract; several for "TRACT ONE: ... TRACT TWO: ..."; an exception ("LESS AND EXCEPT")
  // is a tract of its own whose `exceptFrom` names the tract it is taken out of. Empty when
  // the file was refused.
  std::vector<tract::Tract> tracts;
  std::vector<Warning> warnings;  // in the order of the file; the tracts are read in spite of them
  Refusal refusal;                // why not, when `tracts` is empty
};

}  // namespace q2::deed
