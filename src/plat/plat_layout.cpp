#include "plat/plat_layout.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <unordered_map>

#include "plat/call_labels.h"
#include "plat/plat_furniture.h"
#include "plat/plat_tables.h"
#include "plat/traverse_marks.h"

namespace q2::plat {
namespace {

constexpr double kMargin = 36;           // points from the paper's edge to the border
constexpr double kStrip = 100;           // points: the height of the strip of arrow, bar and title
constexpr double kArrowWidth = 72;       // points
constexpr double kTitleWidth = 260;      // points, at most
constexpr double kLabelInset = 4;        // points from the border to the room of labels
constexpr double kTractInset = 26;       // points from the room of labels to the tract
constexpr double kTableGap = 8;          // points between the drawing and the tables
constexpr double kSmallestDrawing = 72;  // points of drawing, at least, each way
constexpr std::size_t kMostCalls = 1000;
constexpr int kAttempts = 4;  // layouts with tables made wider before the widest possible

struct Page {
  double width;
  double height;
  SheetBounds border;
  SheetBounds labels;  // the room of the drawing and the tables
  double stripTop;
};

Page PageOf(const Paper& paper, bool landscape) {
  Page page{
      landscape ? paper.height : paper.width, landscape ? paper.width : paper.height, {}, {}, 0};
  page.border = {kMargin, kMargin, page.width - kMargin, page.height - kMargin};
  page.stripTop = page.border.bottom - kStrip;
  page.labels = {page.border.left + kLabelInset, page.border.top + kLabelInset,
                 page.border.right - kLabelInset, page.stripTop - kLabelInset};
  return page;
}

// The measure of each text once: layouts in two orientations and with tables of several
// widths measure the same texts many times.
class RememberingMeasure : public TextMeasure {
 public:
  explicit RememberingMeasure(TextMeasure& measure) : measure_(measure) {}
  TextMetrics Measure(std::string_view text, const TextStyle& style) override {
    std::string key(text);
    key += '\0';
    key += tract::FixedText(style.size, 3);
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

// Everything of one layout but the sheet.
struct Attempt {
  PlatScale scale;
  TraverseMarks marks;
  PlacedLabels labels;
  SheetBounds drawing;
};

class Layout {
 public:
  Layout(const tract::Tract& tract, const PlatOptions& options, const PlatSummary& summary,
         TextMeasure& measure)
      : tract_(tract),
        options_(options),
        summary_(summary),
        measure_(measure),
        points_(tract::Reduce(tract)),
        ground_(BoundsOf(MarkTraverse(tract, points_, {}))) {}

  bool Finite(std::string& error) const {
    for (const tract::Point& point : points_)
      if (!std::isfinite(point.north) || !std::isfinite(point.east)) {
        error = "the coordinates of the tract are too large to draw";
        return false;
      }
    return true;
  }

  bool Run(bool landscape, Plat& plat, std::string& error) {
    Page page = PageOf(*options_.paper, landscape);
    TablesSize reserved;  // a column at the right (width) or a band at the top (height)
    for (int attempt = 0; attempt <= kAttempts; ++attempt) {
      Attempt a;
      if (!Draw(page, reserved, a, error)) return false;
      TablesSize tables = Tables(page, a.labels, nullptr);
      if (std::isinf(tables.width)) {
        error = std::string("the line and curve tables do not fit on ") + options_.paper->key +
                " paper; a larger paper may give them room";
        return false;
      }
      bool inColumn = reserved.height == 0 && tables.width <= reserved.width;
      bool inBand = reserved.width == 0 && tables.height <= reserved.height &&
                    tables.width <= page.labels.right - page.labels.left;
      if (inColumn || inBand) {
        Compose(page, a, landscape, plat);
        return true;
      }
      reserved = attempt + 1 < kAttempts ? Roomier(page, tables) : WidestTables(page);
    }
    error = NoRoom();
    return false;
  }

 private:
  // The room left for the drawing by `reserved`.
  static SheetBounds DrawingRoom(const Page& page, const TablesSize& reserved) {
    SheetBounds room = page.labels;
    if (reserved.width > 0) room.right -= reserved.width + kTableGap;
    if (reserved.height > 0) room.top += reserved.height + kTableGap;
    return room;
  }

  // How many points of paper a foot of the tract may take in `room`.
  double Fit(const SheetBounds& room) const {
    double width = room.right - room.left - 2 * kTractInset;
    double height = room.bottom - room.top - 2 * kTractInset;
    double groundWidth = ground_.right - ground_.left, groundHeight = ground_.bottom - ground_.top;
    double fit = std::min(width, height);
    if (groundWidth > 0) fit = std::min(fit, width / groundWidth);
    if (groundHeight > 0) fit = std::min(fit, height / groundHeight);
    return fit;
  }

  // The tables as a column at the right or as a band across the top, whichever leaves the
  // drawing the larger scale (a band only when the tables fit across the paper).
  TablesSize Roomier(const Page& page, const TablesSize& tables) const {
    TablesSize column{tables.width, 0}, band{0, tables.height};
    if (tables.width > page.labels.right - page.labels.left) return column;
    return Fit(DrawingRoom(page, band)) > Fit(DrawingRoom(page, column)) ? band : column;
  }

  // The drawing at the scale that fits the room the tables leave.
  bool Draw(const Page& page, const TablesSize& reserved, Attempt& a, std::string& error) {
    a.drawing = DrawingRoom(page, reserved);
    double width = a.drawing.right - a.drawing.left - 2 * kTractInset;
    double height = a.drawing.bottom - a.drawing.top - 2 * kTractInset;
    if (width < kSmallestDrawing || height < kSmallestDrawing) {
      error = NoRoom();
      return false;
    }
    double groundWidth = ground_.right - ground_.left, groundHeight = ground_.bottom - ground_.top;
    double needed = std::max(groundWidth / width, groundHeight / height) * kPointsPerInch;
    a.scale = options_.scale ? *options_.scale : FittingEngineeringScale(needed, 1);
    if (a.scale.feetPerInch < needed * (1 - 1e-9)) {
      error = "at " + a.scale.text + " the tract (" + Inches(groundWidth, a.scale) + " by " +
              Inches(groundHeight, a.scale) + ") is larger than the drawing room (" +
              Inches(width) + " by " + Inches(height) + ")";
      return false;
    }
    GroundFrame frame;
    frame.pointsPerFoot = kPointsPerInch / a.scale.feetPerInch;
    frame.originX = (a.drawing.left + a.drawing.right) / 2 -
                    (ground_.left + ground_.right) / 2 * frame.pointsPerFoot;
    frame.originY = (a.drawing.top + a.drawing.bottom) / 2 -
                    (ground_.top + ground_.bottom) / 2 * frame.pointsPerFoot;
    a.marks = MarkTraverse(tract_, points_, frame);
    a.labels = PlaceLabels(tract_, a.marks, options_, measure_, a.drawing);
    return true;
  }

  TablesSize Tables(const Page& page, const PlacedLabels& labels, Sheet* sheet) {
    return SetTables(labels, options_, measure_, page.labels.right, page.labels.top,
                     page.labels.bottom - page.labels.top, sheet);
  }

  // The tables as a column, when no line has room for its bearing and distance.
  TablesSize WidestTables(const Page& page) {
    PlacedLabels all;
    TraverseMarks marks = MarkTraverse(tract_, points_, {});
    for (const CallMark& call : marks.calls)
      (call.arc ? all.curves : all.numbered).push_back(&tract_.calls[call.call]);
    return {Tables(page, all, nullptr).width, 0};
  }

  void Compose(const Page& page, const Attempt& a, bool landscape, Plat& plat) {
    plat = Plat{};
    Sheet& sheet = plat.sheet;
    sheet.width = page.width;
    sheet.height = page.height;
    SetBorder(sheet, page.border, 1.2);
    sheet.strokes.push_back(
        {{{page.border.left, page.stripTop}, {page.border.right, page.stripTop}},
         0.8,
         false,
         false});
    for (const CallMark& call : a.marks.calls) {
      if (call.arc)
        sheet.arcs.push_back(Arc{call.arc->centre, call.arc->radius, call.arc->start, call.arc->end,
                                 call.arc->clockwise, 0.9});
      else
        sheet.strokes.push_back({{call.from, call.to}, 0.9, false, false});
    }
    for (const StationMark& station : a.marks.stations)
      sheet.arcs.push_back(
          Arc{station.spot, kStationMarkRadius, 0, 2 * std::numbers::pi, true, 0.6});
    sheet.texts = a.labels.texts;
    for (const Stroke& leader : a.labels.leaders) sheet.strokes.push_back(leader);
    Tables(page, a.labels, &sheet);
    Furniture(page, a.scale, sheet);
    plat.scale = a.scale;
    plat.landscape = landscape;
    plat.numberedLines = static_cast<int>(a.labels.numbered.size());
    plat.curves = static_cast<int>(a.labels.curves.size());
    plat.labels = a.labels.boxes;
    plat.leftOff = a.labels.leftOff;
    plat.calls = a.marks.calls;
  }

  void Furniture(const Page& page, const PlatScale& scale, Sheet& sheet) {
    double titleLeft = std::max(page.border.right - kTitleWidth,
                                page.border.left + (page.border.right - page.border.left) / 2);
    SheetBounds arrow{page.border.left, page.stripTop, page.border.left + kArrowWidth,
                      page.border.bottom};
    SheetBounds bar{arrow.right, page.stripTop, titleLeft, page.border.bottom};
    SheetBounds title{titleLeft, page.stripTop, page.border.right, page.border.bottom};
    for (const SheetBounds& box : {arrow, title}) SetBorder(sheet, box, 0.8);
    std::optional<double> declination;
    if (tract_.declination) declination = tract_.declination->east;
    SetNorthArrow(sheet, arrow, declination);
    SetScaleBar(sheet, bar, scale, options_, measure_);
    SetTitleBlock(sheet, title, tract_, scale, summary_, options_, measure_);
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

  const tract::Tract& tract_;
  const PlatOptions& options_;
  const PlatSummary& summary_;
  TextMeasure& measure_;
  std::vector<tract::Point> points_;
  SheetBounds ground_;  // the tract in feet, x east and y south
};

}  // namespace

PlatOutcome LayOutPlat(const tract::Tract& tract, const PlatOptions& options,
                       const PlatSummary& summary, TextMeasure& measure, Plat& plat,
                       std::string& error) {
  if (tract.calls.empty()) {
    error = "the tract has no calls to draw";
    return PlatOutcome::kUndrawable;
  }
  if (tract.calls.size() > kMostCalls) {
    error = "a plat draws at most " + std::to_string(kMostCalls) + " calls; the tract has " +
            std::to_string(tract.calls.size());
    return PlatOutcome::kUndrawable;
  }
  RememberingMeasure remembering(measure);
  Layout layout(tract, options, summary, remembering);
  if (!layout.Finite(error)) return PlatOutcome::kUndrawable;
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
  bool takeTurned =
      !uprightFits || (turnedFits && turned.scale.feetPerInch < upright.scale.feetPerInch);
  plat = std::move(takeTurned ? turned : upright);
  return PlatOutcome::kLaidOut;
}

}  // namespace q2::plat
