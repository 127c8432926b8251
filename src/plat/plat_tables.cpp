#include "plat/plat_tables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plat/plain_texts.h"
#include "plat/plat_texts.h"

namespace q2::plat {
namespace {

constexpr TextStyle kTitleStyle{7, true};
constexpr TextStyle kHeadStyle{6.5, true};
constexpr TextStyle kCellStyle{6.5, false};
constexpr double kRow = kTableRow;
constexpr double kCellPadding = 3;  // points each side of the widest text of a column
constexpr double kBlockGap = 8;     // points between blocks

// A row of one cell heads the rows after it across the whole table (a tract's title).
struct Table {
  std::string title;
  std::vector<std::string> head;
  std::vector<std::vector<std::string>> rows;
};

bool Heading(const std::vector<std::string>& row) {
  return row.size() == 1;
}

// A column whose every cell is a number and one unit of four letters or more ("71.57 feet")
// gives the unit once, as its head ("Feet"), and the numbers alone.
void UnitToHead(Table& table, std::size_t column) {
  std::string unit;
  for (const auto& row : table.rows) {
    if (Heading(row)) continue;
    const std::string& cell = row[column];
    std::size_t space = cell.rfind(' ');
    if (space == std::string::npos || space == 0 || cell.find_first_not_of("0123456789.,") != space)
      return;
    std::string word = cell.substr(space + 1);
    bool letters = word.size() >= 4 && std::all_of(word.begin(), word.end(), [](char c) {
                     return std::islower(static_cast<unsigned char>(c));
                   });
    if (!letters || (!unit.empty() && word != unit)) return;
    unit = word;
  }
  if (unit.empty()) return;
  table.head[column] =
      static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0]))) + unit.substr(1);
  for (auto& row : table.rows)
    if (!Heading(row)) row[column].resize(row[column].rfind(' '));
}

// The lines known by their corners on a sheet of several tracts stand tract by tract, each
// tract's under its title, the corners' names repeating from tract to tract.
Table LineTable(const PlacedLabels& placed, const PlatOptions& options) {
  Table table{"LINE TABLE", {"Line", "Bearing", "Distance"}, {}};
  std::vector<std::size_t> order(placed.numbered.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  bool grouped = placed.byCorners && !placed.tractTitles.empty() &&
                 placed.numberedTracts.size() == placed.numbered.size();
  if (grouped)
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return placed.numberedTracts[a] < placed.numberedTracts[b];
    });
  for (std::size_t n = 0; n < order.size(); ++n) {
    std::size_t i = order[n];
    std::size_t tract = grouped ? placed.numberedTracts[i] : 0;
    if (grouped && (n == 0 || placed.numberedTracts[order[n - 1]] != tract))
      table.rows.push_back(
          {tract < placed.tractTitles.size() ? placed.tractTitles[tract] : std::string()});
    const tract::Call& call = *placed.numbered[i];
    std::string key = placed.byCorners ? Shortened(call.from) + "\u2013" + Shortened(call.to)
                                       : "L" + std::to_string(i + 1);
    table.rows.push_back({key, BearingLabel(call, options), DistanceLabel(call, options)});
  }
  UnitToHead(table, 2);
  return table;
}

Table CurveTable(const PlacedLabels& placed, const PlatOptions& options) {
  Table table{"CURVE TABLE", {"Curve", "Radius", "Arc", "Delta", "Chord bearing", "Chord"}, {}};
  for (std::size_t i = 0; i < placed.curves.size(); ++i) {
    const tract::Call& call = *placed.curves[i];
    const tract::Curve& curve = *call.curve;
    table.rows.push_back({"C" + std::to_string(i + 1), LengthLabel(curve.radius, options),
                          LengthLabel(curve.arc, options),
                          AngleLabel(curve.delta) + (curve.right ? " R" : " L"),
                          BearingLabel(call, options), LengthLabel(call.distance, options)});
  }
  return table;
}

// The corners of several tracts stand under their tracts' titles.
Table CornerTable(const PlacedLabels& placed, const PlatOptions& options) {
  Table table{"CORNER TABLE", {"Corner", "North", "East"}, {}};
  std::string unit;
  for (std::size_t i = 0; i < placed.corners.size(); ++i) {
    const CornerRow& corner = placed.corners[i];
    if (!corner.tract.empty() && (i == 0 || placed.corners[i - 1].tract != corner.tract))
      table.rows.push_back({corner.tract});
    std::string north = LengthLabel(corner.north, options),
                east = LengthLabel(corner.east, options);
    unit = north.substr(north.rfind(' ') + 1);
    table.rows.push_back({Shortened(corner.name), north.substr(0, north.rfind(' ')),
                          east.substr(0, east.rfind(' '))});
  }
  for (std::size_t c = 1; c < 3 && !unit.empty(); ++c) table.head[c] += " (" + unit + ")";
  return table;
}

// The tables of `placed`, in the order they are set.
std::array<Table, 3> Tables(const PlacedLabels& placed, const PlatOptions& options) {
  return {LineTable(placed, options), CurveTable(placed, options), CornerTable(placed, options)};
}

std::vector<double> ColumnWidths(const Table& table, TextMeasure& measure) {
  std::vector<double> widths;
  for (const std::string& head : table.head)
    widths.push_back(measure.Measure(head, kHeadStyle).width);
  for (const auto& row : table.rows)
    for (std::size_t c = 0; c < row.size() && !Heading(row); ++c)
      widths[c] = std::max(widths[c], measure.Measure(row[c], kCellStyle).width);
  for (double& width : widths) width += 2 * kCellPadding;
  return widths;
}

// `text` cut (with "…") to fit `width` points less the padding.
std::string Fitted(const std::string& text, double width, TextMeasure& measure) {
  std::string fitted = text;
  for (std::size_t most = text.size(); most > 0; --most) {
    if (measure.Measure(fitted, kHeadStyle).width <= width - 2 * kCellPadding) break;
    fitted = Shortened(text, most - 1);
  }
  return fitted;
}

void AddText(Sheet& sheet, const std::string& text, double x, double y, const TextStyle& style) {
  sheet.texts.push_back({text, {x, y}, 0, style});
}

void AddRule(Sheet& sheet, double x0, double y0, double x1, double y1) {
  sheet.strokes.push_back({{{x0, y0}, {x1, y1}}, 0.4, false, false});
}

// One block: the title (" (cont.)" when `continued`), the head and `rows` of `table`, left
// edge at `left`.
void SetBlock(const Table& table, const std::vector<std::vector<std::string>>& rows, bool continued,
              const std::vector<double>& widths, double left, double top, Sheet& sheet) {
  double width = 0;
  for (double w : widths) width += w;
  AddText(sheet, table.title + (continued ? " (cont.)" : ""), left + width / 2, top + kRow / 2,
          kTitleStyle);
  double headTop = top + kRow, bottom = headTop + kRow * static_cast<double>(1 + rows.size());
  sheet.strokes.push_back(
      {{{left, headTop}, {left + width, headTop}, {left + width, bottom}, {left, bottom}},
       0.6,
       true,
       false});
  AddRule(sheet, left, headTop + kRow, left + width, headTop + kRow);
  auto rowTop = [&](std::size_t r) { return headTop + kRow * static_cast<double>(1 + r); };
  // The column rules run through the rows between headings, a heading ruled above and below.
  std::vector<double> ruleFrom{headTop};
  std::vector<double> ruleTo;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!Heading(rows[r])) continue;
    AddText(sheet, rows[r][0], left + width / 2, rowTop(r) + kRow / 2, kHeadStyle);
    AddRule(sheet, left, rowTop(r), left + width, rowTop(r));
    AddRule(sheet, left, rowTop(r) + kRow, left + width, rowTop(r) + kRow);
    ruleTo.push_back(rowTop(r));
    ruleFrom.push_back(rowTop(r) + kRow);
  }
  ruleTo.push_back(bottom);
  double x = left;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    for (std::size_t k = 0; c > 0 && k < ruleFrom.size(); ++k)
      if (ruleTo[k] > ruleFrom[k]) AddRule(sheet, x, ruleFrom[k], x, ruleTo[k]);
    AddText(sheet, table.head[c], x + widths[c] / 2, headTop + kRow / 2, kHeadStyle);
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (!Heading(rows[r]))
        AddText(sheet, rows[r][c], x + widths[c] / 2, rowTop(r) + kRow / 2, kCellStyle);
    x += widths[c];
  }
}

// `size` with the room of blocks set from `right` to `edge`, the tallest of `tallest` rows.
TablesSize Sized(TablesSize size, double right, double edge, std::size_t tallest) {
  if (tallest == 0) return {0, 0, size.end, {}};
  size.width = right - edge - kBlockGap;
  size.height = kRow * static_cast<double>(tallest + 2);
  return size;
}

}  // namespace

TablesSize SetTables(const PlacedLabels& placed, const PlatOptions& options, TextMeasure& measure,
                     double right, double top, double height, Sheet* sheet, TablesCut from,
                     double across) {
  double rowsPerBlock = std::floor(height / kRow) - 2;  // the title and the head
  std::array<Table, 3> tables = Tables(placed, options);
  TablesSize size;
  if (placed.numbered.empty() && placed.curves.empty() && placed.corners.empty()) return size;
  if (rowsPerBlock < 1) {
    double infinite = std::numeric_limits<double>::infinity();
    return {infinite, infinite, from, {}};
  }
  auto perBlock = static_cast<std::size_t>(rowsPerBlock);
  double edge = right;
  std::size_t tallest = 0;
  for (std::size_t t = from.table; t < tables.size(); ++t) {
    Table& table = tables[t];
    std::vector<double> widths = ColumnWidths(table, measure);
    double width = 0;
    for (double w : widths) width += w;
    for (auto& row : table.rows)
      if (Heading(row)) row[0] = Fitted(row[0], width, measure);
    std::size_t start = t == from.table ? std::min(from.row, table.rows.size()) : 0;
    // A block that goes on with a tract's rows begins with its heading again.
    std::string heading;
    for (std::size_t r = 0; r < start; ++r)
      if (Heading(table.rows[r])) heading = table.rows[r][0];
    for (std::size_t first = start, last = start; first < table.rows.size(); first = last) {
      if (right - (edge - width) > across) {
        size.end = {t, first};
        return Sized(size, right, edge, tallest);
      }
      bool carried = !heading.empty() && !Heading(table.rows[first]) && perBlock > 1;
      last = std::min(table.rows.size(), first + perBlock - (carried ? 1 : 0));
      // A heading goes with its first row into the next block.
      if (last < table.rows.size() && last - first > 1 && Heading(table.rows[last - 1])) --last;
      if (sheet) {
        std::vector<std::vector<std::string>> rows;
        if (carried) rows.push_back({Fitted(heading + " (cont.)", width, measure)});
        rows.insert(rows.end(), table.rows.begin() + static_cast<std::ptrdiff_t>(first),
                    table.rows.begin() + static_cast<std::ptrdiff_t>(last));
        SetBlock(table, rows, first > 0, widths, edge - width, top, *sheet);
      }
      for (std::size_t r = first; r < last; ++r)
        if (Heading(table.rows[r])) heading = table.rows[r][0];
      edge -= width + kBlockGap;
      size.blocks.push_back(width);
      tallest = std::max(tallest, last - first + (carried ? 1 : 0));
    }
  }
  return Sized(size, right, edge, tallest);
}

TablesRest RowsFrom(const PlacedLabels& placed, const PlatOptions& options, TablesCut from,
                    TablesCut to) {
  std::array<Table, 3> tables = Tables(placed, options);
  constexpr const char* kNames[] = {"line", "curve", "corner"};
  TablesRest rest;
  for (std::size_t t = from.table; t < tables.size() && t <= to.table; ++t) {
    std::size_t counted = 0;
    std::size_t end =
        t == to.table ? std::min(to.row, tables[t].rows.size()) : tables[t].rows.size();
    for (std::size_t r = t == from.table ? from.row : 0; r < end; ++r) {
      const std::vector<std::string>& row = tables[t].rows[r];
      if (Heading(row)) continue;
      if (rest.first.empty()) rest.first = row[0];
      ++counted;
    }
    (t == 0 ? rest.lines : t == 1 ? rest.curves : rest.corners) += counted;
    if (counted > 0) rest.tables.push_back(kNames[t]);
  }
  return rest;
}

}  // namespace q2::plat
