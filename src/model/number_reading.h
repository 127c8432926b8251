// Reading numbers and degrees/minutes/seconds out of typed text.
#pragma once
#include <string_view>
#include <vector>

namespace q2 {

// A typed value that reading found out of range but kept. The caller prints a blank and
// OutOfRangeMessage, then, unless `shows` is kNothing, the value (its NumberText for kSingle,
// its DoubleNumberText for kDouble) and a line end.
struct RangeWarning {
  enum class Shows { kNothing, kSingle, kDouble };
  Shows shows = Shows::kNothing;
  double value = 0;
};
using RangeWarnings = std::vector<RangeWarning>;

// The decimal number at the start of `text`: an optional sign, digits with at most one
// point, an optional exponent (E or D in either case, optional sign, digits). Blanks, tabs,
// carriage returns and line feeds are ignored wherever they stand ("3 4" reads 34). Reading
// stops at the first character that cannot continue the number; text that does not begin
// with a number gives 0. A magnitude beyond the double range gives an infinity.
double NumericValue(std::string_view text);

// Whole units with optional minutes and seconds after "/" marks ("34/30/36" is 34.51), in
// single precision. Minutes above 60 or seconds above 60 add a kSingle warning with the typed
// value to `warnings`, and are taken all the same. A leading "-" negates the whole
// angle ("-10/30" is -10.5); a third "/" and what follows are ignored. When a typed number
// or the sum is beyond the single range the result is an infinity (negative after a leading
// "-"), with no warning: callers refuse it with OutOfRangeMessage.
float ParseDms(std::string_view text, RangeWarnings& warnings);

// Whether a typed number can be held as a single: its magnitude is at most about 3.4E+38.
bool FitsSingle(double value);

}  // namespace q2
