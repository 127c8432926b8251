// The renderer of sheets, in the module quorbel2plat.so beside the program, so that only a
// run that draws a plat loads the drawing library and its fonts.
#pragma once
#include <memory>
#include <string>

#include "plat/sheet.h"

namespace q2::plat {

enum class SheetFormat { kPdf, kSvg, kPng };

class SheetRenderer : public TextMeasure {
 public:
  // Draws `sheet` into `bytes` (replacing what they held): a one-page PDF or an SVG document
  // in real units (a point of the sheet is a point of paper), or a PNG of
  // width * dpi / 72 by height * dpi / 72 pixels on a white ground. `dpi` is used for PNG only
  // and must lie within kLowestDpi..kHighestDpi. Returns false with a one-line reason in
  // `error` (and `bytes` empty) when the drawing library fails (out of memory, no font).
  virtual bool Render(const Sheet& sheet, SheetFormat format, double dpi, std::string& bytes,
                      std::string& error) = 0;
};

inline constexpr double kLowestDpi = 36;
inline constexpr double kHighestDpi = 600;

// The renderer of the module, loaded on first use; nullptr with a one-line reason in `error`
// when the module is missing or cannot be loaded.
std::unique_ptr<SheetRenderer> OpenSheetRenderer(std::string& error);

}  // namespace q2::plat
