#include "plat/plat_furniture.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "plat/plat_texts.h"

namespace q2::plat {
namespace {

constexpr TextStyle kNorthStyle{10, true};
constexpr TextStyle kMagneticStyle{6.5, true};
constexpr TextStyle kSmallStyle{6, false};
constexpr TextStyle kTitleStyle{10, true};
constexpr TextStyle kLineStyle{6.5, false};
constexpr double kSmallestSize = 4.5;  // points: the least a title-block line is shrunk to
constexpr double kLongestBar = 3 * kPointsPerInch;
constexpr double kBarHeight = 4;
constexpr double kPadding = 5;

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

void Line(Sheet& sheet, Spot a, Spot b, double width) {
  sheet.strokes.push_back({{a, b}, width, false, false});
}

// `text` in `style`, made smaller (to kSmallestSize) and then cut short with "…" until it is
// no wider than `width`.
Text Fitted(std::string text, Spot centre, TextStyle style, double width, TextMeasure& measure) {
  text = Shortened(text);
  while (measure.Measure(text, style).width > width && style.size > kSmallestSize)
    style.size = std::max(kSmallestSize, style.size - 0.5);
  if (measure.Measure(text, style).width > width) {
    while (!text.empty() && measure.Measure(text + "…", style).width > width) {
      unsigned char last;
      do {  // a whole character, never half of one
        last = static_cast<unsigned char>(text.back());
        text.pop_back();
      } while (!text.empty() && (last & 0xC0) == 0x80);
    }
    text += "…";
  }
  return {text, centre, 0, style};
}

// What north the bearings are drawn to, in one line or two.
std::vector<std::string> BearingsLines(const tract::Tract& tract) {
  if (!tract.declination) return {"Bearings as written"};
  const tract::Declination& d = *tract.declination;
  return {"Bearings as written, turned to true north by the declination",
          "Declination " + DeclinationLabel(d.east) + (d.source.empty() ? "" : ": " + d.source)};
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

void SetNorthArrow(Sheet& sheet, const SheetBounds& region,
                   const std::optional<double>& declination) {
  double x = (region.left + region.right) / 2;
  Spot base{x, region.bottom - 16};
  Spot tip{x, region.top + 20};
  Line(sheet, base, tip, 0.8);
  sheet.fills.push_back({{tip, {x + 4, tip.y + 12}, {x, tip.y + 9}, {x - 4, tip.y + 12}}});
  sheet.texts.push_back({"N", {x, tip.y - 8}, 0, kNorthStyle});
  if (!declination) return;
  double turn = *declination * std::numbers::pi / 180;
  double length = 0.75 * (base.y - tip.y);
  double sx = std::sin(turn), sy = -std::cos(turn);  // towards magnetic north
  Spot end{base.x + sx * length, base.y + sy * length};
  Line(sheet, base, end, 0.6);
  // A half head on the side away from true north.
  double side = *declination >= 0 ? 1 : -1;
  sheet.fills.push_back({{end,
                          {end.x - sx * 8 - sy * 3 * side, end.y - sy * 8 + sx * 3 * side},
                          {end.x - sx * 6, end.y - sy * 6}}});
  sheet.texts.push_back({"MN", {end.x + sx * 6 + side * 8, end.y + sy * 6}, 0, kMagneticStyle});
  sheet.texts.push_back(
      {"MN " + DeclinationLabel(*declination), {x, region.bottom - 6}, 0, kSmallStyle});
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
  double part = length / bar.parts;
  for (int i = 0; i < bar.parts; ++i) {
    double x0 = left + part * i, x1 = x0 + part;
    std::vector<Spot> box = {{x0, y}, {x1, y}, {x1, y + kBarHeight}, {x0, y + kBarHeight}};
    if (i % 2 == 0) sheet.fills.push_back({box});
    sheet.strokes.push_back({box, 0.5, true, false});
  }
  for (int i = 0; i <= bar.parts; ++i) {
    std::string number = ShortNumber(bar.units / bar.parts * i);
    if (i == bar.parts) number += std::string(" ") + unit.symbol;
    double x = left + part * i;
    double shift = i == bar.parts
                       ? measure.Measure(number, kSmallStyle).width / 2 -
                             measure.Measure(ShortNumber(bar.units), kSmallStyle).width / 2
                       : 0;
    sheet.texts.push_back({number, {x + shift, y + kBarHeight + 7}, 0, kSmallStyle});
  }
  sheet.texts.push_back(
      {"Scale " + scale.text, {(region.left + region.right) / 2, y - 9}, 0, TextStyle{8, true}});
}

void SetTitleBlock(Sheet& sheet, const SheetBounds& region, const tract::Tract& tract,
                   const PlatScale& scale, const PlatSummary& summary, const PlatOptions& options,
                   TextMeasure& measure) {
  double width = region.right - region.left - 2 * kPadding;
  double x = (region.left + region.right) / 2;
  std::string title = tract.title.empty() ? tract.file : tract.title;
  sheet.texts.push_back(
      Fitted(title.empty() ? "Plat" : title, {x, region.top + 10}, kTitleStyle, width, measure));
  std::vector<std::string> lines;
  if (!tract.file.empty()) lines.push_back("File: " + tract.file);
  if (!tract.date.empty()) lines.push_back("Date: " + tract.date);
  if (!tract.location.empty()) lines.push_back("Location: " + tract.location);
  lines.push_back("Scale: " + scale.text);
  if (summary.precision) lines.push_back("Closure: " + *summary.precision);
  if (summary.areaSquareFeet)
    lines.push_back("Area: " + AreaLabel(*summary.areaSquareFeet, options));
  for (std::string& line : BearingsLines(tract)) lines.push_back(std::move(line));
  if (!tract.basis.empty()) lines.push_back("Basis of bearings: " + tract.basis);
  double row = std::min(9.0, (region.bottom - region.top - 22) / static_cast<double>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i)
    sheet.texts.push_back(Fitted(lines[i],
                                 {x, region.top + 22 + row * (static_cast<double>(i) + 0.5)},
                                 kLineStyle, width, measure));
}

}  // namespace q2::plat
