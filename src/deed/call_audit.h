// The words of a description that a reader could take for part of a call but that no call,
// tie, witness or reference took: each is named in a warning, so that nothing is left out of
// a reading without a word.
#pragma once
#include <optional>
#include <vector>

#include "deed/bearing_reading.h"
#include "deed/description_text.h"
#include "deed/length_reading.h"
#include "deed/refusal.h"

namespace q2::deed {

// Warnings, in the order of the text, for the tokens not `accounted` that begin:
//   a length, in digits or in words ("'50 links' is not part of any call"; after a vague direction:
//   "'northerly 200 feet': a vague direction is no call"), but not inches alone (the size of a
//   pipe, a rod or a tree: "a 1/2 inch iron rod", "a white oak 12 in."), nor the width of a road
//   ("a 60 foot right-of-way", "a strip 10 feet wide"), nor an area ("containing 53 poles"), nor
//   miles about which the land lies ("about Six Miles within the Boundary Line"), nor where a
//   point described again lies ("which point is an iron bar ... and distant North from the
//   fence 34 feet"); a quadrant
//   bearing with its angle ("'N 10 W' is not part of any call"); a number with decimals, or with a
//   `lengths.bare` unit any number, that is not a lot, block, book, page, volume, section or the
//   like, an area
//   ("5.3 acres"), a date or an ordinal ("3rd").
// A warning names the line and column of its first token and quotes the words.
std::vector<Warning> AuditWords(const Tokens& t, const std::vector<bool>& accounted,
                                const LengthSettings& lengths);

// Warnings for the numbers in the words of a call between its direction and its distance,
// tokens [first, end), that the call does not use and that could be part of its bearing or
// its distance ("thence north A1% along the line two chains": the OCR's degree sign, a digit
// that changes nothing of the call). Exempt, as the remark of the call keeps them:
//   a number that names or counts something or is a date, an ordinal or a coordinate ("along
//   Lot 7", "Lots 1 and 2", "the Jones 1/3 league", "the 3rd line"), but not one marked "%";
//   a length written "at" a point of the line ("crossing a branch at 40 poles, in all ..."),
//   inches alone ("a 1/2 inch rod") and the width of a road.
// A warning names the line and column of the number and quotes it with the call's words.
std::vector<Warning> AuditCallWords(const Tokens& t, std::size_t first, std::size_t end,
                                    const LengthSettings& lengths);

// Warnings for a bearing and a length of a call read with something taken for granted, their
// print being damaged (BearingRead::assumed, LengthRead::assumed): each names the words, the
// reading and what was assumed ("'2 5. O feet' is read as 25.0 ft: the blanks inside the number
// left out and the letter O read as 0"). None for a bearing and a length read as written.
std::vector<Warning> AuditAssumed(const Tokens& t, const std::optional<BearingRead>& bearing,
                                  const std::optional<LengthRead>& length);

}  // namespace q2::deed
