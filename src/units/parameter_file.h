// The parameter file "paramtrs.plt" in the working directory: the thirteen stored fields of
// the parameter set on seven lines ended by CR LF, numbers as printed numbers (number text
// and one blank), texts between double quotes with nothing escaped, commas between fields.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace q2 {

struct Program;
struct ParameterSet;

inline constexpr const char* kParameterFile = "paramtrs.plt";

// Error numbers of items that cannot be taken from the file.
constexpr int kOverflowError = 6;        // a number out of range for its field's type
constexpr int kSubscriptError = 9;       // a unit or printer index outside its table
constexpr int kTypeMismatchError = 13;   // a number field that holds no number
constexpr int kStringTooLongError = 15;  // a text longer than kLongestParameterText
constexpr int kInputPastEndError = 62;   // the file ends before the thirteenth field
constexpr std::size_t kLongestParameterText = 255;

// Loads the parameter set at start-up. Reads the file quietly under the shared trap: when there is
// no file (error 53) the defaults are set and saved; when it cannot be opened for another reason
// the defaults are used and the file is left alone. Fields that cannot be taken keep their earlier
// values; unit and printer indexes outside their tables become 0; an extension that is not a point
// and 1 to 3 of the characters DOS allows in one (letters, digits and ! # $ % & ' ( ) - @ ^ _ { }
// ~) becomes ".QRB". A port is read as a DOS device name, without regard to case, blanks, tabs or a
// missing colon ("lpt2", " COM2: "); one that names none of LPT1:, LPT2:, COM1: and COM2: becomes
// "LPT1:". Each replacement is told on a line after the source line "Default parameters are from
// ...". Then runs the review PARAMTRS.
void LoadParameters(Program& p);

// Writes the file through a temporary file renamed over the old one, so a failure leaves
// the old file as it was. Does not touch the shared trap's ErrorNumber. On failure prints
// "The disk is full. Parameters not saved." (61), "The disk is write protected. Remove
// write-protect and try again." (70) or "Unprintable error.  " and the number. Returns
// whether the file was saved.
bool SaveParameters(Program& p);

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

}  // namespace q2
