// The words and numbers a plat writes: bearings and lengths in the notation asked for (or as
// the tract writes them), the precision, the area and the declination.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "plat/plat_layout.h"

namespace q2::plat {

// The call's bearing: in `options.angles` when given, else as the tract writes it (Shortened),
// else in quadrant degrees, minutes and seconds.
std::string BearingLabel(const tract::Call& call, const PlatOptions& options);

// The call's distance: in `options.units` when given, else as the tract writes it
// (Shortened), else in feet with two decimals.
std::string DistanceLabel(const tract::Call& call, const PlatOptions& options);

// A length in feet, in `options.units` (feet when none) with two decimals: "825.00 ft".
std::string LengthLabel(double feet, const PlatOptions& options);

// An angle in degrees as degrees, minutes and seconds: "12°30'00\"".
std::string AngleLabel(double degrees);

// "1:12,345" (the ratio rounded down, never 1:0), or "closes exactly" when infinite.
std::string PrecisionText(double ratio);

// "43,560 sq ft (1.0000 acres)", or in square metres and hectares when `options.units` is
// metres.
std::string AreaLabel(double squareFeet, const PlatOptions& options);

// "5°30' E" or "2°15' W" for a declination in degrees east.
std::string DeclinationLabel(double east);

// The most characters of one text on a plat.
inline constexpr std::size_t kLongestText = 200;

// `text` (UTF-8) cut after its first `most` characters with "…" when it is longer.
std::string Shortened(std::string_view text, std::size_t most = kLongestText);

// The shortest text of a finite number with at most six decimals: "100", "2.5", "0.25".
std::string ShortNumber(double value);

// A whole number with its thousands grouped by commas: "1,234,567".
std::string GroupedNumber(double whole);

}  // namespace q2::plat
