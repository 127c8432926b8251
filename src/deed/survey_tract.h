// The calls of a survey file's shot table, and the shot table of a tract, so that the tools
// read what the interactive program writes and write what it reads.
#pragma once
#include <optional>
#include <string>

#include "deed/refusal.h"
#include "model/shot_table.h"
#include "tract/tract.h"

namespace q2::deed {

// The tract of a shot table read from a survey file named `file` (rows 0 to RowCount - 1,
// row 0 the header): row 1's To is the beginning corner, every later row a call from its From
// to its To with its Direction (degrees) and Distance (feet); names and remarks turn from
// code page 437 into UTF-8; each call's line is its record's first line (4 row + 1). The
// title is the label of the survey (row 1's entry record after its declination), else the
// header's remark unless it is the usual list of fields. A declination other than 0 in row
// 1's entry record (the program's own, west positive) becomes the tract's, east positive.
// Refused (line of the record, column 1) when the table holds no shot, or a shot's distance
// is negative, infinite or not a number.
TractReading TractFromShots(const ShotTable& table, const std::string& file);

// The most calls a survey file can hold: rows 0 to 99 are what the program reads back.
inline constexpr int kMostSurveyCalls = 98;

// The shot table of `tract` in the TOLBERN dialect, as the interactive program writes it:
// header row with `header` as its To after "Data for TOLBERN0. " and `opened` ("12-22-2026
// 10:30:00") in its Data; the beginning corner with the title as its label; one row per call
// with the chord of a curve and the curve's data before the remark; the increments and sums
// from tract::Reduce (declination applied, as the program does). Texts turn into code page
// 437 ('?' for characters it has not) and are made safe for the file: a double quote in a
// station name becomes an apostrophe, line ends and other control characters become blanks.
// nullopt when the tract has more than kMostSurveyCalls calls or a number a survey file
// cannot hold (beyond the single range).
std::optional<ShotTable> ShotsFromTract(const tract::Tract& tract, const std::string& header,
                                        const std::string& opened);

}  // namespace q2::deed
