// The virtual printer's interpreter on any job: the first byte picks the printer language and
// its vertical density. Every job ends, within the box of paper, and what it prints lies on
// its sheet between the margins.
#include <array>

#include "fuzz_support.h"
#include "page/printer_language.h"

namespace {

constexpr double kSlack = 1e-6;  // inches

void RequireOnTheSheet(const q2::page::Page& page) {
  q2::fuzz::Require(page.height >= 1 && page.height <= 22, "a form length of 1 to 22 inches");
  for (const q2::page::TextRun& run : page.text) {
    q2::fuzz::Require(run.y >= 0 && run.y + 1.0 / 6 <= page.height + kSlack,
                      "a text line on its sheet");
    q2::fuzz::Require(run.x >= 0.25 - kSlack &&
                          run.x + 0.1 * static_cast<double>(run.text.size()) <= 8.25 + kSlack,
                      "text between the side margins");
  }
  for (const q2::page::DotColumns& line : page.graphics) {
    q2::fuzz::Require(line.y >= 0 && line.x >= 0.25 - kSlack, "graphics on the sheet");
    q2::fuzz::Require(
        line.x + line.columnStep * static_cast<double>(line.columns.size()) <= 8.25 + kSlack,
        "graphics within the right margin");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::array<int, 3> kDensities = {72, 60, 1};  // of the printer table
  const q2::PrinterModel model{
      data[0] % 2 == 0 ? q2::PrinterLanguage::kEscP : q2::PrinterLanguage::kProprinter,
      kDensities[(data[0] / 2) % kDensities.size()]};
  std::vector<q2::page::Page> pages;
  q2::page::Refusal refusal;
  bool read = q2::page::InterpretJob(q2::fuzz::AsText(data + 1, size - 1), model, pages, refusal);
  q2::fuzz::Require(pages.size() <= q2::page::kSheetsInBox, "no more sheets than the box holds");
  q2::fuzz::Require(read || refusal.offset < size - 1, "a refusal points into the job");
  for (const q2::page::Page& page : pages) RequireOnTheSheet(page);
  return 0;
}
