#include "plat/plat_layout.h"

#include <algorithm>
#include <cctype>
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
constexpr double kLeastTitle = 170;      // points, at least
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

// The names of all the tables, the longest to name.
std::vector<std::string> AllTables() {
  return {"line", "curve", "corner"};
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

// The sheets of a detail: what it details, at what scale, on how many sheets.
struct DetailSheets {
  std::string title;
  std::string scale;
  std::size_t sheets = 1;
};

// Where the sheets of a layout stand among the plat's: its first sheet's number, how many
// the plat has (0: this layout's own), the details that follow its sheets, and for a detail,
// what its title block says of the drawing it details.
struct Numbering {
  std::size_t first = 1;
  std::size_t total = 0;
  std::vector<DetailSheets> details;
  std::string detailOf;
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
  Layout(std::span<const tract::Tract> tracts, const PlatOptions& options,
         std::span<const PlatSummary> summaries, TextMeasure& measure)
      : tracts_(tracts),
        options_(options),
        measure_(measure),
        given_(summaries),
        groups_(GroupTracts(tracts)) {
    Gather();
  }

  // The detail of the group `group` of `whole` alone, at the scale that fits it, its sheets
  // numbered as `numbering` says.
  Layout(const Layout& whole, std::size_t group, Numbering numbering)
      : tracts_(whole.tracts_),
        options_(whole.options_),
        measure_(whole.measure_),
        given_(whole.given_),
        groups_{whole.groups_[group]},
        numbering_(std::move(numbering)) {
    options_.scale.reset();
    options_.corners = false;  // the whole plat's corner table has them
    Gather();
  }

  // Of the two orientations allowed, the plat that leaves fewer names and numbers off, then
  // the one of fewer sheets, then the one of the larger scale (upright when they tie; for a
  // scale asked for, upright unless only the other fits).
  bool Best(Plat& plat, std::string& error) {
    if (options_.landscape) return Run(*options_.landscape, plat, error);
    Plat upright, turned;
    std::string turnedError;
    bool uprightFits = Run(false, upright, error);
    if (uprightFits && options_.scale) {
      plat = std::move(upright);
      return true;
    }
    bool turnedFits = Run(true, turned, turnedError);
    if (!uprightFits && !turnedFits) return false;
    auto rank = [](const Plat& p) {
      return std::tuple(p.leftOff, p.further.size(), p.scale.feetPerInch);
    };
    bool takeTurned = !uprightFits || (turnedFits && rank(turned) < rank(upright));
    plat = std::move(takeTurned ? turned : upright);
    return true;
  }

  // `plat` (laid out by Best) again with a detail on further sheets of each group of tracts
  // some of whose names and numbers it left off, drawn alone at the larger scale that fits
  // it, where that leaves fewer off.
  void Detail(Plat& plat) {
    std::vector<int> crowded = LeftOffByGroup(plat);
    std::vector<std::size_t> chosen;
    std::vector<Plat> details;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      if (crowded[g] == 0) continue;
      Layout alone(*this, g, {1, 0, {}, DetailNote(plat.scale)});
      Plat detail;
      std::string unused;
      if (!alone.Best(detail, unused) || detail.leftOff >= crowded[g] ||
          detail.scale.feetPerInch >= plat.scale.feetPerInch)
        continue;
      chosen.push_back(g);
      numbering_.details.push_back(
          {alone.DetailTitle(), detail.scale.text, detail.further.size() + 1});
    }
    if (chosen.empty()) return;
    Plat whole;
    std::string unused;
    if (!Best(whole, unused)) return;
    std::size_t next = 2 + whole.further.size(), total = next - 1;
    for (const DetailSheets& detail : numbering_.details) total += detail.sheets;
    std::vector<int> left = LeftOffByGroup(whole);
    for (std::size_t g : chosen) {
      Layout alone(*this, g, {next, total, {}, DetailNote(whole.scale)});
      Plat detail;
      if (!alone.Best(detail, unused)) return;
      next += 1 + detail.further.size();
      whole.leftOff += detail.leftOff - left[g];
      whole.details.push_back(alone.DetailTitle() + " at " + detail.scale.text + " on sheet " +
                              std::to_string(alone.numbering_.first));
      whole.further.push_back(std::move(detail.sheet));
      for (Sheet& sheet : detail.further) whole.further.push_back(std::move(sheet));
    }
    plat = std::move(whole);
  }

  // What a detail of this layout's tracts is called: their titles.
  std::string DetailTitle() const {
    std::string title;
    for (const FigureGroup& group : groups_)
      for (const TractFigure& figure : group.tracts)
        title += (title.empty() ? "" : ", ") + TractTitle(*figure.tract, figure.index);
    return title;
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
  // The tracts drawn and what is known of their closure.
  void Gather() {
    for (const FigureGroup& group : groups_)
      for (const TractFigure& figure : group.tracts) {
        drawn_.push_back(figure.tract);
        if (figure.index < given_.size()) summaries_.push_back(given_[figure.index]);
      }
  }

  // How many texts `plat` left off of each group: those of the spots nearest the group's
  // sides.
  std::vector<int> LeftOffByGroup(const Plat& plat) const {
    std::vector<std::size_t> groupOf(tracts_.size(), 0);
    for (std::size_t g = 0; g < groups_.size(); ++g)
      for (const TractFigure& figure : groups_[g].tracts) groupOf[figure.index] = g;
    std::vector<SheetBounds> bounds(groups_.size(), {kInfinite, kInfinite, -kInfinite, -kInfinite});
    for (const CallMark& call : plat.calls)
      for (const Spot& spot : {call.from, call.to}) {
        SheetBounds& b = bounds[groupOf[call.tract]];
        b = {std::min(b.left, spot.x), std::min(b.top, spot.y), std::max(b.right, spot.x),
             std::max(b.bottom, spot.y)};
      }
    std::vector<int> left(groups_.size(), 0);
    for (const Spot& spot : plat.leftOffAt) {
      std::size_t nearest = 0;
      double least = kInfinite;
      for (std::size_t g = 0; g < bounds.size(); ++g) {
        double dx = std::max({bounds[g].left - spot.x, spot.x - bounds[g].right, 0.0});
        double dy = std::max({bounds[g].top - spot.y, spot.y - bounds[g].bottom, 0.0});
        if (std::hypot(dx, dy) < least) least = std::hypot(dx, dy), nearest = g;
      }
      ++left[nearest];
    }
    return left;
  }

  // The rows of the corner table, when one is asked for: the corners of each tract in the
  // order of its calls, each name once, in feet from the beginning corner of its group's
  // first tract.
  std::vector<CornerRow> Corners() const {
    std::vector<CornerRow> rows;
    if (!options_.corners) return rows;
    bool titled = drawn_.size() > 1;
    for (const FigureGroup& group : groups_) {
      const tract::Point& origin = group.tracts.front().points.front();
      for (const TractFigure& figure : group.tracts) {
        std::string title = titled ? TractTitle(*figure.tract, figure.index) : "";
        std::unordered_map<std::string, bool> listed;
        for (const tract::Point& point : figure.points)
          if (!point.name.empty() && listed.emplace(point.name, true).second)
            rows.push_back(
                {title, point.name, point.north - origin.north, point.east - origin.east});
      }
    }
    return rows;
  }

  // What a detail's title block says of the drawing it details, drawn at `scale`.
  static std::string DetailNote(const PlatScale& scale) {
    return "Detail: drawn at " + scale.text + " on sheet 1";
  }

  // The page of `landscape` with a strip tall enough for the title block of `notes`.
  Page PageFor(bool landscape, const std::vector<std::string>& notes) {
    Page page = PageOf(*options_.paper, landscape, kStrip);
    TitleLines provisional = Title(EngineeringScale(100000), notes);
    // The legend as wide as in the strip of the widest title block, no narrower than in the
    // taller strip of a narrower one.
    double strip =
        TitleBlockHeight(provisional, page.border.right - TitleLeft(page) - 10, measure_);
    legendWidth_ =
        LegendWidth(LegendRows(MarkTraverse(groups_, {})), std::max(kStrip, strip), measure_);
    barWidth_ = ScaleBarLeast(LongestScale(page), measure_);
    double titleWidth = page.border.right - TitleLeftOf(page) - 10;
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
    Page page = PageFor(landscape, LongestNotes(false));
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
    Page page = PageFor(landscape, LongestNotes(true));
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

  // "the line table", "the line, curve and corner tables": the tables of `names`.
  static std::string TablesNamed(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i)
      joined += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return "the " + joined + (names.size() > 1 ? " tables" : " table");
  }

  // What the title block of the first sheet of this layout, the sheet `first` of `total`,
  // says of itself and of the `further` sheets after it that go on with the tables named.
  static std::string SheetsNote(std::size_t first, std::size_t total, std::size_t further,
                                const std::vector<std::string>& names) {
    std::string note = "Sheet " + std::to_string(first) + " of " + std::to_string(total);
    if (further == 0) return note;
    std::string tables = TablesNamed(names) + (names.size() > 1 ? " continue" : " continues");
    std::size_t last = first + further;
    std::string on = further == 1 ? "sheet " + std::to_string(last)
                     : further == 2
                         ? "sheets " + std::to_string(first + 1) + " and " + std::to_string(last)
                         : "sheets " + std::to_string(first + 1) + " to " + std::to_string(last);
    return note + ": " + tables + " on " + on;
  }

  // How many sheets the whole plat has, this layout's first with `further` after it.
  static std::size_t Total(const Numbering& numbering, std::size_t further) {
    std::size_t total = numbering.total > 0 ? numbering.total : numbering.first + further;
    for (const DetailSheets& detail : numbering.details) total += detail.sheets;
    return total;
  }

  // The notes of the title block of this layout's first sheet with `further` sheets after it
  // that go on with its tables: how the sheets are numbered and where the details stand.
  static std::vector<std::string> SheetNotes(const Numbering& numbering, std::size_t further,
                                             const std::vector<std::string>& names) {
    std::size_t first = numbering.first, next = first + further + 1;
    std::size_t total = Total(numbering, further);
    std::vector<std::string> notes;
    if (total > 1) notes.push_back(SheetsNote(first, total, further, names));
    for (const DetailSheets& detail : numbering.details) {
      notes.push_back("Detail of " + detail.title + " at " + detail.scale + ": sheet " +
                      std::to_string(next));
      next += detail.sheets;
    }
    return notes;
  }

  // SheetNotes as long as they may be, for the room of the title block: none for a plat of
  // one sheet.
  std::vector<std::string> LongestNotes(bool continued) const {
    if (!continued && numbering_.first == 1 && numbering_.total == 0 && numbering_.details.empty())
      return {};
    Numbering most = numbering_;
    most.first = kManySheets;
    most.total = kManySheets;
    for (DetailSheets& detail : most.details) detail.scale = "1 in = 100000 ft";
    return SheetNotes(most, continued ? kManySheets : 0, AllTables());
  }

  TitleLines Title(const PlatScale& scale, std::vector<std::string> notes) const {
    if (!numbering_.detailOf.empty()) notes.insert(notes.begin(), numbering_.detailOf);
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
    a.labels.corners = Corners();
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
    all.corners = Corners();
    double numbered = Tables(page, all, nullptr, Tall(page)).width;
    all.byCorners = true;
    return {std::max(numbered, Tables(page, all, nullptr, Tall(page)).width), 0, {}, {}};
  }

  // Every mark of the drawing; an exception's hatching broken where texts stand over it.
  static void DrawMarks(const TraverseMarks& marks, const PlacedLabels& labels, Sheet& sheet) {
    for (const TractMark& tract : marks.tracts) {
      if (tract::ExceptedFrom(*tract.tract) > 0)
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
    TablesRest further = RowsFrom(a.labels, options_, rest);
    std::vector<std::string> notes = SheetNotes(numbering_, plat.further.size(), further.tables);
    plat.continuedSheets = plat.further.size();
    if (!plat.further.empty()) {
      plat.continuedLines = static_cast<int>(further.lines);
      plat.continuedCurves = static_cast<int>(further.curves);
      plat.continuedCorners = static_cast<int>(further.corners);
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
    plat.leftOffAt = a.labels.leftOffAt;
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
                       TitleBlockHeight(FurtherTitle(kManySheets, kManySheets, AllTables()),
                                        first.border.right - TitleLeft(first) - 10, measure_));
    std::vector<std::vector<std::string>> names;  // of the tables each sheet goes on with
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
      names.push_back(RowsFrom(labels, options_, from, set.end).tables);
      from = set.end;
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      SheetBounds title{TitleLeft(page), page.stripTop, page.border.right, page.border.bottom};
      SetBorder(sheets[i], title, 0.8);
      SetTitleBlock(
          sheets[i], title,
          FurtherTitle(numbering_.first + i + 1, Total(numbering_, sheets.size()), names[i]),
          measure_);
    }
    return true;
  }

  // The small title block of the sheet `number` of `sheets` that goes on with the tables
  // named.
  TitleLines FurtherTitle(std::size_t number, std::size_t sheets,
                          const std::vector<std::string>& names) const {
    TitleLines full = Title(EngineeringScale(1), {});
    TitleLines block{full.title, {}};
    const tract::Tract& tract = *drawn_.front();
    if (!tract.file.empty()) block.lines.push_back("File: " + tract.file);
    block.lines.push_back("Sheet " + std::to_string(number) + " of " + std::to_string(sheets));
    std::string tables = TablesNamed(names).substr(4);
    tables[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tables[0])));
    block.lines.push_back(tables + " (continued)");
    return block;
  }

  // The declination the magnetic arrow shows: the first tract's that has one.
  std::optional<double> Declination() const {
    for (const tract::Tract* tract : drawn_)
      if (tract->declination) return tract->declination->east;
    return std::nullopt;
  }

  // The scale asked for, or ten times the one that fits the tracts on the whole of `page`: a
  // digit more than the drawing's, for the room of the scale bar's caption.
  PlatScale LongestScale(const Page& page) const {
    if (options_.scale) return *options_.scale;
    std::vector<FigureGroup> groups = groups_;
    SheetBounds ground = Arrange(
        groups, page.labels.right - page.labels.left >= page.labels.bottom - page.labels.top);
    double width = page.labels.right - page.labels.left - 2 * kTractInset;
    double height = page.labels.bottom - page.labels.top - 2 * kTractInset;
    double needed =
        std::max((ground.right - ground.left) / width, (ground.bottom - ground.top) / height);
    return FittingEngineeringScale(10 * needed * kPointsPerInch, 1);
  }

  // The left edge of the title block on `page`: as TitleLeft, or farther right, the title
  // block narrower (its lines wrap) but never below kLeastTitle, where the north arrow, the
  // legend and the scale bar with its longest caption need the room.
  double TitleLeftOf(const Page& page) const {
    double wanted =
        page.border.left + NorthArrowWidth(Declination().has_value()) + legendWidth_ + barWidth_;
    return std::max(TitleLeft(page), std::min(wanted, page.border.right - kLeastTitle));
  }

  void Furniture(const Page& page, const Attempt& a, Sheet& sheet,
                 const std::vector<std::string>& notes) {
    std::optional<double> declination = Declination();
    double titleLeft = TitleLeftOf(page);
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
  PlatOptions options_;
  TextMeasure& measure_;
  std::span<const PlatSummary> given_;  // one per tract given, or none
  std::vector<FigureGroup> groups_;
  Numbering numbering_;
  std::vector<const tract::Tract*> drawn_;
  std::vector<PlatSummary> summaries_;  // of the tracts drawn, when known
  std::vector<FigureGroup> arranged_;   // groups_ side by side for the orientation tried
  SheetBounds ground_;                  // arranged_ in feet, x east and y south
  double legendWidth_ = 0;              // points: the legend's width in the strip of the page tried
  double barWidth_ = 0;  // points: the least width of the scale bar with the longest caption
                         // its scale may have on the page tried
};

}  // namespace

Sheet AllSheets(const Plat& plat) {
  Sheet all = plat.sheet;
  for (const Sheet& sheet : plat.further) {
    auto down = [&](Spot spot) { return Spot{spot.x, spot.y + all.height}; };
    for (Stroke stroke : sheet.strokes) {
      for (Spot& spot : stroke.spots) spot = down(spot);
      all.strokes.push_back(std::move(stroke));
    }
    for (Arc arc : sheet.arcs) {
      arc.centre = down(arc.centre);
      all.arcs.push_back(arc);
    }
    for (Fill fill : sheet.fills) {
      for (Spot& spot : fill.spots) spot = down(spot);
      all.fills.push_back(std::move(fill));
    }
    for (Text text : sheet.texts) {
      text.centre = down(text.centre);
      all.texts.push_back(std::move(text));
    }
    all.width = std::max(all.width, sheet.width);
    all.height += sheet.height;
  }
  return all;
}

PlatOutcome LayOutPlat(std::span<const tract::Tract> tracts, const PlatOptions& options,
                       std::span<const PlatSummary> summaries, TextMeasure& measure, Plat& plat,
                       std::string& error) {
  RememberingMeasure remembering(measure);
  Layout layout(tracts, options, summaries, remembering);
  if (!layout.Drawable(error)) return PlatOutcome::kUndrawable;
  if (!layout.Best(plat, error)) return PlatOutcome::kNoRoom;
  if (plat.leftOff > 0) layout.Detail(plat);
  return PlatOutcome::kLaidOut;
}

}  // namespace q2::plat
