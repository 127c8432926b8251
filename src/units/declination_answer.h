// The declination answer by place and date: at "Enter the desired declination in degrees E
// or W", "@LAT LON YYYY" or "@LAT LON YYYY-MM-DD" (blanks between the parts, the place as
// ReadPlace takes it, or by name as the gazetteer does: "@Travis County, Texas 1852") asks the
// geomagnetic models for the declination there and then.
#pragma once
#include <string>
#include <string_view>

namespace q2 {

class Disk;

// True when the trimmed answer begins with "@".
bool IsPlaceAndDateAnswer(std::string_view trimmed);

// The declination of the answer `trimmed` (IsPlaceAndDateAnswer), the models read through
// `disk` from geomag/ beside the program. Returns true with `west` the declination in the
// program's sense (degrees, west positive, single precision as a typed one) and `line` the
// one line, under 80 characters, that shows it ("Declination 4°32' W by gufm1 at 40.50 N
// 75.25 W", with ", 2.0 yr past its span" when extrapolated and ", weak field: uncertain"
// where the horizontal field is weak); false with the reason in `line` (a place or date that
// cannot be read, a place without its date: "The date is missing: give @40.5 -75.25 YYYY",
// one no model covers, a model file missing or damaged). `line` is code page 437 text.
bool AnswerPlaceAndDate(Disk& disk, std::string_view trimmed, float& west, std::string& line);

}  // namespace q2
