// The one style in which every number is shown, printed and written to files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace q2 {

// A single as text: its exact decimal value rounded half up to 7 significant digits, trailing
// zeros dropped; a sign character first (a blank for 0 and positive values, "-" otherwise);
// fixed notation when it fits in 7 digits (".05", "1234567"), else exponent form
// ("1.234568E+07", "1.5E-07"). Infinities and NaN show as " INF", "-INF" and " NAN".
std::string NumberText(float value);

// The same for a double with 16 digits and the exponent letter "D". The largest doubles,
// whose 16 digits rounded up would lie beyond the double range, are cut to 16 digits
// instead (DBL_MAX shows as " 1.797693134862315D+308"), so every text reads back finite.
std::string DoubleNumberText(double value);

// A whole number: "-" and its digits when negative, otherwise a blank and its digits.
std::string IntegerText(long long value);

// The nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), whatever
// the rounding mode. Infinities and NaN come back unchanged.
double RoundHalfEven(double value);

// A value through a template of "#" and one ".", such as "###.#": rounded to the places
// after the point, right-aligned in the template's width; a value that needs more places
// before the point is shown in full with "%" in front.
std::string TemplateText(std::string_view pattern, double value);

}  // namespace q2
