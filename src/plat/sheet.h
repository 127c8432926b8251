// A sheet: the marks a plat puts on paper, in points (1/72 inch) with x to the right and y
// down from the top-left corner of the paper. The layout makes a sheet; one renderer draws
// it as PDF, SVG or PNG, so the three formats always show the same drawing.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace q2::plat {

struct Spot {
  double x = 0;  // points from the left edge of the paper
  double y = 0;  // points down from the top edge
};

// A polyline in black; closed joins the last spot to the first.
struct Stroke {
  std::vector<Spot> spots;
  double width = 0.5;  // points
  bool closed = false;
  bool dashed = false;
};

// A circular arc in black from angle `start` to angle `end`, radians measured from the +x
// axis towards +y (clockwise as the paper is seen), drawn clockwise (increasing angle) or
// anticlockwise.
struct Arc {
  Spot centre;
  double radius = 0;  // points, > 0
  double start = 0;
  double end = 0;
  bool clockwise = true;
  double width = 0.5;  // points
};

// A polygon filled in black.
struct Fill {
  std::vector<Spot> spots;
};

struct TextStyle {
  double size = 8;  // points
  bool bold = false;
};

// The size of a text in a style, in points: the advance width, and the font's ascent above
// and descent below the baseline (the same for every text of a style).
struct TextMetrics {
  double width = 0;
  double ascent = 0;
  double descent = 0;
};

// A line of UTF-8 text whose box (its width by the font's ascent plus descent) is centred at
// `centre` and turned by `angle` radians clockwise as the paper is seen.
struct Text {
  std::string text;
  Spot centre;
  double angle = 0;
  TextStyle style;
};

struct Sheet {
  double width = 0;   // points
  double height = 0;  // points
  std::vector<Stroke> strokes;
  std::vector<Arc> arcs;
  std::vector<Fill> fills;
  std::vector<Text> texts;
};

// Measures texts in the font the renderer draws them in.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextMetrics Measure(std::string_view text, const TextStyle& style) = 0;
};

}  // namespace q2::plat
