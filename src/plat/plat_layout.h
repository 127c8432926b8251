// The layout of a plat, its entry point: the tracts of a description drawn at a true scale
// on a sheet of paper, each corner with its name and the symbol of its monument, each call's
// bearing and distance along its line (or a line number and a line table where they do not
// fit), curves as arcs with a curve table (their rows going on over further sheets where
// the first has no room for them), ties dashed, witnesses with their bearings,
// exceptions hatched, each tract's point of beginning and misclosure, a north arrow, a
// legend, a graphic scale bar and a title block.
//
// The sheet it makes (plat/sheet.h) is all a renderer needs: cairo's for PDF, SVG and PNG,
// or any other that draws strokes, arcs, fills and turned texts in points.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "plat/label_space.h"
#include "plat/paper.h"
#include "plat/plat.h"
#include "plat/sheet.h"
#include "plat/traverse_marks.h"
#include "tract/tract.h"

namespace q2::plat {

struct Plat {
  Sheet sheet;  // the first sheet: the drawing, and as much of the tables as it has room for
  // The sheets after the first, of the same paper: the rows of the tables the first had no
  // room for, each sheet with a small title block that says what it goes on with.
  std::vector<Sheet> further;
  std::size_t continuedSheets = 0;  // of `further`, the first ones: those of the tables
  int continuedLines = 0;           // lines of the line table set on the further sheets
  int continuedCurves = 0;          // rows of the curve table set on the further sheets
  int continuedCorners = 0;         // rows of the corner table set on the further sheets
  std::string continuedFrom;        // the key of the first row there ("L36", "36-37", "C1")
  PlatScale scale;
  bool landscape = false;
  int numberedLines = 0;   // lines whose bearing and distance went to the line table
  int curves = 0;          // rows of the curve table
  bool byCorners = false;  // the line table knows its lines by their corners' names ("12-13"),
                           // the drawing numbering none
  // The box of every text of the drawing (names, bearings, distances, numbers, notes): the
  // first labels.size() texts of the sheet, in order.
  std::vector<Box> labels;
  std::vector<Stroke> leaders;  // from a spot to its text set off from it, among the strokes too
  int leftOff = 0;              // station names and numbers left off the drawing: no room was left,
                                // nor on a detail
  std::vector<Spot> leftOffAt;  // the spot of each left off the first sheet (some of them on a
                                // detail)
  // The details on further sheets, each drawing a group of tracts alone at a larger scale,
  // where the first sheet had no room for some of their names: "LESS AND EXCEPT at 1 in = 200
  // ft on sheet 3".
  std::vector<std::string> details;
  int drawn = 0;       // tracts drawn
  bool apart = false;  // tracts drawn side by side, the description placing none by another
  // Where each side of each tract drawn lies on the sheet, tract by tract in the order of
  // their calls (ties are not among them).
  std::vector<CallMark> calls;
};

// The sheets of `plat` as one, each below the one before, as wide as the widest: the one
// image an SVG or a PNG (or the desk's view) makes of them. The first keeps its place.
Sheet AllSheets(const Plat& plat);

enum class PlatOutcome {
  kLaidOut,
  kUndrawable,  // no tract has calls, they are too many, or their coordinates are not finite
  kNoRoom,      // the scale asked for does not fit the tracts on the paper in the orientations
                // allowed
};

// Lays out `tracts` (true north up: each one's declination, when present, turns its calls;
// those without calls are left out) with texts
// measured by `measure`. `summaries` holds what the closure report says of each tract, one
// per tract, or is empty. Anything but kLaidOut comes with a one-line reason in `error`,
// and `plat` as it was.
PlatOutcome LayOutPlat(std::span<const tract::Tract> tracts, const PlatOptions& options,
                       std::span<const PlatSummary> summaries, TextMeasure& measure, Plat& plat,
                       std::string& error);

}  // namespace q2::plat
