#include "page/virtual_printer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>

#include "page/page_render.h"
#include "png_resolution_reading.h"
#include "test_support.h"

namespace q2::page {
namespace {

using test::ReadBytes;

class VirtualPrinterTest : public test::TempDirTest {};

// The bounding box of the ink of a PNG page, in pixels.
struct Ink {
  int width = 0, height = 0;
  int left = 0, top = 0;
  int columns = 0, rows = 0;  // of the image
};

Ink InkOf(const std::string& png) {
  Ink ink;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return ink;
  }
  cairo_surface_flush(image);
  ink.columns = cairo_image_surface_get_width(image);
  ink.rows = cairo_image_surface_get_height(image);
  int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  int left = ink.columns, right = -1, top = ink.rows, bottom = -1;
  for (int y = 0; y < ink.rows; ++y) {
    for (int x = 0; x < ink.columns; ++x) {
      const unsigned char* pixel = data + y * stride + 4 * x;  // B G R x
      if (pixel[0] + pixel[1] + pixel[2] < 3 * 128) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  }
  cairo_surface_destroy(image);
  if (right >= 0) ink = {right - left + 1, bottom - top + 1, left, top, ink.columns, ink.rows};
  return ink;
}

// Runs the built program headless on `keys` with LPT1: printing into `target`; its log.
std::string RunProgram(const std::string& keys, const std::string& target) {
  test::WriteBytes("keys", keys);
  std::string command =
      std::string("'") + QUORBEL2_BINARY + "' --port 'LPT1:=" + target + "' < keys > log 2>&1";
  EXPECT_NE(std::system(command.c_str()), -1);
  return ReadBytes("log");
}

// Feet per inch of paper, from the scale legend of a map sent to the printer.
double LegendFeetPerInch(const std::string& log) {
  std::smatch m;
  if (!std::regex_search(log, m, std::regex(R"(([0-9.]+) *Feet per inch)"))) return 0;
  return std::stod(m[1]);
}

// K with a printout: the calibration square dumped on the "9-pin generic" printer of a VGA
// screen, at 60 dots an inch across the sheet and 72 down it.
constexpr const char* kCalibrationPrintout = " \r\r K YN  ";

TEST_F(VirtualPrinterTest, TheCalibrationSquareMeasuresItsScaleOnThePngPage) {
  std::string log = RunProgram(kCalibrationPrintout, "square.png");
  double feetPerInch = LegendFeetPerInch(log);
  ASSERT_GT(feetPerInch, 0) << log;
  Ink ink = InkOf("square.png");
  EXPECT_EQ(ink.columns, 8.5 * kPngDotsPerInch);
  EXPECT_EQ(ink.rows, 11 * kPngDotsPerInch);
  test::PngResolution resolution = test::ReadPngResolution(ReadBytes("square.png"));
  EXPECT_TRUE(resolution.read && resolution.unit == PNG_RESOLUTION_METER);
  EXPECT_EQ(resolution.xPerMetre, 14173u);  // 360 dots per inch, across and down
  EXPECT_EQ(resolution.yPerMetre, 14173u);
  double side = 100 / feetPerInch * kPngDotsPerInch;  // the square's 100 ft sides, in pixels
  // Within two dots either way: the lines are one dot wide and end on whole dots.
  EXPECT_NEAR(ink.width, side, 2 * kPngDotsPerInch / 60.0) << feetPerInch;
  EXPECT_NEAR(ink.height, side, 2 * kPngDotsPerInch / 72.0) << feetPerInch;
}

TEST_F(VirtualPrinterTest, ThePdfPageIsLetterSizeAndShowsTheSameSquare) {
  std::string log = RunProgram(kCalibrationPrintout, "square.pdf");
  double feetPerInch = LegendFeetPerInch(log);
  ASSERT_GT(feetPerInch, 0) << log;
  ASSERT_EQ(ReadBytes("square.pdf").substr(0, 5), "%PDF-");
  ASSERT_EQ(std::system("pdftoppm -r 360 -png square.pdf page > /dev/null 2>&1"), 0);
  Ink ink = InkOf("page-1.png");
  EXPECT_EQ(ink.columns, 8.5 * 360);
  EXPECT_EQ(ink.rows, 11 * 360);
  double side = 100 / feetPerInch * 360;
  EXPECT_NEAR(ink.width, side, 2 * 360 / 60.0);
  EXPECT_NEAR(ink.height, side, 2 * 360 / 72.0);
}

TEST_F(VirtualPrinterTest, TextJobsAppendPagesAndAnUnknownCommandIsADeviceFault) {
  VirtualPrinter printer;
  const PrinterModel model;
  EXPECT_EQ(printer.PrintJob("first page\f", model, "out.pdf"), 0);
  EXPECT_EQ(printer.PrintJob("second\fthird", model, "out.pdf"), 0);
  ASSERT_EQ(std::system("pdfinfo out.pdf > info 2>&1"), 0);
  EXPECT_TRUE(std::regex_search(ReadBytes("info"), std::regex("Pages: +3\n"))) << ReadBytes("info");

  EXPECT_EQ(printer.PrintJob("printed\x1bxnot", model, "bad.png"), 25);
  Ink ink = InkOf("bad.png");  // what came before the unknown command is on the page
  EXPECT_GT(ink.width, 0);
  EXPECT_LT(ink.width, 8 * kPngDotsPerInch / 10);  // "printed", not more

  EXPECT_EQ(printer.PrintJob("a\fb", model, "two.png"), 0);
  EXPECT_NE(ReadBytes("two-2.png"), "<missing>");
  EXPECT_EQ(printer.PrintJob("x", model, "missing-folder/x.pdf"), 57);
}

TEST_F(VirtualPrinterTest, OnlyPdfAndPngFilesArePrinted) {
  VirtualPrinter printer;
  for (const char* target : {"map.pdf", "MAP.PDF", "dir/page.Png"})
    EXPECT_TRUE(printer.Emulates(target)) << target;
  for (const char* target : {"LPT1.PRN", "pdf", "|lp -o raw", "|convert - x.png", "x.pdf/y"})
    EXPECT_FALSE(printer.Emulates(target)) << target;
  EXPECT_EQ(PngPageFile("out/map.png", 1), "out/map.png");
  EXPECT_EQ(PngPageFile("out/map.png", 3), "out/map-3.png");
}

}  // namespace
}  // namespace q2::page
