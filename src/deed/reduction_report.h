// The reduction of a tract for `quorbel2 reduce`: the coordinates of every station and the
// call that reaches it, as an aligned text table, CSV or JSON, for every tract of a file.
#pragma once
#include <ostream>
#include <string>

#include "deed/refusal.h"
#include "tract/notation.h"
#include "tract/tract.h"

namespace q2::deed {

struct ReductionStyle {
  const tract::LengthUnit* unit = nullptr;  // of every coordinate and distance; not null
  tract::AngleNotation angles;              // of every bearing
  std::string north;  // which north the bearings are on, as the caller states it ("North:
                      // true; ..."): a line of the text after the declination's, "north" in
                      // the JSON; empty for none
};

// Decimals of coordinates and distances in `unit`: two in feet and yards, three in metres,
// rods and ropes, four in chains (about a hundredth of a foot in each).
int ReductionDecimals(const tract::LengthUnit& unit);

// The text table of every tract of `reading` (a description of several, or a named tract,
// has a heading "Tract N: NAME" before each). A heading line "FILE: TITLE"; a line stating
// the declination applied and its source when the tract has one; then one row per station:
// the beginning corner first, then the end of every call with the call's number, its FROM
// station, its bearing as written and, with a declination, its true bearing, its distance and
// its remark (a curve's data in parentheses before it). Columns are aligned with blanks;
// numbers are right-aligned. After the table, a tract's ties (each point from the mark "T1" to
// the beginning corner with its coordinates and the call from it), its witnesses (where they
// stand) and its references.
std::string ReductionText(const TractReading& reading, const ReductionStyle& style);
// The same text written on `out` tract by tract.
void WriteReductionText(std::ostream& out, const TractReading& reading,
                        const ReductionStyle& style);

// The same rows as CSV (RFC 4180: a field with a comma, a double quote or a line end is
// quoted, its double quotes doubled), with the header line
//   station,north,east,call,from,bearing,true_bearing,distance,remark,tract
// and lines ending CR LF; `tract` is the tract's number in the file, from 1. The beginning
// corner's call fields are empty.
std::string ReductionCsv(const TractReading& reading, const ReductionStyle& style);
// The same CSV written on `out` tract by tract.
void WriteReductionCsv(std::ostream& out, const TractReading& reading, const ReductionStyle& style);

// The reduction as one JSON object (numbers in full double precision; lengths in the unit):
//   {"file": "LOT7.TXT", "units": "ft",
//    "angles": {"quadrant": true, "dms": true, "decimals": 0},
//    "warnings": [{"line": 7, "column": 42, "message": "'50 links' is not part of any call"}],
//    "tracts": [TRACT, ...],       every tract of the file, in order
//    ... and the keys of the first TRACT (of the one --tract chose) at the top level}
// TRACT:
//   {"name": "TRACT ONE" or "", "number": 2 (its place in the file, also under --tract) | null
//    (a survey file), "stated_area": null | {"square_feet": 65340, "text": "one and one-half
//    acres"} (the area stated for a tract given without calls), "center_line": false | true
//    (the calls are a strip's center line, an open line), "title": "Lot 7", "except_from":
//    null | 1 (the number of the tract it is taken out of), "declination": null | {"east": -2.5,
//    "source": "Declination: line 5"}, "beginning": "1", "stations": [{"name": "1", "north": 0,
//    "east": 0}, ...], "calls": [CALL, ...], "ties": [{"mark": "the south quarter corner",
//    "stations": [{"name": "T1", ...}, ...,
//              the beginning], "calls": [CALL, ...]}],
//    "witnesses": [{"corner": "2", "what": "a white oak", "azimuth": 350.0,
//                   "true_azimuth": 347.5, "bearing": "N 10°00'00\" W", "distance": 9.9,
//                   "north": ..., "east": ... (where it stands),
//                   "written": {"bearing": "N 10 W", "distance": "15 links"},
//                   "line": 5, "column": 31}],
//    "references": ["the NE 1/4 of the SW 1/4 of Section 12, T 3 N, R 4 W"]}
// CALL:
//   {"number": 1, "from": "1", "to": "2",
//    "azimuth": 45.5, "true_azimuth": 43.0,   (degrees from north, clockwise)
//    "bearing": "N 45°30'00\" E", "true_bearing": "N 43°00'00\" E",
//    "distance": 200.0, "north": 140.2, "east": 142.6,   (of its end)
//    "written": {"bearing": "N 45°30' E", "distance": "200 feet"},
//    "remark": "thence ... to a stone", "line": 6, "column": 8,
//    "end_line": 6, "end_column": 30, (where its text ends: the character after it)
//    "computed": false, (true for an unmeasured side computed to close the tract)
//    "curve": null | {"right": true, "radius": 300.0, "delta": 28.6479,
//                     "arc": 150.0, "chord": 148.44}}
// A tract's "stations" holds the beginning and the end of every call, in that order.
std::string ReductionJson(const TractReading& reading, const ReductionStyle& style);
// The same JSON written on `out` as it is made, one station or call at a time, so that a
// tract of many calls never stands in memory as a whole document.
void WriteReductionJson(std::ostream& out, const TractReading& reading,
                        const ReductionStyle& style);

}  // namespace q2::deed
