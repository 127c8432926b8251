// Where the texts of the drawing go: station names beside their corners, out of the angle
// their lines make, each call's bearing and distance along its line on either side (a tie's
// too), and, where they do not fit, a line number ("L3") for the line table, or none where
// the numbers crowd the plan and the corners' names are brief and distinct within each tract:
// the table then knows the line by its corners ("12-13"), under its tract's title on a sheet
// of several tracts. Every curve gets a curve number ("C1") beside its arc; each tract its
// name, its "P.O.B." and, when it does not close, its misclosure; each witness what it is with
// its bearing and distance. No text touches another text, a line or a mark (a text set off
// from its spot has a leader back to it, straight or bent once); a name or number with no room
// anywhere is left off and counted.
#pragma once
#include <string>
#include <vector>

#include "plat/label_placer.h"
#include "plat/plat.h"
#include "plat/traverse_marks.h"
#include "tract/tract.h"

namespace q2::plat {

// A corner of the corner table: its name, and feet north and east of the beginning corner of
// the first tract of its group; under the title of its tract (empty when the sheet has one).
struct CornerRow {
  std::string tract;
  std::string name;
  double north = 0;
  double east = 0;
};

struct PlacedLabels : PlacedTexts {
  std::vector<const tract::Call*> numbered;  // calls numbered L1, L2, ... in this order
  // The numbered calls are known in the line table by the names of their ends ("12-13") and
  // have no number on the drawing: the plan was too crowded for the numbers.
  bool byCorners = false;
  std::vector<std::size_t> numberedTracts;  // the tract of each numbered call (its index)
  // On a sheet of several tracts, each one's title by its index, for the line table to head
  // its lines with when they are known by their corners; else empty.
  std::vector<std::string> tractTitles;
  std::vector<const tract::Call*> curves;  // curved calls numbered C1, C2, ... in this order
  // The rows of the corner table, when one is asked for (the layout's, not the labels').
  std::vector<CornerRow> corners;
};

// Labels for `marks`, each wholly within `area` (points of the sheet); the tracts' names
// when `nameTracts`. Where some find no room, other placements follow while that leaves
// fewer without room: those first, the lines known by their corners, all a size smaller
// (never below 6 points). Unless `tablesHaveRoom`, a layout that needs
// a line or curve table is one to be laid out again with room for them: then the labels
// stop as soon as that is known, and only `numbered` and `curves` (a first guess at the
// tables' rows: the lines whose bearings and distances found no room) are to be used.
PlacedLabels PlaceLabels(const TraverseMarks& marks, const PlatOptions& options,
                         TextMeasure& measure, const SheetBounds& area, bool nameTracts,
                         bool tablesHaveRoom);

// The titles of the tracts of `marks` by their index (TractTitle) when they are several; else
// none.
std::vector<std::string> TractTitles(const TraverseMarks& marks);

// What a tract is called on the sheet: its name, else "Tract N" (N counting from 1) or
// "Exception", with "(excepted)" after an exception's name that does not say so.
std::string TractTitle(const tract::Tract& tract, std::size_t index);

}  // namespace q2::plat
