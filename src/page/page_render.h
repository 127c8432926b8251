// Pages drawn with cairo as the printer would have printed them: the characters in a
// monospace face with the code-page-437 glyphs (° for 0xF8, the box characters, ...) in their
// pica cells, and every graphics dot as a filled cell of its columns' and pins' pitch. This
// code lives in the module quorbel2page.so, so that only a run that prints to a virtual
// printer loads cairo; its two entry points are the functions below, looked up by name.
#pragma once
#include <string>
#include <vector>

#include "page/page.h"

namespace q2::page {

// The resolution of PNG pages: a whole number of pixels for every dot pitch of the printers
// (60, 72, 90, 120 dots per inch and the 10 characters to the inch of pica).
inline constexpr int kPngDotsPerInch = 360;

using RenderPdfFunction = bool (*)(const std::vector<Page>& pages, std::string& bytes,
                                   std::string& error);
using RenderPngFunction = bool (*)(const Page& page, std::string& bytes, std::string& error);

// Symbols of the module.
inline constexpr const char* kPageModule = "quorbel2page.so";
inline constexpr const char* kRenderPdfSymbol = "Quorbel2RenderPdf";
inline constexpr const char* kRenderPngSymbol = "Quorbel2RenderPng";

}  // namespace q2::page

// Every page, each at its own size in real units (points), into one PDF document. False with
// cairo's reason in `error` when it fails.
extern "C" bool Quorbel2RenderPdf(const std::vector<q2::page::Page>& pages, std::string& bytes,
                                  std::string& error);

// One page as a PNG image at kPngDotsPerInch, white paper and black ink.
extern "C" bool Quorbel2RenderPng(const q2::page::Page& page, std::string& bytes,
                                  std::string& error);
