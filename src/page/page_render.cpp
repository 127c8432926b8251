#include "page/page_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

#include "platform/cp437.h"

namespace q2::page {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kCellWidth = 0.1 * kPointsPerInch;   // pica
constexpr double kCellHeight = kPointsPerInch / 6.0;  // 6 lines to the inch
constexpr const char* kFace = "DejaVu Sans Mono";

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A face whose characters advance exactly one pica cell.
void SelectPicaFace(cairo_t* cr) {
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "M", &extents);
  double size = extents.x_advance > 0 ? kCellWidth / extents.x_advance : kCellHeight;
  cairo_set_font_size(cr, size);
}

void DrawText(cairo_t* cr, const Page& page) {
  SelectPicaFace(cr);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  double baseline = (kCellHeight - (font.ascent + font.descent)) / 2.0 + font.ascent;
  for (const TextRun& run : page.text) {
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      std::string glyph;
      AppendUtf8(glyph, Cp437ToUnicode(static_cast<std::uint8_t>(run.text[i])));
      if (glyph == " ") continue;
      cairo_move_to(cr, run.x * kPointsPerInch + static_cast<double>(i) * kCellWidth,
                    run.y * kPointsPerInch + baseline);
      cairo_show_text(cr, glyph.c_str());
    }
  }
}

// Each pin's dots as runs of filled cells along the line.
void DrawDots(cairo_t* cr, const Page& page) {
  for (const DotColumns& line : page.graphics) {
    double width = line.columnStep * kPointsPerInch;
    double height = line.pinStep * kPointsPerInch;
    for (int pin = 0; pin < 8; ++pin) {
      const int bit = 0x80 >> pin;
      double top = (line.y + pin * line.pinStep) * kPointsPerInch;
      std::size_t i = 0;
      while (i < line.columns.size()) {
        if ((static_cast<unsigned char>(line.columns[i]) & bit) == 0) {
          ++i;
          continue;
        }
        std::size_t first = i;
        while (i < line.columns.size() && (static_cast<unsigned char>(line.columns[i]) & bit)) ++i;
        cairo_rectangle(cr, line.x * kPointsPerInch + static_cast<double>(first) * width, top,
                        static_cast<double>(i - first) * width, height);
      }
    }
  }
  cairo_fill(cr);
}

void DrawPage(cairo_t* cr, const Page& page) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  DrawDots(cr, page);
  DrawText(cr, page);
}

bool Finish(cairo_surface_t* surface, cairo_t* cr, std::string& error) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace
}  // namespace q2::page

extern "C" bool Quorbel2RenderPdf(const std::vector<q2::page::Page>& pages, std::string& bytes,
                                  std::string& error) {
  using namespace q2::page;
  bytes.clear();
  double width = pages.empty() ? 8.5 : pages.front().width;
  double height = pages.empty() ? 11.0 : pages.front().height;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendToString, &bytes, width * kPointsPerInch, height * kPointsPerInch);
  cairo_t* cr = cairo_create(surface);
  for (const Page& page : pages) {
    cairo_pdf_surface_set_size(surface, page.width * kPointsPerInch, page.height * kPointsPerInch);
    DrawPage(cr, page);
    cairo_show_page(cr);
  }
  return Finish(surface, cr, error);
}

extern "C" bool Quorbel2RenderPng(const q2::page::Page& page, std::string& bytes,
                                  std::string& error) {
  using namespace q2::page;
  bytes.clear();
  const double scale = kPngDotsPerInch / kPointsPerInch;
  int width = static_cast<int>(std::lround(page.width * kPngDotsPerInch));
  int height = static_cast<int>(std::lround(page.height * kPngDotsPerInch));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  DrawPage(cr, page);
  cairo_surface_flush(surface);
  cairo_status_t status = cairo_status(cr);
  if (status == CAIRO_STATUS_SUCCESS)
    status = cairo_surface_write_to_png_stream(surface, AppendToString, &bytes);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}
