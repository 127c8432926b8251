// Whole numbers as the closure messages print them: rounded half to even, held in a double
// so that no sum or quotient of singles can overflow them, and printed with every digit.
#pragma once
#include <string>

namespace q2 {

// The nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
// Infinities and NaN come back unchanged.
double RoundHalfEven(double value);

// A whole number in the form of IntegerText, a blank or "-" and all of its digits, for any
// finite value ("  12" never shortened, " 100000", "-7"); infinities and NaN as NumberText
// shows them (" INF", "-INF", " NAN").
std::string WholeText(double whole);

}  // namespace q2
