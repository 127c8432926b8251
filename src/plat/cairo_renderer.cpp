// The sheet renderer of the module quorbel2plat.so, on cairo: one drawing routine for the
// PDF, SVG and PNG surfaces.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "plat/sheet_renderer.h"

namespace q2::plat {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";
constexpr double kDash[] = {3.0, 2.0};  // points on, points off
constexpr int kLargestImage = 32767;    // pixels a side of an image surface, at most

// The UTF-8 of `text` with every byte that does not begin or continue a well-formed
// character replaced by U+FFFD, since cairo refuses a whole text for one bad byte.
std::string WellFormed(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    // Overlong three- and four-byte forms, surrogates and values past U+10FFFF.
    if (whole && length >= 3) {
      auto second = static_cast<unsigned char>(text[i + 1]);
      whole = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0) &&
              !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
    }
    if (whole && lead >= 0x20 && lead != 0x7F) {
      clean.append(text.substr(i, length));
      i += length;
    } else {
      clean += whole ? " " : "\xEF\xBF\xBD";  // control characters become blanks
      i += whole ? length : 1;
    }
  }
  return clean;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_WRITE_ERROR;
  }
}

struct ContextCloser {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct OptionsCloser {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
using Context = std::unique_ptr<cairo_t, ContextCloser>;
using Surface = std::unique_ptr<cairo_surface_t, SurfaceCloser>;
using FontOptions = std::unique_ptr<cairo_font_options_t, OptionsCloser>;

// Unhinted metrics, so that a text measures the same on every surface and at every size.
FontOptions UnhintedOptions() {
  FontOptions options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  return options;
}

void SetFont(cairo_t* context, const TextStyle& style, const cairo_font_options_t* options) {
  cairo_select_font_face(context, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, style.size);
  cairo_set_font_options(context, options);
}

TextMetrics MeasureOn(cairo_t* context, const std::string& text, const TextStyle& style,
                      const cairo_font_options_t* options) {
  SetFont(context, style, options);
  cairo_font_extents_t font;
  cairo_font_extents(context, &font);
  cairo_text_extents_t extents;
  cairo_text_extents(context, text.c_str(), &extents);
  return {extents.x_advance, font.ascent, font.descent};
}

void DrawStroke(cairo_t* context, const Stroke& stroke) {
  if (stroke.spots.empty()) return;
  cairo_new_path(context);
  cairo_move_to(context, stroke.spots[0].x, stroke.spots[0].y);
  for (std::size_t i = 1; i < stroke.spots.size(); ++i)
    cairo_line_to(context, stroke.spots[i].x, stroke.spots[i].y);
  if (stroke.closed) cairo_close_path(context);
  cairo_set_line_width(context, stroke.width);
  cairo_set_dash(context, kDash, stroke.dashed ? 2 : 0, 0);
  cairo_stroke(context);
}

void DrawArc(cairo_t* context, const Arc& arc) {
  cairo_new_path(context);
  if (arc.clockwise)
    cairo_arc(context, arc.centre.x, arc.centre.y, arc.radius, arc.start, arc.end);
  else
    cairo_arc_negative(context, arc.centre.x, arc.centre.y, arc.radius, arc.start, arc.end);
  cairo_set_line_width(context, arc.width);
  cairo_set_dash(context, kDash, 0, 0);
  cairo_stroke(context);
}

void DrawFill(cairo_t* context, const Fill& fill) {
  if (fill.spots.empty()) return;
  cairo_new_path(context);
  cairo_move_to(context, fill.spots[0].x, fill.spots[0].y);
  for (std::size_t i = 1; i < fill.spots.size(); ++i)
    cairo_line_to(context, fill.spots[i].x, fill.spots[i].y);
  cairo_close_path(context);
  cairo_fill(context);
}

void DrawText(cairo_t* context, const Text& text, const cairo_font_options_t* options) {
  std::string clean = WellFormed(text.text);
  TextMetrics metrics = MeasureOn(context, clean, text.style, options);
  cairo_save(context);
  cairo_translate(context, text.centre.x, text.centre.y);
  cairo_rotate(context, text.angle);
  cairo_move_to(context, -metrics.width / 2, (metrics.ascent - metrics.descent) / 2);
  cairo_show_text(context, clean.c_str());
  cairo_restore(context);
}

// The one drawing routine of every format: the sheet on its white ground.
void DrawSheet(cairo_t* context, const Sheet& sheet, const cairo_font_options_t* options) {
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_rectangle(context, 0, 0, sheet.width, sheet.height);
  cairo_fill(context);
  cairo_set_source_rgb(context, 0, 0, 0);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  for (const Stroke& stroke : sheet.strokes) DrawStroke(context, stroke);
  for (const Arc& arc : sheet.arcs) DrawArc(context, arc);
  for (const Fill& fill : sheet.fills) DrawFill(context, fill);
  for (const Text& text : sheet.texts) DrawText(context, text, options);
}

// The surface of `width` by `height` points.
Surface OpenSurface(double width, double height, SheetFormat format, double dpi,
                    std::string& bytes) {
  switch (format) {
    case SheetFormat::kPdf:
      return Surface(cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height));
    case SheetFormat::kSvg: {
      Surface surface(cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height));
      cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
      return surface;
    }
    case SheetFormat::kPng:
      break;
  }
  double pixelsPerPoint = dpi / 72.0;
  return Surface(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width * pixelsPerPoint - 1e-6)),
      static_cast<int>(std::ceil(height * pixelsPerPoint - 1e-6))));
}

class CairoRenderer : public SheetRenderer {
 public:
  CairoRenderer()
      : options_(UnhintedOptions()),
        scratch_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)),
        measuring_(cairo_create(scratch_.get())) {}

  TextMetrics Measure(std::string_view text, const TextStyle& style) override {
    return MeasureOn(measuring_.get(), WellFormed(text), style, options_.get());
  }

  bool Render(std::span<const Sheet> sheets, SheetFormat format, double dpi, std::string& bytes,
              std::string& error) override {
    bytes.clear();
    if (!(dpi >= kLowestDpi && dpi <= kHighestDpi)) {
      error = "the resolution must lie between 36 and 600 dpi";
      return false;
    }
    if (sheets.empty() || (format != SheetFormat::kPdf && sheets.size() > 1)) {
      error = sheets.empty() ? "a plat has one sheet at least"
                             : "an SVG or PNG is one image: one sheet";
      return false;
    }
    if (format == SheetFormat::kPng && !FitsImage(sheets[0], dpi, error)) return false;
    cairo_status_t status =
        format == SheetFormat::kPdf ? Pages(sheets, bytes) : Image(sheets[0], format, dpi, bytes);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    bytes.clear();
    error = std::string("cannot draw the plat: ") + cairo_status_to_string(status);
    return false;
  }

 private:
  // A page of the PDF for each sheet.
  cairo_status_t Pages(std::span<const Sheet> sheets, std::string& bytes) {
    Surface surface =
        OpenSurface(sheets[0].width, sheets[0].height, SheetFormat::kPdf, kLowestDpi, bytes);
    if (cairo_status_t status = cairo_surface_status(surface.get()); status) return status;
    {
      Context context(cairo_create(surface.get()));
      for (const Sheet& sheet : sheets) {
        cairo_pdf_surface_set_size(surface.get(), sheet.width, sheet.height);
        DrawSheet(context.get(), sheet, options_.get());
        cairo_show_page(context.get());
      }
      if (cairo_status_t status = cairo_status(context.get()); status) return status;
    }
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get());
  }

  // True when the PNG of `sheet` at `dpi` is no more than kLargestImage pixels a side (as many
  // as cairo draws); else false with the largest resolution that is in `error`.
  static bool FitsImage(const Sheet& sheet, double dpi, std::string& error) {
    double longest = std::max(sheet.width, sheet.height);
    if (std::ceil(longest * dpi / 72 - 1e-6) <= kLargestImage) return true;
    int most = static_cast<int>(std::floor(kLargestImage * 72 / longest));
    error = "a PNG of the plat at " + std::to_string(static_cast<int>(dpi)) + " dpi would be " +
            std::to_string(static_cast<long>(std::ceil(sheet.width * dpi / 72 - 1e-6))) + " by " +
            std::to_string(static_cast<long>(std::ceil(sheet.height * dpi / 72 - 1e-6))) +
            " pixels, more than " + std::to_string(kLargestImage) +
            " a side: its sheets want a resolution of " + std::to_string(most) +
            " dpi at most, or a PDF";
    return false;
  }

  // The SVG or PNG of `sheet`.
  cairo_status_t Image(const Sheet& sheet, SheetFormat format, double dpi, std::string& bytes) {
    Surface surface = OpenSurface(sheet.width, sheet.height, format, dpi, bytes);
    if (cairo_status_t status = cairo_surface_status(surface.get()); status) return status;
    {
      Context context(cairo_create(surface.get()));
      if (format == SheetFormat::kPng) cairo_scale(context.get(), dpi / 72.0, dpi / 72.0);
      DrawSheet(context.get(), sheet, options_.get());
      if (cairo_status_t status = cairo_status(context.get()); status) return status;
    }
    if (format == SheetFormat::kPng)
      return cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes);
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get());
  }

  FontOptions options_;
  Surface scratch_;
  Context measuring_;
};

}  // namespace
}  // namespace q2::plat

// The module's one entry point, found by name when the module is loaded.
extern "C" q2::plat::SheetRenderer* Quorbel2OpenSheetRenderer() {
  try {
    return new q2::plat::CairoRenderer();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
