// Declinations as the tools and the parameter dialogue print them (UTF-8; the dialogue shows
// them in its code page).
#pragma once
#include <string>

namespace q2::geomag {

// `east` degrees (east positive) to the nearest minute: "7°31' W", "0°45' E", "0°00'".
std::string DegreesMinutesText(double east);

// A rate in degrees per year (east positive) as minutes a year to a tenth: "2.9' E per
// year", "0.0' per year".
std::string AnnualChangeText(double eastPerYear);

}  // namespace q2::geomag
