// Reading numbers and degrees/minutes/seconds out of typed text.
#pragma once
#include <string_view>

namespace q2 {

struct Program;

// The decimal number at the start of `text`: an optional sign, digits with at most one
// point, an optional exponent (E or D in either case, optional sign, digits). Blanks, tabs,
// carriage returns and line feeds are ignored wherever they stand ("3 4" reads 34). Reading
// stops at the first character that cannot continue the number; text that does not begin
// with a number gives 0. A magnitude beyond the double range gives an infinity.
double NumericValue(std::string_view text);

// Whole units with optional minutes and seconds after "/" marks ("34/30/36" is 34.51), in
// single precision. Minutes above 60 or seconds above 60 print a blank, OutOfRangeMessage
// and the typed value on a line, and are taken all the same. A leading "-" negates the whole
// angle ("-10/30" is -10.5); a third "/" and what follows are ignored. When a typed number
// or the sum is beyond the single range the result is an infinity (negative after a leading
// "-"), with no warning: callers refuse it with OutOfRangeMessage.
float ParseDms(Program& p, std::string_view text);

// Whether a typed number can be held as a single: its magnitude is at most about 3.4E+38.
bool FitsSingle(double value);

}  // namespace q2
