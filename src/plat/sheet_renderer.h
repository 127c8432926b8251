// The renderer of sheets (a plat's first and those that go on with its tables), in the module
// quorbel2plat.so beside the program, so that only a run that draws a plat loads the drawing
// library and its fonts.
#pragma once
#include <memory>
#include <span>
#include <string>

#include "plat/sheet.h"

namespace q2::plat {

enum class SheetFormat { kPdf, kSvg, kPng };

class SheetRenderer : public TextMeasure {
 public:
  // Draws `sheets` into `bytes` (replacing what they held): a PDF of a page for each sheet,
  // or of the one sheet an SVG document in real units (a point of the sheet is a point of
  // paper) or a PNG of width * dpi / 72 by height * dpi / 72 pixels on a white ground
  // (AllSheets makes one of several). `dpi` is used for PNG only and must lie within
  // kLowestDpi..kHighestDpi. Returns false with a one-line reason in `error` (and `bytes`
  // empty) when the drawing library fails (out of memory, no font), or there is no sheet, or
  // more than one for an SVG or PNG.
  virtual bool Render(std::span<const Sheet> sheets, SheetFormat format, double dpi,
                      std::string& bytes, std::string& error) = 0;

  // Render of the one sheet `sheet`.
  bool Render(const Sheet& sheet, SheetFormat format, double dpi, std::string& bytes,
              std::string& error) {
    return Render(std::span<const Sheet>(&sheet, 1), format, dpi, bytes, error);
  }
};

inline constexpr double kLowestDpi = 36;
inline constexpr double kHighestDpi = 600;

// The renderer of the module, loaded on first use; nullptr with a one-line reason in `error`
// when the module is missing or cannot be loaded.
std::unique_ptr<SheetRenderer> OpenSheetRenderer(std::string& error);

}  // namespace q2::plat
