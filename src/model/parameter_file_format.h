// The text of the parameter file "paramtrs.plt": the thirteen stored fields of the parameter
// set on seven lines ended by CR LF, numbers as printed numbers (number text and one blank),
// texts between double quotes with nothing escaped, commas between fields.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "model/parameter_set.h"

namespace q2 {

inline constexpr const char* kParameterFile = "paramtrs.plt";

// Error numbers of items that cannot be taken from the file.
constexpr int kOverflowError = 6;        // a number out of range for its field's type
constexpr int kSubscriptError = 9;       // a unit or printer index outside its table
constexpr int kTypeMismatchError = 13;   // a number field that holds no number
constexpr int kStringTooLongError = 15;  // a text longer than kLongestParameterText
constexpr int kInputPastEndError = 62;   // the file ends before the thirteenth field
constexpr std::size_t kLongestParameterText = 255;

// The seven lines of the file for a parameter set, CR LF after each.
std::string ParameterFileText(const ParameterSet& set);

// Takes the thirteen fields from the text of a file, in order, as items that end at a comma
// or a line end (CR LF, CR or LF). Numbers: blanks and tabs around them skipped, an empty
// item is 0,
// converted to the field's type (16-bit or 32-bit integers rounded, singles). Texts: a
// leading double quote (after blanks and tabs) runs to the next one on the line (or to the
// line end when there is none) and the rest up to the comma or line end is skipped;
// otherwise the text runs from its first character that is no blank or tab to the comma or
// line end. A field that cannot be taken
// keeps its value and the next field is read; the end of the file stops the reading.
// Returns the error number of the last failure (62 when the file ends early), 0 if none.
int ReadParameterFields(std::string_view text, ParameterSet& set);

// `s` without the blanks and tabs at either end, as the file's items are taken.
std::string_view TrimBlanksAndTabs(std::string_view s);

}  // namespace q2
