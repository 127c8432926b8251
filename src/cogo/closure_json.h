// The closure report as JSON, for other programs. The schema (every length and coordinate in
// the report's unit, named by "lengthUnit"; every azimuth in decimal degrees clockwise from
// north, with its text in the report's notation beside it: true (the declination applied)
// except a slip's, which is as the call would be written; areas in each unit of the area
// table; call numbers 1-based):
//
//   {
//     "file": "LOT7.TXT", "title": "Lot 7",
//     "lengthUnit": "ft",
//     "declination": null | {"east": 3.5, "source": "Declination: line"},
//     "loop": {"from": "1", "to": "1", "calls": [1, 2, 3]},
//     "north": "true" | "grid" | "as-written"   (see bearing_north.h),
//     "measured": true | false (false: an unmeasured call closes the loop; no precision),
//     "computedCalls": [{"number": 5, "azimuth": .., "bearing": "..", "distance": ..}],
//     "misclosure": {"north": -0.70, "east": 0.53, "length": 0.88,
//                    "azimuth": 142.87, "bearing": "S 37°07'50\" E",   (true frame)
//                    "perimeter": 2466.05,
//                    "ratio": 2791.8 | null (null: closes exactly),
//                    "precision": "1:2,790" | "exact", "percent": 0.0358},
//     "accept": null | {"ratio": 5000, "precision": "1:5,000", "accepted": false},
//     "adjustment": null | {"method": "compass", "name": "the compass (Bowditch) rule",
//                   "unitWeightError": 1.2 (least squares only),
//                   "stations": [{"name": "1", "north": 0, "east": 0}, ...],  (every point)
//                   "calls": [{"number": 1, "from": "1", "to": "2", "azimuth": 26.17,
//                              "bearing": "N 26°10'12\" E", "distance": 285.12,
//                              "onLoop": true}, ...]},
//     "adjustmentError": "..." (only when "adjustment" is null),
//     "area": {"described": {"sqft": .., "acres": .., "roods": .., "ha": .., "sqm": ..,
//                            "segments": .. (sq ft, signed)},
//              "adjusted": null | {the same}},
//     "blunders": null | {"threshold": 5000, "tried": 90 (0 for measurement error),
//                  "measurementError": false (true: random error gives such a misclosure),
//                  "expectedError": 0.18, "statistic": 2150.3 | null, "statisticLimit": 9.21,
//                  "explained": true (a slip leaves what random error gives),
//                  "slips": [{"call": 3, "kind": "degree-digits",
//                             "description": "degrees transposed",
//                             "azimuth": 45.5, "bearing": "N 45°30'00\" E", "distance": 200,
//                             "ratio": 49312.4 | null, "precision": "1:49,300",
//                             "explains": true}, ...],
//                             (the best first, at most 20)
//                  "missingCall": {"from": "5", "to": "1", "azimuth": .., "bearing": "..",
//                                  "distance": 0.88}}
//   }
#pragma once
#include <string>
#include <vector>

#include "cogo/closure_report.h"
#include "cogo/closure_text.h"
#include "tract/json_stream.h"
#include "tract/tract.h"

namespace q2::cogo {

// The report on `tract` as one JSON object, indented by two, ending in "\n".
std::string ClosureJson(const tract::Tract& tract, const ClosureReport& report,
                        const ReportNotation& notation);

// The same object compact: no white space between its tokens and no "\n" after it.
std::string CompactClosureJson(const tract::Tract& tract, const ClosureReport& report,
                               const ReportNotation& notation);

// The members of ClosureJson's object, to be written with others (tract/json_stream.h); the
// long arrays (the loop's calls, the adjusted stations and calls) are written one element at a
// time. They refer to `tract`, `report` and `notation`, which must outlive them.
std::vector<tract::JsonMember> ClosureMembers(const tract::Tract& tract,
                                              const ClosureReport& report,
                                              const ReportNotation& notation);

}  // namespace q2::cogo
