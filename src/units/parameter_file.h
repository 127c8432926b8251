// Loading and saving the parameter file "paramtrs.plt" in the working directory at start-up
// and from the parameter dialogue, with the dialogue's messages. The file's text format is
// model/parameter_file_format.h.
#pragma once
#include "model/parameter_file_format.h"

namespace q2 {

struct Program;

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

}  // namespace q2
