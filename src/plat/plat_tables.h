// The line table (the bearing and distance of each numbered line, known by its number or by
// the names of its ends) and the curve table (radius, arc, delta, chord bearing and chord of
// each curve), set in blocks of columns from the right edge, top-aligned, a block continuing
// in the next one to its left when it is longer than the room. Lines known by their corners on
// a sheet of several tracts stand tract by tract, each tract's under a row of its title (cut
// to the table's width), repeated "(cont.)" atop a block that goes on with its rows. A column
// whose figures share one unit names it once, in its head. The corner table, on request,
// gives each corner's coordinates north and east of the beginning corner. What one sheet has no
// room for goes on from where it stopped on the next.
#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "plat/call_labels.h"
#include "plat/plat.h"

namespace q2::plat {

inline constexpr double kTableRow = 10;  // points from one row of a table to the next

// Where a table's rows are cut between two sheets: the table (0 the line table, 1 the curve
// table, 2 the corner table, 3 past them all) and its row (a tract's title among them) that
// the next sheet goes on with.
struct TablesCut {
  std::size_t table = 0;
  std::size_t row = 0;
  bool operator==(const TablesCut&) const = default;
};
inline constexpr TablesCut kTablesDone{3, 0};

// The room the tables take, in points: their blocks side by side, as wide as all of them and
// as tall as the tallest; 0 by 0 when there is no row set. `end` is the first row not set:
// kTablesDone when every row is.
struct TablesSize {
  double width = 0;
  double height = 0;
  TablesCut end = kTablesDone;
  std::vector<double> blocks;  // the width of each block set, from the right
};

// Sets the tables of `placed` from the row `from` on with their right edge at `right` and
// their top at `top`, no block taller than `height` points and, block by block leftward,
// only the blocks that fit within `across` points of `right`, appending their texts and
// strokes to `sheet` unless it is nullptr. Returns the room they take and where they stopped;
// infinitely wide and tall when `height` has no room for one row. A block that goes on with
// rows of a table is titled "(cont.)", and one that goes on with a tract's rows begins with
// its title again.
TablesSize SetTables(const PlacedLabels& placed, const PlatOptions& options, TextMeasure& measure,
                     double right, double top, double height, Sheet* sheet, TablesCut from = {},
                     double across = std::numeric_limits<double>::infinity());

// What of the tables of `placed` stands from the row `from` on to the row `to`: its lines,
// curves and corners (tracts' titles not counted), the names of the tables they are of
// ("line", "curve", "corner"), and the key of the first of them ("L36", "36\u201337", "C1",
// a corner's name; empty when none).
struct TablesRest {
  std::size_t lines = 0;
  std::size_t curves = 0;
  std::size_t corners = 0;
  std::vector<std::string> tables;
  std::string first;
};
TablesRest RowsFrom(const PlacedLabels& placed, const PlatOptions& options, TablesCut from,
                    TablesCut to = kTablesDone);

}  // namespace q2::plat
