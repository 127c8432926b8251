// The layout of a plat: a tract drawn at a true scale on a sheet of paper, with its station
// names, each call's bearing and distance along its line (or a line number and a line
// table where they do not fit), its curves as arcs with a curve table, a north arrow, a
// graphic scale bar and a title block.
#pragma once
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
  Sheet sheet;
  PlatScale scale;
  bool landscape = false;
  int numberedLines = 0;        // lines whose bearing and distance went to the line table
  int curves = 0;               // rows of the curve table
  std::vector<Box> labels;      // the box of every station name, bearing, distance and number
  int leftOff = 0;              // station names and numbers left off the drawing: no room was left
  std::vector<CallMark> calls;  // where each drawn call lies on the sheet, in the tract's order
};

enum class PlatOutcome {
  kLaidOut,
  kUndrawable,  // the tract has no calls, too many, or coordinates that are not finite
  kNoRoom,      // the scale asked for does not fit the tract on the paper in the orientations
                // allowed, or the line and curve tables leave no room for the drawing
};

// Lays out `tract` (true north up: its declination, when present, turns every call) with
// texts measured by `measure`. Anything but kLaidOut comes with a one-line reason in
// `error`, and `plat` as it was.
PlatOutcome LayOutPlat(const tract::Tract& tract, const PlatOptions& options,
                       const PlatSummary& summary, TextMeasure& measure, Plat& plat,
                       std::string& error);

}  // namespace q2::plat
