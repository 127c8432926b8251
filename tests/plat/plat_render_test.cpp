// Plats drawn by the renderer module and measured in pixels: the scale, the labels apart
// from each other and from the lines, the north arrow and the title block.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "plat/call_labels.h"
#include "plat/plat_layout.h"
#include "plat/sheet_renderer.h"
#include "plat_test_support.h"

namespace q2::plat {
namespace {

constexpr double kDpi = 150;
constexpr double kPixelsPerPoint = kDpi / 72;

// A decoded PNG, dark pixels being those below half grey.
class Picture {
 public:
  explicit Picture(const std::string& png) {
    struct Reader {
      const std::string& bytes;
      std::size_t at = 0;
    } reader{png};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
      auto* r = static_cast<Reader*>(closure);
      if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
      std::copy_n(r->bytes.data() + r->at, length, data);
      r->at += length;
      return CAIRO_STATUS_SUCCESS;
    };
    surface_ = cairo_image_surface_create_from_png_stream(read, &reader);
  }
  ~Picture() { cairo_surface_destroy(surface_); }
  bool Good() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface_); }
  int Height() const { return cairo_image_surface_get_height(surface_); }
  bool Dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return ((pixel >> 8) & 0xFF) < 128;  // green
  }
  // The dark run along row `y` through column `x`: its first and last columns.
  std::pair<int, int> RowRun(int x, int y) const {
    int left = x, right = x;
    while (Dark(left - 1, y)) --left;
    while (Dark(right + 1, y)) ++right;
    return {left, right};
  }
  std::pair<int, int> ColumnRun(int x, int y) const {
    int top = y, bottom = y;
    while (Dark(x, top - 1)) --top;
    while (Dark(x, bottom + 1)) ++bottom;
    return {top, bottom};
  }
  // Dark pixels within a box of the sheet.
  int DarkIn(const Box& box) const {
    std::array<Spot, 4> corners = Corners(box);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const Spot& c : corners) {
      left = std::min(left, c.x), right = std::max(right, c.x);
      top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    int count = 0;
    for (int y = int(top * kPixelsPerPoint); y <= int(bottom * kPixelsPerPoint); ++y)
      for (int x = int(left * kPixelsPerPoint); x <= int(right * kPixelsPerPoint); ++x)
        count += Dark(x, y);
    return count;
  }
  int DarkCount() const {
    int count = 0;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) count += Dark(x, y);
    return count;
  }

 private:
  cairo_surface_t* surface_;
};

class PlatRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    renderer_ = OpenSheetRenderer(error);
    ASSERT_TRUE(renderer_) << error;
    PlatOptions options;
    options.scale = PlatScaleNamed("1in=100ft");
    options.landscape = false;
    tract::Tract square = testing::Square(200);
    PlatSummary summary{"1:1,000,000", 40000};
    ASSERT_EQ(LayOutPlat({&square, 1}, options, {&summary, 1}, *renderer_, plat_, error),
              PlatOutcome::kLaidOut)
        << error;
  }

  std::string Render(const Sheet& sheet, SheetFormat format, double dpi = kDpi) {
    std::string bytes, error;
    EXPECT_TRUE(renderer_->Render(sheet, format, dpi, bytes, error)) << error;
    return bytes;
  }

  // The square's top side, B to C: a stroke 2 in long and level.
  const Stroke& TopSide() const {
    for (const Stroke& s : plat_.sheet.strokes)
      if (s.spots.size() == 2 && s.spots[0].y == s.spots[1].y &&
          std::abs(s.spots[1].x - s.spots[0].x - 144) < 1e-9)
        return s;
    throw std::runtime_error("no top side");
  }

  void ExpectTrueScale(const Picture& picture) {
    ASSERT_TRUE(picture.Good());
    EXPECT_EQ(picture.Width(), 1275);  // 8.5 by 11 in
    EXPECT_EQ(picture.Height(), 1650);
    const Stroke& top = TopSide();
    int y = int(top.spots[0].y * kPixelsPerPoint);
    int middle = int((top.spots[0].x + top.spots[1].x) / 2 * kPixelsPerPoint);
    auto [left, right] = picture.RowRun(middle, y);
    // 200 ft at 1 in = 100 ft is 2 in, from one corner to the other, and the round end of
    // the line (0.9 points wide) juts out by half its width at each.
    EXPECT_NEAR((right - left + 1) / kDpi, 2 + 0.9 / 72, 1.5 / kDpi);
  }

  std::unique_ptr<SheetRenderer> renderer_;
  Plat plat_;
};

TEST_F(PlatRender, PngHasTheTrueScale) {
  ExpectTrueScale(Picture(Render(plat_.sheet, SheetFormat::kPng)));
}

TEST_F(PlatRender, PdfHasTheTrueScaleThroughPdftoppm) {
  std::string pdf = Render(plat_.sheet, SheetFormat::kPdf);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  char dir[] = "/tmp/q2platXXXXXX";
  ASSERT_TRUE(::mkdtemp(dir));
  std::string base = std::string(dir) + "/plat";
  std::ofstream(base + ".pdf", std::ios::binary) << pdf;
  std::string command = "pdftoppm -r 150 -png -singlefile '" + base + ".pdf' '" + base + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(base + ".png", std::ios::binary);
  std::stringstream png;
  png << in.rdbuf();
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
  ExpectTrueScale(Picture(png.str()));
}

TEST_F(PlatRender, SvgIsInPointsOfPaper) {
  std::string svg = Render(plat_.sheet, SheetFormat::kSvg);
  EXPECT_NE(svg.find("width=\"612pt\""), std::string::npos);
  EXPECT_NE(svg.find("height=\"792pt\""), std::string::npos);
}

TEST_F(PlatRender, LabelsInkTheirBoxesAndTouchNeitherEachOtherNorTheLines) {
  const double dpi = 100;
  Sheet labels = plat_.sheet;
  labels.strokes.clear(), labels.arcs.clear(), labels.fills.clear();
  labels.texts.resize(plat_.labels.size());  // the labels come first, then the furniture
  Sheet lines = plat_.sheet;
  lines.texts.clear();
  // Every label's own ink, alone on the sheet.
  int separate = 0;
  for (const Text& text : labels.texts) {
    Sheet one = labels;
    one.texts = {text};
    separate += Picture(Render(one, SheetFormat::kPng, dpi)).DarkCount();
  }
  Picture together(Render(labels, SheetFormat::kPng, dpi));
  EXPECT_EQ(together.DarkCount(), separate);  // no pixel is inked by two labels
  Sheet both = lines;
  both.texts = labels.texts;
  int lineInk = Picture(Render(lines, SheetFormat::kPng, dpi)).DarkCount();
  EXPECT_EQ(Picture(Render(both, SheetFormat::kPng, dpi)).DarkCount(), lineInk + separate);
  Picture full(Render(plat_.sheet, SheetFormat::kPng));
  for (const Box& box : plat_.labels) EXPECT_GT(full.DarkIn(box), 10);
}

TEST_F(PlatRender, NorthArrowAndTitleBlockAreDrawn) {
  Picture picture(Render(plat_.sheet, SheetFormat::kPng));
  // The arrow's shaft stands in the middle of the box at the left of the bottom strip, from
  // 16 points above the border to 20 points below the strip's top (0.64 in).
  int x = int((36 + 36) * kPixelsPerPoint);
  auto [top, bottom] = picture.ColumnRun(x, int((792 - 36 - 40) * kPixelsPerPoint));
  EXPECT_NEAR((bottom - top + 1) / kPixelsPerPoint, 64, 2);
  // The "N" above it.
  EXPECT_GT(picture.DarkIn({{72, 792 - 36 - 100 + 12}, 4, 4, 0}), 20);
  // The title block: its border on the right half of the strip, with its lines of text.
  auto [left, right] =
      picture.RowRun(int(500 * kPixelsPerPoint), int((792 - 36) * kPixelsPerPoint));
  EXPECT_LE(left, int(36 * kPixelsPerPoint));
  EXPECT_GE(right, int(576 * kPixelsPerPoint) - 2);
  EXPECT_GT(picture.DarkIn({{446, 792 - 36 - 50}, 120, 40, 0}), 2000);
}

TEST_F(PlatRender, RefusesAResolutionOutOfRange) {
  std::string bytes, error;
  EXPECT_FALSE(renderer_->Render(plat_.sheet, SheetFormat::kPng, 10000, bytes, error));
  EXPECT_EQ(error, "the resolution must lie between 36 and 600 dpi");
  EXPECT_TRUE(bytes.empty());
  // Five sheets of 11 in one below another at 600 dpi: more pixels a side than an image has.
  Sheet tall = plat_.sheet;
  tall.height = 5 * 792;
  EXPECT_FALSE(renderer_->Render(tall, SheetFormat::kPng, 600, bytes, error));
  EXPECT_EQ(error,
            "a PNG of the plat at 600 dpi would be 5100 by 33000 pixels, more than 32767 a side: "
            "its sheets want a resolution of 595 dpi at most, or a PDF");
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(renderer_->Render(tall, SheetFormat::kPdf, 600, bytes, error)) << error;
}

TEST_F(PlatRender, TextsThatAreNotUtf8AreDrawnAnyway) {
  Sheet sheet = plat_.sheet;
  sheet.texts.push_back({"\xF8\xFF bad \xC3", {300, 300}, 0, {8, false}});
  EXPECT_GT(renderer_->Measure("\xF8 bad", {8, false}).width, 0);
  Picture picture(Render(sheet, SheetFormat::kPng, 72));
  EXPECT_TRUE(picture.Good());
}

}  // namespace
}  // namespace q2::plat
