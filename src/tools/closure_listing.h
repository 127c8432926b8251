// The closure reports of every tract of a file, as `quorbel2 close` prints them: one report
// a tract (cogo's ClosureText or ClosureJson), what places each tract (its ties), and the net
// area of a tract that exceptions are taken out of.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cogo/closure_report.h"
#include "cogo/closure_text.h"
#include "deed/refusal.h"

namespace q2::tools {

// The text of the reports, `reports[i]` that of `reading.tracts[i]` (empty for a tract with no
// calls, described by reference only, and for a center line: "No loop to close: the 3 calls
// are a center line, not a boundary"). A file of several tracts (or a named tract) heads each
// report "Tract N: NAME" ("Exception N from tract M: NAME"). After a tract's report, its ties
// ("Tie from the south quarter corner: N 89°30'00\" E 660.00 ft to 1; not part of the
// closure"), and at the end, for each tract that exceptions are taken out of:
//   Net area of tract 2
//     as described          2500.00 sq ft
//     less exception 3       100.00 sq ft
//     net                   2400.00 sq ft   0.0551 acres   0.0223 ha
// An exception without calls counts with the area its description states ("less exception 3
// 65340.00 sq ft (stated: one and one-half acres)"); an area not known is "not known", and so
// is the net area then, with the area known to be excepted.
// Every line ends in "\n".
// Written to `out` tract by tract.
void WriteClosuresText(std::ostream& out, const deed::TractReading& reading,
                       const std::vector<std::optional<cogo::ClosureReport>>& reports,
                       const cogo::ReportNotation& notation);

// The reports as one JSON object: the keys of the first tract's closure (ClosureJson's schema)
// at the top level, as for a file of one tract, and
//   "warnings": [{"line": 7, "column": 42, "message": "..."}],
//   "tracts": [{"name": "TRACT ONE", "number": 1 (its place in the file, also under --tract)
//               | null, "except_from": null | 1,
//               "closure": null (no calls, or a center line) | {ClosureJson's object},
//               "center_line": false | true (the calls are an open line, not a boundary),
//               "references": ["..."],
//               "ties": [{"mark": "...", "calls": [{"azimuth": 89.5, "bearing": "...",
//                                                   "distance": 660.0}]}]}, ...],
//   "net_areas": [{"tract": 1, "described": 43560.0, "exceptions": [{"tract": 2, "area":
//                  100.0, "stated": false}], "excepted": 100.0, "net": 43460.0}]
//   (square feet; "described", an exception's "area" and "net" are null where not known: a
//   tract without calls has the area its description states, "stated": true, or none)
// A file whose first tract has no calls has "closure": null and no closure keys at the top.
// Written to `out` as it is made, each tract's long arrays one element at a time.
void WriteClosuresJson(std::ostream& out, const deed::TractReading& reading,
                       const std::vector<std::optional<cogo::ClosureReport>>& reports,
                       const cogo::ReportNotation& notation);

}  // namespace q2::tools
