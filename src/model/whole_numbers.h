// Whole numbers as the closure messages print them: rounded half to even, held in a double
// so that no sum or quotient of singles can overflow them, and printed with every digit.
#pragma once
#include <string>

#include "model/number_text.h"  // RoundHalfEven

namespace q2 {

// A whole number in the form of IntegerText, a blank or "-" and all of its digits, for any
// finite value ("  12" never shortened, " 100000", "-7"); infinities and NaN as NumberText
// shows them (" INF", "-INF", " NAN").
std::string WholeText(double whole);

}  // namespace q2
