// The small phrases that hold a deed description together, as clerks and recorders write
// them: the word that leads into a call ("thence", "TH"), the beginning corner ("the point of
// beginning", "POB", "BEG"), the words that begin a tract ("Beginning at", "COM AT"), and the
// vague directions that are no call ("northerly").
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "deed/description_text.h"

namespace q2::deed {

// "thence", "thense", "then" or the recorders' "TH" / "TH." written as a word of its own.
bool IsThence(const Tokens& t, std::size_t i);

// The token after "thence" and its recorders' period ("TH."); i + 1 otherwise.
std::size_t AfterThence(const Tokens& t, std::size_t i);

// A mention of the beginning corner at token i: "point of beginning", "place of beginning",
// "true point of beginning", "the beginning" (not "the beginning of a curve"), "beginning
// corner", "the first station", "the starting point", "point of commencement", "POB",
// "P.O.B.", "TPOB", "BEG" and "begin" at the end of a call ("TO BEG.", "then to begin"),
// misspelt "begining" too. Returns the token after it, or nullopt.
std::optional<std::size_t> BeginningMention(const Tokens& t, std::size_t i);

// True when the mention at i says the "true" or "actual" point of beginning, which marks the
// end of a tie even where no "Commencing" came before it.
bool IsTrueBeginning(const Tokens& t, std::size_t i);

// A word that opens the description of a tract: "Beginning", "BEG", "Commencing", "COM",
// "Commence" ("Begin" only before "at"), followed by at, on, in, for, from, with or a comma (the
// recorders' BEG and COM by anything), and not after "of", "the" or "to" ("the point of beginning",
// "TO BEG").
bool IsStartWord(const Tokens& t, std::size_t i);

// "Commencing", "Commence", "COM": a start word that (usually) opens a tie.
bool IsCommencing(const Tokens& t, std::size_t i);

// Token i begins a clause: the first token, or the first after a line end, ";", ":", "."
// or ",".
bool IsClauseStart(const Tokens& t, std::size_t i);

// "northerly", "north-easterly", "northeasterly", "southwesterly", ...: a direction no call
// can be drawn on. A word of eight letters or more that differs from one of them in one letter
// after the first and before its last four is the OCR's misreading of it ("NOltherly", not the
// name "Easterby"). Returns the word as it is
// spelt, in lower case ("northerly"), or nullopt.
std::optional<std::string_view> VagueDirection(const Tokens& t, std::size_t i);
bool IsVagueDirection(const Tokens& t, std::size_t i);

// The number at i is no distance: it numbers something ("Lot 7", "Volume 123, Page 45",
// "No. 2229", a date "June 3, 1923"), counts something ("5.3 acres", "0.69 of an acre", "3
// days"), names a mark by its distance ("the 57 mile post") or is an
// ordinal ("3rd", "5th"), or is a coordinate of a point ("A(8000.000,5000.000)").
bool IsNoDistance(const Tokens& t, std::size_t i);

// "the 57 mile post of the west boundary": the number at i names a mark by its distance along
// another line; no distance.
bool IsMilePost(const Tokens& t, std::size_t i);

// "from", "FR", "FR." at i: returns the token after it, or nullopt.
std::optional<std::size_t> FromWord(const Tokens& t, std::size_t i);

// "west (W) of the corner", "north (N) to the place of beginning": the letters of a direction
// word restated in parentheses after it at i. Returns the token after them, or i.
std::size_t AfterRestatedDirection(const Tokens& t, std::size_t i);

// A reporter's page mark at i, a star run onto the page's number after a blank ("North 81.3
// *892feet": page 892 of the volume begins there): no part of the words around it.
bool IsPageMark(const Tokens& t, std::size_t i);

// The text of tokens [first, end) as written, one blank wherever blanks or line ends stood
// between two of them: for remarks, marks and the quotes of warnings.
std::string TokenText(const Tokens& t, std::size_t first, std::size_t end);

}  // namespace q2::deed
