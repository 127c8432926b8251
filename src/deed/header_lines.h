// The header lines at the top of a deed description, before its calls:
//   Title: Lot 7, Block C, Riverside Addition
//   Date: 1852-04-12
//   Location: Travis County, Texas
//   Basis of bearings: magnetic, as read in 1852
//   Declination: 2°30' W
//   Bearings: azimuths          (the calls give azimuths; "quadrants" is the default;
//                                "azimuths from south" reckons them from south)
//   Units: chains               (the unit of a distance written as a bare number)
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "deed/bearing_reading.h"
#include "deed/length_reading.h"
#include "deed/refusal.h"
#include "tract/tract.h"

namespace q2::deed {

struct DescriptionHeader {
  std::string title;  // as written, blanks around it removed
  std::string date;
  std::string location;
  std::string basis;
  std::optional<tract::Declination> declination;  // source "Declination: line N"
  DirectionSettings directions;                   // from Bearings:
  LengthSettings lengths;     // bare unit from Units:, the vara and arpent from Location:
  std::size_t bodyBegin = 0;  // byte offset of the first line that is not a header line
  int bodyLine = 1;           // its line number
};

// Reads the header lines at the top of `text` (UTF-8, any line ends): blank lines, and lines
// "Name: value" whose name is one of those above (any case; "Basis:" and "Directions:" also
// do). The first other line begins the body. A Declination:, Bearings: or Units: value that
// cannot be read is refused with its line and column; a name given twice is refused too.
std::optional<Refusal> ReadHeader(std::string_view text, DescriptionHeader& header);

}  // namespace q2::deed
