// Reading a deed description: its header lines and its calls, as a deed or a field book
// writes them, into a tract.
//
//   Title: Lot 7, Block C
//   Beginning at an iron pin on the south side of Mill Road; thence N 45°30' E 200 feet to a
//   stone; thence S 44°30'15" E 12 chains 50 links along the line of Smith; thence along a
//   curve to the right having a radius of 300.00 feet and an arc length of 150.00 feet, the
//   chord of which bears S 30°00' W 148.44 feet; thence N 45 1/2 W 300 feet to the point of
//   beginning.
#pragma once
#include <string>
#include <string_view>

#include "deed/refusal.h"

namespace q2::deed {

// Reads `bytes` (UTF-8, or code page 437 when not valid UTF-8; see DescriptionUtf8) as a deed
// description; `file` is the name the tract keeps. The header lines (see header_lines.h) give
// the title, date, location, basis of bearings and declination. In the body, a call is a
// direction followed by a distance (see bearing_reading.h and length_reading.h; ",", "a
// distance of" may stand between them), or a curve (see curve_reading.h). A tangent curve
// (no chord bearing written) takes the direction in which the call before it ends and turns
// its chord by half the central angle; a curve that begins the description or is written
// "non-tangent" needs its chord bearing. The words between two calls go to the calls' remarks,
// split after the last ";" between them, else before the last "thence", else at the last line
// end, else all to the earlier call; the words before the first call go to it and those after
// the last to it. Each remark is "words before ... words after".
// The corners are named 1 (the beginning), 2, 3, ...: call k goes from k to k + 1.
// Refused, with the line and column and what was expected there: a direction or distance
// that begins but is wrongly written, a "thence" with no call after it before the next ";" or
// "thence", a body with no call at all, a control character, and the header lines'
// refusals. Nothing is skipped: every word is in a call or a remark.
TractReading ParseDescription(std::string_view bytes, const std::string& file);

}  // namespace q2::deed
