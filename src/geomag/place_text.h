// Places as users and deeds write them: a latitude and a longitude in decimal degrees or in
// degrees, minutes and seconds, signed or with the letters N, S, E and W.
#pragma once
#include <string>
#include <string_view>

namespace q2::geomag {

struct Place {
  double latitude = 0;   // degrees, north positive, -90 to 90
  double longitude = 0;  // degrees, east positive, -180 to 180
};

// Reads "LAT,LON" or "LAT LON". Each coordinate is a number of degrees ("40.5", "-75.25"),
// or degrees and minutes, or degrees, minutes and seconds, the parts ended by a mark (° or
// "d" or ":" after degrees, ' or ′ or "m" after minutes, " or ″ or '' after seconds) or
// separated by blanks or "/"; only the last part may have a fraction, minutes and seconds
// are below 60. A letter before or after a coordinate gives its hemisphere (N or S for the
// latitude, E or W for the longitude, either case) in place of a sign; with letters the
// longitude may come first. Without a comma, coordinates written with blanks inside need
// their letters ("40 30 N 75 15 W"). Returns false with a one-line reason in `error`.
bool ReadPlace(std::string_view text, Place& place, std::string& error);

// An angle east or west, as a declination is written: degrees, or degrees, minutes and
// seconds as for a coordinate above, with E or W before or after it, or signed (east
// positive): "5.5E", "W4°30'", "-3.25". At most 180 degrees. False with a one-line reason.
bool ReadEastWestAngle(std::string_view text, double& east, std::string& error);

// "40.500000 N, 75.250000 W": six decimals, the hemisphere letters.
std::string PlaceText(const Place& place);

}  // namespace q2::geomag
