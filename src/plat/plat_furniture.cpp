#include "plat/plat_furniture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geomag/declination_text.h"
#include "plat/call_labels.h"
#include "plat/plat_texts.h"

namespace q2::plat {
namespace {

constexpr TextStyle kNorthStyle{10, true};
constexpr TextStyle kMagneticStyle{6.5, true};
constexpr TextStyle kSmallStyle{6, false};
constexpr TextStyle kTitleStyle{10, true};
constexpr TextStyle kLineStyle{6.5, false};
constexpr TextStyle kLegendStyle{6.5, false};
constexpr TextStyle kCaptionStyle{8, true};  // the scale bar's
constexpr double kTitleRow = 12;             // points from one row of the title to the next
constexpr double kLineRow = 8.5;             // points from one row of the block's lines to the next
constexpr double kLongestBar = 3 * kPointsPerInch;
constexpr double kBarHeight = 4;
constexpr double kFigureGap = 3;  // points at least between two figures of the scale bar
constexpr double kPadding = 5;
constexpr double kArrowWidth = 72;    // points, the true arrow alone
constexpr double kMagneticRoom = 34;  // points more for the magnetic arrow beside it
constexpr double kLegendRow = 10;     // points
constexpr double kLegendSymbol = 14;  // points from a row's left to its words

// Part of a scale bar's length: 1, 2 or 5 times a power of ten, and how many parts it has.
struct BarLength {
  double units;
  int parts;
};

// The longest 1, 2 or 5 times a power of ten that is no more than `most` (> 0).
BarLength RoundBarLength(double most) {
  double power = std::pow(10.0, std::floor(std::log10(most)));
  for (double step : {5.0, 2.0, 1.0})
    if (step * power <= most * (1 + 1e-12)) return {step * power, step == 5.0 ? 5 : 4};
  return {power, 4};
}

// A figure under a scale bar: its text and where its centre stands, in points from the
// bar's left end, and its width.
struct Figure {
  std::string text;
  double centre;
  double width;
};

// The figures under a bar of `units` in `parts` parts, `length` points long: a number at
// each division, the last with the unit's `symbol` after it, its number centred on the end.
std::vector<Figure> BarFigures(double units, int parts, double length, const std::string& symbol,
                               TextMeasure& measure) {
  std::vector<Figure> figures;
  for (int i = 0; i <= parts; ++i) {
    std::string number = ShortNumber(units / parts * i);
    double width = measure.Measure(number, kSmallStyle).width;
    double centre = length / parts * i;
    if (i == parts) {
      number += " " + symbol;
      double whole = measure.Measure(number, kSmallStyle).width;
      centre += whole / 2 - width / 2;
      width = whole;
    }
    figures.push_back({number, centre, width});
  }
  return figures;
}

// True when no two neighbouring figures come within kFigureGap of each other.
bool FiguresApart(const std::vector<Figure>& figures) {
  for (std::size_t i = 1; i < figures.size(); ++i)
    if (figures[i - 1].centre + figures[i - 1].width / 2 + kFigureGap >
        figures[i].centre - figures[i].width / 2)
      return false;
  return true;
}

void Line(Sheet& sheet, Spot a, Spot b, double width, bool dashed = false) {
  sheet.strokes.push_back({{a, b}, width, false, dashed});
}

// The length of `text`'s first `bytes` bytes that ends at a whole character.
std::size_t WholeCharacters(const std::string& text, std::size_t bytes) {
  while (bytes > 0 && bytes < text.size() &&
         (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
    --bytes;
  return bytes;
}

// `text` in rows no wider than `width`: broken at blanks, and a word wider than a row at the
// last character that fits.
std::vector<std::string> Wrapped(const std::string& text, const TextStyle& style, double width,
                                 TextMeasure& measure) {
  std::vector<std::string> rows;
  std::string rest = Shortened(text);
  while (!rest.empty()) {
    if (measure.Measure(rest, style).width <= width) {
      rows.push_back(rest);
      break;
    }
    // The longest head of `rest` that fits, ending at a blank where there is one.
    std::size_t fits = 0, blank = 0;
    for (std::size_t end = 1; end <= rest.size(); ++end) {
      std::size_t whole = WholeCharacters(rest, end);
      if (whole != end) continue;
      if (measure.Measure(rest.substr(0, end), style).width > width) break;
      fits = end;
      if (end < rest.size() && rest[end] == ' ') blank = end;
    }
    std::size_t cut = blank > 0 ? blank : std::max<std::size_t>(fits, WholeCharacters(rest, 1));
    if (cut == 0) cut = 1;
    rows.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  return rows;
}

// What north the bearings are drawn to, in one line or two, in the sheet's own words.
std::vector<std::string> BearingsLines(const tract::Tract& tract) {
  if (!tract.declination) return {"Bearings as written"};
  const tract::Declination& d = *tract.declination;
  return {"Bearings as written, turned to true north by the declination",
          "Declination " + geomag::DegreesMinutesText(d.east) +
              (d.source.empty() ? "" : ": " + d.source)};
}

void LegendSymbol(Sheet& sheet, const LegendRow& row, double x, double y) {
  double middle = x + kLegendSymbol / 2 - 2;
  switch (row.mark) {
    case LegendMark::kMonument:
      return DrawMonument(sheet, {middle, y}, row.monument);
    case LegendMark::kWitness:
      Line(sheet, {x, y}, {x + kLegendSymbol - 7, y}, 0.4, true);
      return DrawWitness(sheet, {x + kLegendSymbol - 4, y}, row.monument);
    case LegendMark::kTie:
      return Line(sheet, {x, y}, {x + kLegendSymbol - 4, y}, 0.6, true);
    case LegendMark::kMisclosure:
      return Line(sheet, {x, y}, {x + kLegendSymbol - 4, y}, 0.6);
    case LegendMark::kException:
      for (double k = 0; k < 3; ++k) Line(sheet, {x + k * 3, y + 3}, {x + k * 3 + 6, y - 3}, 0.3);
      return;
  }
}

}  // namespace

void SetBorder(Sheet& sheet, const SheetBounds& region, double width) {
  sheet.strokes.push_back({{{region.left, region.top},
                            {region.right, region.top},
                            {region.right, region.bottom},
                            {region.left, region.bottom}},
                           width,
                           true,
                           false});
}

double NorthArrowWidth(bool magnetic) {
  return kArrowWidth + (magnetic ? kMagneticRoom : 0);
}

void SetNorthArrow(Sheet& sheet, const SheetBounds& region,
                   const std::optional<double>& declination) {
  double x = region.left + kArrowWidth / 2;
  Spot base{x, region.bottom - 16};
  Spot tip{x, region.top + 20};
  Line(sheet, base, tip, 0.8);
  sheet.fills.push_back({{tip, {x + 4, tip.y + 12}, {x, tip.y + 9}, {x - 4, tip.y + 12}}});
  sheet.texts.push_back({"N", {x, tip.y - 8}, 0, kNorthStyle});
  if (!declination) return;
  // Beside the true arrow, from a base of its own, never across it.
  double turn = std::clamp(*declination, -60.0, 60.0) * std::numbers::pi / 180;
  Spot foot{x + kMagneticRoom - 4, base.y};
  double length = 0.75 * (base.y - tip.y);
  double sx = std::sin(turn), sy = -std::cos(turn);  // towards magnetic north
  Spot end{foot.x + sx * length, foot.y + sy * length};
  Line(sheet, foot, end, 0.6);
  // A half head on the side away from true north.
  double side = *declination >= 0 ? 1 : -1;
  sheet.fills.push_back({{end,
                          {end.x - sx * 8 - sy * 3 * side, end.y - sy * 8 + sx * 3 * side},
                          {end.x - sx * 6, end.y - sy * 6}}});
  sheet.texts.push_back({"MN", {end.x + sx * 6, end.y + sy * 6 - 2}, 0, kMagneticStyle});
  sheet.texts.push_back({"MN " + geomag::DegreesMinutesText(*declination),
                         {(region.left + region.right) / 2, region.bottom - 6},
                         0,
                         kSmallStyle});
}

std::vector<LegendRow> LegendRows(const TraverseMarks& marks) {
  std::vector<LegendRow> rows;
  auto used = [&](Monument monument) {
    return std::any_of(marks.stations.begin(), marks.stations.end(),
                       [&](const StationMark& s) { return s.monument == monument; }) ||
           (monument != Monument::kNone &&
            std::any_of(marks.witnesses.begin(), marks.witnesses.end(), [&](const WitnessMark& w) {
              return MonumentNamed(w.witness->what) == monument;
            }));
  };
  for (Monument monument :
       {Monument::kIronPin, Monument::kStone, Monument::kStake, Monument::kTree, Monument::kNone})
    if (used(monument))
      rows.push_back({LegendMark::kMonument, monument,
                      monument == Monument::kNone ? "No monument named" : MonumentName(monument)});
  if (!marks.witnesses.empty())
    rows.push_back({LegendMark::kWitness, Monument::kNone, "Witness of a corner"});
  if (std::any_of(marks.calls.begin(), marks.calls.end(), [](const CallMark& c) { return c.tie; }))
    rows.push_back({LegendMark::kTie, Monument::kNone, "Tie to the beginning"});
  bool excepted = false, open = false;
  for (const TractMark& tract : marks.tracts) {
    excepted = excepted || tract::ExceptedFrom(*tract.tract) > 0;
    open = open || tract.gap;
  }
  if (excepted) rows.push_back({LegendMark::kException, Monument::kNone, "Exception"});
  if (open) rows.push_back({LegendMark::kMisclosure, Monument::kNone, "Misclosure"});
  return rows;
}

namespace {

// The rows of a legend in a region `height` points tall that one column holds.
std::size_t RowsPerColumn(double height) {
  return static_cast<std::size_t>(
      std::max(1.0, std::floor((height - 2 * kPadding - kLegendRow) / kLegendRow)));
}

}  // namespace

double LegendWidth(const std::vector<LegendRow>& rows, double height, TextMeasure& measure) {
  double widest = 0;
  for (const LegendRow& row : rows)
    widest = std::max(widest, measure.Measure(row.words, kLegendStyle).width);
  std::size_t columns = (rows.size() + RowsPerColumn(height) - 1) / RowsPerColumn(height);
  return rows.empty()
             ? 0
             : static_cast<double>(columns) * (widest + kLegendSymbol + kPadding) + kPadding;
}

void SetLegend(Sheet& sheet, const SheetBounds& region, const std::vector<LegendRow>& rows,
               TextMeasure& measure) {
  double top = region.top + kPadding + kLegendRow;
  sheet.texts.push_back({"LEGEND",
                         {(region.left + region.right) / 2, region.top + kPadding + 3},
                         0,
                         TextStyle{6.5, true}});
  std::size_t perColumn = RowsPerColumn(region.bottom - region.top);
  double columnWidth = (region.right - region.left - 2 * kPadding) /
                       std::ceil(static_cast<double>(rows.size()) / static_cast<double>(perColumn));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    double x = region.left + kPadding + columnWidth * static_cast<double>(i / perColumn);
    double y = top + kLegendRow * (static_cast<double>(i % perColumn) + 0.5);
    LegendSymbol(sheet, rows[i], x, y);
    double half = measure.Measure(rows[i].words, kLegendStyle).width / 2;
    sheet.texts.push_back({rows[i].words, {x + kLegendSymbol + half, y}, 0, kLegendStyle});
  }
}

std::string ScaleCaption(const PlatScale& scale) {
  return "Scale " + scale.text;
}

double ScaleBarLeast(const PlatScale& scale, TextMeasure& measure) {
  return measure.Measure(ScaleCaption(scale), kCaptionStyle).width + 2 * kPadding;
}

void SetScaleBar(Sheet& sheet, const SheetBounds& region, const PlatScale& scale,
                 const PlatOptions& options, TextMeasure& measure) {
  const tract::LengthUnit& unit = options.units ? *options.units : tract::LengthUnits()[0];
  double pointsPerUnit = unit.feet / scale.feetPerInch * kPointsPerInch;
  double room = std::min(kLongestBar, region.right - region.left - 4 * kPadding - 20);
  BarLength bar = RoundBarLength(room / pointsPerUnit);
  double length = bar.units * pointsPerUnit;
  double left = (region.left + region.right) / 2 - length / 2;
  double y = (region.top + region.bottom) / 2;
  std::vector<Figure> figures;
  for (int parts : {bar.parts, 2, 1}) {
    figures = BarFigures(bar.units, parts, length, unit.symbol, measure);
    if (FiguresApart(figures)) {
      bar.parts = parts;
      break;
    }
  }
  // With no room for even two figures, the bar's length alone.
  if (!FiguresApart(figures)) figures.erase(figures.begin(), figures.end() - 1);
  double part = length / bar.parts;
  for (int i = 0; i < bar.parts; ++i) {
    double x0 = left + part * i, x1 = x0 + part;
    std::vector<Spot> box = {{x0, y}, {x1, y}, {x1, y + kBarHeight}, {x0, y + kBarHeight}};
    if (i % 2 == 0) sheet.fills.push_back({box});
    sheet.strokes.push_back({box, 0.5, true, false});
  }
  for (const Figure& figure : figures)
    sheet.texts.push_back(
        {figure.text, {left + figure.centre, y + kBarHeight + 7}, 0, kSmallStyle});
  sheet.texts.push_back(
      {ScaleCaption(scale), {(region.left + region.right) / 2, y - 9}, 0, kCaptionStyle});
}

TitleLines TitleBlockLines(std::span<const tract::Tract* const> tracts,
                           std::span<const PlatSummary> summaries, const PlatScale& scale,
                           const PlatOptions& options, const std::vector<std::string>& notes) {
  const tract::Tract& first = *tracts.front();
  TitleLines block;
  block.title = first.title.empty() ? (first.file.empty() ? "Plat" : first.file) : first.title;
  std::vector<std::string>& lines = block.lines;
  if (!first.file.empty()) lines.push_back("File: " + first.file);
  if (!first.date.empty()) lines.push_back("Date: " + first.date);
  if (!first.location.empty()) lines.push_back("Location: " + first.location);
  lines.push_back("Scale: " + scale.text);
  for (std::size_t i = 0; i < tracts.size() && i < summaries.size(); ++i) {
    const PlatSummary& summary = summaries[i];
    std::string closure = summary.precision ? "Closure: " + *summary.precision : "";
    std::string area =
        summary.areaSquareFeet ? "Area: " + AreaLabel(*summary.areaSquareFeet, options) : "";
    if (tracts.size() == 1) {
      for (const std::string& line : {closure, area})
        if (!line.empty()) lines.push_back(line);
    } else if (!closure.empty() || !area.empty()) {
      lines.push_back(TractTitle(*tracts[i], i) + ": " + closure +
                      (!closure.empty() && !area.empty() ? "; " : "") + area);
    }
  }
  for (std::string& line : BearingsLines(first)) lines.push_back(std::move(line));
  if (!first.basis.empty()) lines.push_back("Basis of bearings: " + first.basis);
  lines.insert(lines.end(), notes.begin(), notes.end());
  return block;
}

double TitleBlockHeight(const TitleLines& lines, double width, TextMeasure& measure) {
  double rows = 0;
  double titleRows = static_cast<double>(Wrapped(lines.title, kTitleStyle, width, measure).size());
  for (const std::string& line : lines.lines)
    rows += static_cast<double>(Wrapped(line, kLineStyle, width, measure).size());
  return 2 * kPadding + titleRows * kTitleRow + 4 + rows * kLineRow;
}

void SetTitleBlock(Sheet& sheet, const SheetBounds& region, const TitleLines& lines,
                   TextMeasure& measure) {
  double width = region.right - region.left - 2 * kPadding;
  double x = (region.left + region.right) / 2;
  double y = region.top + kPadding;
  for (const std::string& row : Wrapped(lines.title, kTitleStyle, width, measure)) {
    sheet.texts.push_back({row, {x, y + kTitleRow / 2}, 0, kTitleStyle});
    y += kTitleRow;
  }
  y += 4;
  for (const std::string& line : lines.lines)
    for (const std::string& row : Wrapped(line, kLineStyle, width, measure)) {
      sheet.texts.push_back({row, {x, y + kLineRow / 2}, 0, kLineStyle});
      y += kLineRow;
    }
}

}  // namespace q2::plat
