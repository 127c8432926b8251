// The reduction of a tract for `quorbel2 reduce`: the coordinates of every station and the
// call that reaches it, as an aligned text table, CSV or JSON.
#pragma once
#include <ostream>
#include <string>

#include "tract/notation.h"
#include "tract/tract.h"

namespace q2::deed {

struct ReductionStyle {
  const tract::LengthUnit* unit = nullptr;  // of every coordinate and distance; not null
  tract::AngleNotation angles;              // of every bearing
};

// Decimals of coordinates and distances in `unit`: two in feet and yards, three in metres,
// rods and ropes, four in chains (about a hundredth of a foot in each).
int ReductionDecimals(const tract::LengthUnit& unit);

// The text table. A heading line "FILE: TITLE"; a line stating the declination applied and
// its source when the tract has one; then one row per station: the beginning corner first,
// then the end of every call with the call's number, its FROM station, its bearing as
// written and, with a declination, its true bearing, its distance and its remark (a curve's
// data in parentheses before it). Columns are aligned with blanks; numbers are right-aligned.
std::string ReductionText(const tract::Tract& tract, const ReductionStyle& style);

// The same rows as CSV (RFC 4180: a field with a comma, a double quote or a line end is
// quoted, its double quotes doubled), with the header line
//   station,north,east,call,from,bearing,true_bearing,distance,remark
// and lines ending CR LF. The beginning corner's call fields are empty.
std::string ReductionCsv(const tract::Tract& tract, const ReductionStyle& style);

// The reduction as one JSON object (numbers in full double precision; lengths in the unit):
//   {"file": "LOT7.TXT", "title": "Lot 7", "units": "ft",
//    "angles": {"quadrant": true, "dms": true, "decimals": 0},
//    "declination": null | {"east": -2.5, "source": "Declination: line 5"},
//    "beginning": "1",
//    "stations": [{"name": "1", "north": 0, "east": 0}, ...],
//    "calls": [{"number": 1, "from": "1", "to": "2",
//               "azimuth": 45.5, "true_azimuth": 43.0,   (degrees from north, clockwise)
//               "bearing": "N 45°30'00\" E", "true_bearing": "N 43°00'00\" E",
//               "distance": 200.0, "north": 140.2, "east": 142.6,   (of its end)
//               "written": {"bearing": "N 45°30' E", "distance": "200 feet"},
//               "remark": "thence ... to a stone", "line": 6, "column": 8,
//               "curve": null | {"right": true, "radius": 300.0, "delta": 28.6479,
//                                "arc": 150.0, "chord": 148.44}}, ...]}
// "stations" holds the beginning and the end of every call, in that order.
std::string ReductionJson(const tract::Tract& tract, const ReductionStyle& style);
// The same JSON written on `out` as it is made, one station or call at a time, so that a
// tract of many calls never stands in memory as a whole document.
void WriteReductionJson(std::ostream& out, const tract::Tract& tract, const ReductionStyle& style);

}  // namespace q2::deed
