// The parameter dialogue of the I command, also run as the review at the end of start-up.
// It shows the parameter set and, when the user does not like it, walks through its
// sections; every choice goes straight into the parameter set. It never clears the screen.
// Besides the main menu, R of src/files calls the review when a path is lost: the one call
// from the file commands up into the parameter commands.
#pragma once

namespace q2 {

struct Program;

// The summary and "Do you like it? Y"; on N the sections DIRECTN, DECLINAT, DISTANCE and
// PRINTER. Then the printer aspect from the printer table (kept when it was calibrated and
// the printer did not change), the save offer (asked again after a failed save), the
// sub-unit fractions, "Read & change from Main Menu: I = Input parameters" and a key.
void PARAMTRS(Program& p);

// Direction units for input and output, picked by the first letter of their names (an
// unknown letter: InvalidChoiceMessage, a key, row 0), and the deg/min/sec output format.
void DIRECTN(Program& p);
// "<DECLINAT>  Declination of ..."; on N a typed declination: E5, 5E, 5/30E and -5 are east
// (negative), W5, 5W and 5 are west, an empty answer is 0.
void DECLINAT(Program& p);
// Distance units for input and output (an unknown letter: InvalidChoiceMessage and row 0),
// the lengths of the user-defined unit in feet, and the sub-unit output format.
void DISTANCE(Program& p);
// The colour attribute in modes 9 and 11, the printer picked by the first character of its
// name ("Whuccha say?" and again when none fits), then PTRPORT.
void PRINTER(Program& p);
// The printer port: "LPT1:", "LPT2:", "COM1:" or "COM2:".
void PTRPORT(Program& p);

}  // namespace q2
