// The closure report as the `close` tool prints it: plain UTF-8 text in the notation and the
// unit of length the user asks for.
#pragma once
#include <string>

#include "cogo/closure_report.h"
#include "tract/notation.h"
#include "tract/tract.h"

namespace q2::cogo {

// How the report writes bearings and lengths.
struct ReportNotation {
  const tract::LengthUnit* unit = nullptr;  // lengths and coordinates; feet when null
  tract::AngleNotation angles;              // bearings
};

// "1:49,300": the precision of a closure whose ratio (perimeter / misclosure) is `ratio`,
// cut down to three significant figures so that it never claims more than the closure
// gives ("1:2,790" for 2791.8, "1:87" for 87.9); "exact" for an infinite ratio; "1:0" for
// a ratio below 1.
std::string PrecisionText(double ratio);

// Reads a `--accept` threshold: "1:5000", "1:5,000" or "5000" (a whole number from 1 to
// 10^9, commas between groups of three allowed). Returns 0 when the text is none of these.
double AcceptRatioNamed(const std::string& text);

// The whole report on `tract` (the report made by CloseTract on it), with the lines in this
// order: what was closed and `declinationLine` (the caller's statement of the declination
// applied, printed as given when not empty), which north the bearings are on (NorthLine:
// every bearing worked out is true when there is a declination; the calls "as written" and a
// slip's "if written" are as the file writes them), the misclosure and precision (or the
// unmeasured call that closes the tract and no precision), the verdict (when a
// threshold was asked for), the adjustment (stations and calls), the areas, and the blunder search
// (when the closure is poor). Every line ends in "\n".
std::string ClosureText(const tract::Tract& tract, const ClosureReport& report,
                        const ReportNotation& notation, const std::string& declinationLine = "");

}  // namespace q2::cogo
