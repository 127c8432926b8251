#include "plat/plat_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>
#include <unordered_map>

#include "plat/call_labels.h"
#include "plat/plat_figure.h"
#include "plat/plat_furniture.h"
#include "plat/plat_symbols.h"
#include "plat/plat_tables.h"
#include "plat/traverse_marks.h"

namespace q2::plat {
namespace {

constexpr double kMargin = 36;           // points from the paper's edge to the border
constexpr double kStrip = 100;           // points: the least height of the strip of arrow,
                                         // legend, bar and title
constexpr double kTitleWidth = 260;      // points, at most
constexpr double kLabelInset = 4;        // points from the border to the room of labels
constexpr double kTractInset = 26;       // points from the room of labels to the tract
constexpr double kTableGap = 8;          // points between the drawing and the tables
constexpr double kSmallestDrawing = 72;  // points of drawing, at least, each way
constexpr double kGroupGap = 0.3;        // of the largest group's extent, between groups
constexpr double kHatchSpacing = 5;      // points between the lines of an exception's hatching
constexpr double kHatchClearance = 1;    // points between hatching and a text over it
constexpr std::size_t kMostCalls = 1000;
constexpr int kAttempts = 4;  // layouts with tables made wider before the widest possible
constexpr std::size_t kManySheets = 99;  // sheets of a plat, for the room their numbers take
constexpr double kInfinite = std::numeric_limits<double>::infinity();

struct Page {
  double width;
  double height;
  SheetBounds border;
  SheetBounds labels;  // the room of the drawing and the tables
  double stripTop;
};

Page PageOf(const Paper& paper, bool landscape, double strip) {
  Page page{
      landscape ? paper.height : paper.width, landscape ? paper.width : paper.height, {}, {}, 0};
  page.border = {kMargin, kMargin, page.width - kMargin, page.height - kMargin};
  page.stripTop = page.border.bottom - strip;
  page.labels = {page.border.left + kLabelInset, page.border.top + kLabelInset,
                 page.border.right - kLabelInset, page.stripTop - kLabelInset};
  return page;
}

double TitleLeft(const Page& page) {
  return std::max(page.border.right - kTitleWidth,
                  page.border.left + (page.border.right - page.border.left) / 2);
}

// The measure of each text once: layouts in two orientations and with tables of several
// widths measure the same texts many times.
class RememberingMeasure : public TextMeasure {
 public:
  explicit RememberingMeasure(TextMeasure& measure) : measure_(measure) {}
  TextMetrics Measure(std::string_view text, const TextStyle& style) override {
    // The text, then the size's bytes and the weight.
    std::string key(text);
    char size[sizeof style.size];
    std::memcpy(size, &style.size, sizeof size);
    key.append(size, sizeof size);
    key += style.bold ? 'b' : 'r';
    auto known = known_.find(key);
    if (known != known_.end()) return known->second;
    TextMetrics metrics = measure_.Measure(text, style);
    known_.emplace(std::move(key), metrics);
    return metrics;
  }

 private:
  TextMeasure& measure_;
  std::unordered_map<std::string, TextMetrics> known_;
};

// The groups of tracts side by side (in a row, else in a column) with a gap between them,
// and the box of them all in feet, x east and y south.
SheetBounds Arrange(std::vector<FigureGroup>& groups, bool row) {
  std::vector<SheetBounds> bounds;
  double largest = 0;
  for (const FigureGroup& group : groups) {
    bounds.push_back(BoundsOf(MarkTraverse({&group, 1}, {})));
    largest = std::max({largest, bounds.back().right - bounds.back().left,
                        bounds.back().bottom - bounds.back().top});
  }
  double gap = kGroupGap * largest, cursor = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const SheetBounds& b = bounds[i];
    double east = row ? cursor - b.left : -(b.left + b.right) / 2;
    double south = row ? -(b.top + b.bottom) / 2 : cursor - b.top;
    Move(groups[i], -south, east);
    cursor += (row ? b.right - b.left : b.bottom - b.top) + gap;
  }
  return BoundsOf(MarkTraverse(groups, {}));
}

// Everything of one layout but the sheet.
struct Attempt {
  PlatScale scale;
  TraverseMarks marks;
  PlacedLabels labels;
  SheetBounds drawing;
};

class Layout {
 public:
  Layout(std::span<const tract::Tract> tracts, const PlatOptions& options,
         std::span<const PlatSummary> summaries, TextMeasure& measure)
      : tracts_(tracts), options_(options), measure_(measure), groups_(GroupTracts(tracts)) {
    for (const FigureGroup& group : groups_)
      for (const TractFigure& figure : group.tracts) {
        drawn_.push_back(figure.tract);
        if (figure.index < summaries.size()) summaries_.push_back(summaries[figure.index]);
      }
  }

  bool Drawable(std::string& error) const {
    if (groups_.empty()) {
      error = tracts_.size() > 1 ? "no tract of the description has calls to draw"
                                 : "the tract has no calls to draw";
      return false;
    }
    std::size_t calls = 0;
    for (const tract::Tract* tract : drawn_) calls += tract->calls.size();
    if (calls > kMostCalls) {
      error = "a plat draws at most " + std::to_string(kMostCalls) + " calls; the tract has " +
              std::to_string(calls);
      return false;
    }
    for (const FigureGroup& group : groups_)
      for (const TractFigure& figure : group.tracts)
        for (const tract::Point& point : figure.points)
          if (!std::isfinite(point.north) || !std::isfinite(point.east)) {
            error = "the coordinates of the tract are too large to draw";
            return false;
          }
    return true;
  }

  // The plat in one orientation: its tables beside the drawing on one sheet while nothing
  // is left off so, else as many of their blocks beside it as cost the drawing neither its
  // scale nor a text, the rest of their rows on further sheets.
  bool Run(bool landscape, Plat& plat, std::string& error) {
    Plat one;
    bool single = OneSheet(landscape, one, error);
    if (single && one.leftOff == 0) {
      plat = std::move(one);
      return true;
    }
    Plat several;
    std::string severalError;
    bool continued = Continued(landscape, several, severalError);
    if (continued && (!single || several.leftOff < one.leftOff)) {
      plat = std::move(several);
      return true;
    }
    if (!single) error = severalError;
    if (single) plat = std::move(one);
    return single;
  }

 private:
  // The page of `landscape` with a strip tall enough for the title block of `notes`.
  Page PageFor(bool landscape, const std::vector<std::string>& notes) {
    Page page = PageOf(*options_.paper, landscape, kStrip);
    double titleWidth = page.border.right - TitleLeft(page) - 10;
    TitleLines provisional = Title(EngineeringScale(100000), notes);
    page = PageOf(*options_.paper, landscape,
                  std::max(kStrip, TitleBlockHeight(provisional, titleWidth, measure_)));
    arranged_ = groups_;
    ground_ = Arrange(arranged_,
                      page.labels.right - page.labels.left >= page.labels.bottom - page.labels.top);
    return page;
  }

  // The tables beside the drawing on the one sheet, a column at the right or a band across
  // the top, made roomier until they fit.
  bool OneSheet(bool landscape, Plat& plat, std::string& error) {
    Page page = PageFor(landscape, {});
    TablesSize reserved;  // a column at the right (width) or a band at the top (height)
    for (int attempt = 0; attempt <= kAttempts; ++attempt) {
      Attempt a;
      if (!Draw(page, reserved, false, a, error)) return false;
      TablesSize tables = Tables(page, a.labels, nullptr, Tall(page));
      if (std::isinf(tables.width)) {
        error = NoRoom();
        return false;
      }
      bool inColumn = reserved.height == 0 && tables.width <= reserved.width;
      TablesSize band = reserved.height > 0 ? Band(page, a.labels) : TablesSize{};
      bool inBand = reserved.height > 0 && band.height <= reserved.height;
      if (inColumn || inBand)
        return Compose(page, a, inBand ? band.height : Tall(page), kInfinite, landscape, plat,
                       error);
      reserved = attempt + 1 < kAttempts ? Roomier(page, tables, Band(page, a.labels))
                                         : WidestTables(page);
    }
    error = NoRoom();
    return false;
  }

  // The drawing with the whole room of the sheet, or with the most blocks of its tables
  // beside it that keep its scale and leave no more off; the rest of their rows on further
  // sheets.
  bool Continued(bool landscape, Plat& plat, std::string& error) {
    Page page = PageFor(landscape, {SheetsNote(kManySheets, true, true)});
    Attempt bare;
    if (!Draw(page, {}, true, bare, error)) return false;
    std::vector<double> blocks = Tables(page, bare.labels, nullptr, Tall(page)).blocks;
    double across = 0;
    std::vector<double> edges;
    for (double block : blocks) edges.push_back(across += block + (edges.empty() ? 0 : kTableGap));
    for (std::size_t k = edges.size(); k > 0; --k) {
      TablesSize reserved{edges[k - 1], 0, {}, {}};
      PlatScale scale;
      std::string unused;
      if (!ScaleIn(DrawingRoom(page, reserved), scale, unused) ||
          scale.feetPerInch != bare.scale.feetPerInch)
        continue;
      Attempt beside;
      if (Draw(page, reserved, true, beside, unused) &&
          beside.labels.leftOff <= bare.labels.leftOff)
        return Compose(page, beside, Tall(page), reserved.width, landscape, plat, error);
      break;
    }
    return Compose(page, bare, Tall(page), 0, landscape, plat, error);
  }

  // What the title block of the first sheet says of the sheets after it, where `lines` and
  // `curves` tell which tables go on there.
  static std::string SheetsNote(std::size_t sheets, bool lines, bool curves) {
    std::string tables = lines && curves ? "the line and curve tables continue"
                         : lines         ? "the line table continues"
                                         : "the curve table continues";
    std::string on = sheets == 2   ? "sheet 2"
                     : sheets == 3 ? "sheets 2 and 3"
                                   : "sheets 2 to " + std::to_string(sheets);
    return "Sheet 1 of " + std::to_string(sheets) + ": " + tables + " on " + on;
  }

  TitleLines Title(const PlatScale& scale, std::vector<std::string> notes) const {
    if (groups_.size() > 1)
      notes.insert(notes.begin(),
                   "The tracts are drawn apart: the description places none of them "
                   "relative to another");
    return TitleBlockLines(drawn_, summaries_, scale, options_, notes);
  }

  // The room left for the drawing by `reserved`.
  static SheetBounds DrawingRoom(const Page& page, const TablesSize& reserved) {
    SheetBounds room = page.labels;
    if (reserved.width > 0) room.right -= reserved.width + kTableGap;
    if (reserved.height > 0) room.top += reserved.height + kTableGap;
    return room;
  }

  // How many points of paper a foot of the tracts may take in `room`.
  double Fit(const SheetBounds& room) const {
    double width = room.right - room.left - 2 * kTractInset;
    double height = room.bottom - room.top - 2 * kTractInset;
    double groundWidth = ground_.right - ground_.left, groundHeight = ground_.bottom - ground_.top;
    double fit = std::min(width, height);
    if (groundWidth > 0) fit = std::min(fit, width / groundWidth);
    if (groundHeight > 0) fit = std::min(fit, height / groundHeight);
    return fit;
  }

  // The tables as a column at the right (`tables`, its blocks as tall as the room) or as a
  // band across the top (`band`, its blocks as short as fit across the room), whichever leaves
  // the drawing the larger scale.
  TablesSize Roomier(const Page& page, const TablesSize& tables, const TablesSize& band) const {
    TablesSize column{tables.width, 0, {}, {}}, across{0, band.height, {}, {}};
    if (std::isinf(band.height)) return column;
    return Fit(DrawingRoom(page, across)) > Fit(DrawingRoom(page, column)) ? across : column;
  }

  // The scale of the drawing in `room`: the one asked for, or the largest engineering scale
  // that fits; false with the reason in `error` when the room is too small or the scale asked
  // for does not fit.
  bool ScaleIn(const SheetBounds& room, PlatScale& scale, std::string& error) const {
    double width = room.right - room.left - 2 * kTractInset;
    double height = room.bottom - room.top - 2 * kTractInset;
    if (width < kSmallestDrawing || height < kSmallestDrawing) {
      error = NoRoom();
      return false;
    }
    double groundWidth = ground_.right - ground_.left, groundHeight = ground_.bottom - ground_.top;
    double needed = std::max(groundWidth / width, groundHeight / height) * kPointsPerInch;
    scale = options_.scale ? *options_.scale : FittingEngineeringScale(needed, 1);
    if (scale.feetPerInch >= needed * (1 - 1e-9)) return true;
    error = "at " + scale.text + " the tract (" + Inches(groundWidth, scale) + " by " +
            Inches(groundHeight, scale) + ") is larger than the drawing room (" + Inches(width) +
            " by " + Inches(height) + ")";
    return false;
  }

  // The drawing at the scale that fits the room the tables leave; its labels stop once a
  // table is known to be wanted unless `tablesHaveRoom` or the tables are reserved room.
  bool Draw(const Page& page, const TablesSize& reserved, bool tablesHaveRoom, Attempt& a,
            std::string& error) {
    a.drawing = DrawingRoom(page, reserved);
    if (!ScaleIn(a.drawing, a.scale, error)) return false;
    GroundFrame frame;
    frame.pointsPerFoot = kPointsPerInch / a.scale.feetPerInch;
    frame.originX = (a.drawing.left + a.drawing.right) / 2 -
                    (ground_.left + ground_.right) / 2 * frame.pointsPerFoot;
    frame.originY = (a.drawing.top + a.drawing.bottom) / 2 -
                    (ground_.top + ground_.bottom) / 2 * frame.pointsPerFoot;
    a.marks = MarkTraverse(arranged_, frame);
    bool nameTracts = drawn_.size() > 1 || !drawn_.front()->name.empty();
    tablesHaveRoom = tablesHaveRoom || reserved.width > 0 || reserved.height > 0;
    a.labels = PlaceLabels(a.marks, options_, measure_, a.drawing, nameTracts, tablesHaveRoom);
    return true;
  }

  // The tables of `labels` from `from` on, no block taller than `height` points, the blocks
  // that fit within `across` points.
  TablesSize Tables(const Page& page, const PlacedLabels& labels, Sheet* sheet, double height,
                    TablesCut from = {}, double across = kInfinite) {
    return SetTables(labels, options_, measure_, page.labels.right, page.labels.top, height, sheet,
                     from, across);
  }

  // The height of the room of the drawing and the tables: the tallest a block may be.
  static double Tall(const Page& page) { return page.labels.bottom - page.labels.top; }

  // The tables as a band across the top of the room: the fewest rows a block that lets the
  // blocks fit across; infinitely tall when no such band fits the room.
  TablesSize Band(const Page& page, const PlacedLabels& labels) {
    double across = page.labels.right - page.labels.left;
    TablesSize tallest = Tables(page, labels, nullptr, Tall(page));
    if (!(tallest.width <= across)) {
      double infinite = std::numeric_limits<double>::infinity();
      return {infinite, infinite, {}, {}};
    }
    // The width only narrows as blocks grow taller: halving the rows a block may hold.
    int fewest = 1, most = static_cast<int>(std::floor(tallest.height / kTableRow)) - 2;
    while (fewest < most) {
      int rows = (fewest + most) / 2;
      if (Tables(page, labels, nullptr, kTableRow * (rows + 2)).width <= across)
        most = rows;
      else
        fewest = rows + 1;
    }
    return Tables(page, labels, nullptr, kTableRow * (most + 2));
  }

  // The tables as a column, when no line has room for its bearing and distance, its lines
  // known by numbers or by their corners, whichever is the wider.
  TablesSize WidestTables(const Page& page) {
    PlacedLabels all;
    TraverseMarks marks = MarkTraverse(arranged_, {});
    for (const CallMark& call : marks.calls) {
      (call.arc ? all.curves : all.numbered).push_back(call.written);
      if (!call.arc) all.numberedTracts.push_back(call.tract);
    }
    all.tractTitles = TractTitles(marks);
    double numbered = Tables(page, all, nullptr, Tall(page)).width;
    all.byCorners = true;
    return {std::max(numbered, Tables(page, all, nullptr, Tall(page)).width), 0, {}, {}};
  }

  // Every mark of the drawing; an exception's hatching broken where texts stand over it.
  static void DrawMarks(const TraverseMarks& marks, const PlacedLabels& labels, Sheet& sheet) {
    for (const TractMark& tract : marks.tracts) {
      if (tract.tract->exceptFrom)
        for (const auto& line : Hatching(tract.outline, kHatchSpacing))
          for (const auto& part : Outside(line, labels.boxes, kHatchClearance))
            sheet.strokes.push_back({{part[0], part[1]}, 0.3, false, false});
      if (tract.gap) sheet.strokes.push_back({{tract.gap->from, tract.gap->to}, 0.6, false, false});
    }
    for (const CallMark& call : marks.calls) {
      double width = call.tie ? 0.6 : 0.9;
      if (call.arc)
        sheet.arcs.push_back(Arc{call.arc->centre, call.arc->radius, call.arc->start, call.arc->end,
                                 call.arc->clockwise, width});
      else
        sheet.strokes.push_back({{call.from, call.to}, width, false, call.tie});
    }
    for (const WitnessMark& witness : marks.witnesses) {
      sheet.strokes.push_back({{witness.corner, witness.spot}, 0.4, false, true});
      DrawWitness(sheet, witness.spot, MonumentNamed(witness.witness->what));
    }
    for (const StationMark& station : marks.stations)
      DrawMonument(sheet, station.spot, station.monument);
  }

  // The sheet of `a`, its tables' blocks no taller than `tablesHeight` points and within
  // `across` points, and the sheets after it with the rows they had no room for; false with
  // the reason in `error` when a block is too wide for a sheet of its own.
  bool Compose(const Page& page, const Attempt& a, double tablesHeight, double across,
               bool landscape, Plat& plat, std::string& error) {
    plat = Plat{};
    Sheet& sheet = plat.sheet;
    StartSheet(page, sheet);
    sheet.texts = a.labels.texts;
    DrawMarks(a.marks, a.labels, sheet);
    for (const Stroke& leader : a.labels.leaders) sheet.strokes.push_back(leader);
    TablesCut rest = Tables(page, a.labels, &sheet, tablesHeight, {}, across).end;
    if (!Further(page, landscape, a.labels, rest, plat.further, error)) return false;
    std::vector<std::string> notes;
    if (!plat.further.empty()) {
      TablesRest further = RowsFrom(a.labels, options_, rest);
      notes.push_back(SheetsNote(plat.further.size() + 1, further.lines > 0, further.curves > 0));
      plat.continuedLines = static_cast<int>(further.lines);
      plat.continuedCurves = static_cast<int>(further.curves);
      plat.continuedFrom = further.first;
    }
    Furniture(page, a, sheet, notes);
    plat.scale = a.scale;
    plat.landscape = landscape;
    plat.numberedLines = static_cast<int>(a.labels.numbered.size());
    plat.curves = static_cast<int>(a.labels.curves.size());
    plat.byCorners = a.labels.byCorners;
    plat.labels = a.labels.boxes;
    plat.leaders = a.labels.leaders;
    plat.leftOff = a.labels.leftOff;
    plat.drawn = static_cast<int>(drawn_.size());
    plat.apart = groups_.size() > 1;
    for (const CallMark& call : a.marks.calls)
      if (!call.tie) plat.calls.push_back(call);
    return true;
  }

  // A sheet of `page` with its border and the rule above its strip.
  static void StartSheet(const Page& page, Sheet& sheet) {
    sheet.width = page.width;
    sheet.height = page.height;
    SetBorder(sheet, page.border, 1.2);
    sheet.strokes.push_back(
        {{{page.border.left, page.stripTop}, {page.border.right, page.stripTop}},
         0.8,
         false,
         false});
  }

  // The sheets that go on with the tables of `labels` from `from`, each of the paper and
  // orientation of `first` with the tables as high as its room and a small title block.
  bool Further(const Page& first, bool landscape, const PlacedLabels& labels, TablesCut from,
               std::vector<Sheet>& sheets, std::string& error) {
    if (from == kTablesDone) return true;
    Page page = PageOf(*options_.paper, landscape,
                       TitleBlockHeight(FurtherTitle(kManySheets, kManySheets, true, true),
                                        first.border.right - TitleLeft(first) - 10, measure_));
    std::vector<bool> lines, curves;  // which tables each sheet goes on with
    while (from != kTablesDone) {
      sheets.emplace_back();
      StartSheet(page, sheets.back());
      TablesSize set = Tables(page, labels, &sheets.back(), Tall(page), from,
                              page.labels.right - page.labels.left);
      if (set.end == from) {
        sheets.clear();
        error =
            "a line or curve table is wider than " + std::string(options_.paper->key) + " paper";
        return false;
      }
      lines.push_back(from.table == 0);
      curves.push_back(!labels.curves.empty() &&
                       (set.end.table == 2 || (set.end.table == 1 && set.end.row > 0)));
      from = set.end;
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      SheetBounds title{TitleLeft(page), page.stripTop, page.border.right, page.border.bottom};
      SetBorder(sheets[i], title, 0.8);
      SetTitleBlock(sheets[i], title, FurtherTitle(i + 2, sheets.size() + 1, lines[i], curves[i]),
                    measure_);
    }
    return true;
  }

  // The small title block of the sheet `number` of `sheets` that goes on with the line table
  // (`lines`) and the curve table (`curves`).
  TitleLines FurtherTitle(std::size_t number, std::size_t sheets, bool lines, bool curves) const {
    TitleLines full = Title(EngineeringScale(1), {});
    TitleLines block{full.title, {}};
    const tract::Tract& tract = *drawn_.front();
    if (!tract.file.empty()) block.lines.push_back("File: " + tract.file);
    block.lines.push_back("Sheet " + std::to_string(number) + " of " + std::to_string(sheets));
    block.lines.push_back(lines && curves ? "Line and curve tables (continued)"
                          : lines         ? "Line table (continued)"
                                          : "Curve table (continued)");
    return block;
  }

  void Furniture(const Page& page, const Attempt& a, Sheet& sheet,
                 const std::vector<std::string>& notes) {
    std::optional<double> declination;
    for (const tract::Tract* tract : drawn_)
      if (tract->declination && !declination) declination = tract->declination->east;
    double titleLeft = TitleLeft(page);
    SheetBounds arrow{page.border.left, page.stripTop,
                      page.border.left + NorthArrowWidth(declination.has_value()),
                      page.border.bottom};
    std::vector<LegendRow> rows = LegendRows(a.marks);
    // The legend as wide as its rows ask while the scale bar keeps room for its caption.
    double between = titleLeft - arrow.right;
    double legendWidth =
        std::min(LegendWidth(rows, arrow.bottom - arrow.top, measure_),
                 std::max(between / 2, between - ScaleBarLeast(a.scale, measure_)));
    SheetBounds legend{arrow.right, page.stripTop, arrow.right + legendWidth, page.border.bottom};
    SheetBounds bar{legend.right, page.stripTop, titleLeft, page.border.bottom};
    SheetBounds title{titleLeft, page.stripTop, page.border.right, page.border.bottom};
    for (const SheetBounds& box : {arrow, title}) SetBorder(sheet, box, 0.8);
    SetNorthArrow(sheet, arrow, declination);
    if (!rows.empty()) {
      SetBorder(sheet, legend, 0.8);
      SetLegend(sheet, legend, rows, measure_);
    }
    SetScaleBar(sheet, bar, a.scale, options_, measure_);
    SetTitleBlock(sheet, title, Title(a.scale, notes), measure_);
  }

  std::string NoRoom() const {
    return std::string("the line and curve tables leave no room for the drawing on ") +
           options_.paper->key + " paper; a larger paper may give them room";
  }

  static std::string Inches(double points) {
    return tract::FixedText(points / kPointsPerInch, 1) + " in";
  }
  static std::string Inches(double groundFeet, const PlatScale& scale) {
    return tract::FixedText(groundFeet / scale.feetPerInch, 1) + " in";
  }

  std::span<const tract::Tract> tracts_;
  const PlatOptions& options_;
  TextMeasure& measure_;
  std::vector<FigureGroup> groups_;
  std::vector<const tract::Tract*> drawn_;
  std::vector<PlatSummary> summaries_;  // of the tracts drawn, when known
  std::vector<FigureGroup> arranged_;   // groups_ side by side for the orientation tried
  SheetBounds ground_;                  // arranged_ in feet, x east and y south
};

}  // namespace

PlatOutcome LayOutPlat(std::span<const tract::Tract> tracts, const PlatOptions& options,
                       std::span<const PlatSummary> summaries, TextMeasure& measure, Plat& plat,
                       std::string& error) {
  RememberingMeasure remembering(measure);
  Layout layout(tracts, options, summaries, remembering);
  if (!layout.Drawable(error)) return PlatOutcome::kUndrawable;
  if (options.landscape)
    return layout.Run(*options.landscape, plat, error) ? PlatOutcome::kLaidOut
                                                       : PlatOutcome::kNoRoom;
  // Either orientation: the one with the larger scale, upright when they tie; for a scale
  // asked for, upright unless only the other fits.
  Plat upright, turned;
  std::string uprightError, turnedError;
  bool uprightFits = layout.Run(false, upright, uprightError);
  if (uprightFits && options.scale) {
    plat = std::move(upright);
    return PlatOutcome::kLaidOut;
  }
  bool turnedFits = layout.Run(true, turned, turnedError);
  if (!uprightFits && !turnedFits) {
    error = uprightError;
    return PlatOutcome::kNoRoom;
  }
  // Of two that fit, the one that leaves fewer names and numbers off, then the one of fewer
  // sheets, then the larger scale.
  auto rank = [](const Plat& p) {
    return std::tuple(p.leftOff, p.further.size(), p.scale.feetPerInch);
  };
  bool takeTurned = !uprightFits || (turnedFits && rank(turned) < rank(upright));
  plat = std::move(takeTurned ? turned : upright);
  return PlatOutcome::kLaidOut;
}

}  // namespace q2::plat
