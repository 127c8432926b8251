// Printed pages as a dot-matrix printer leaves them: characters in their cells and graphics
// dots, placed in inches from the top left corner of the sheet.
#pragma once
#include <string>
#include <vector>

namespace q2::page {

// Characters printed in pica: 10 to the inch across, each in a cell 0.1 inch wide and one
// sixth of an inch tall whose top left corner is (x, y).
struct TextRun {
  double x = 0;      // inches from the left edge of the sheet to the first cell
  double y = 0;      // inches from the top of the sheet to the top of the cells
  std::string text;  // CP437 bytes, one a cell
};

// One 8-dot graphics line: each byte a column of 8 dots, bit 7 the top pin.
struct DotColumns {
  double x = 0;           // inches from the left edge of the sheet to the first column
  double y = 0;           // inches from the top of the sheet to the top pin
  double columnStep = 0;  // inches from one column to the next (1 / horizontal density)
  double pinStep = 0;     // inches from one pin to the next (1 / vertical density)
  std::string columns;    // the dot bytes
};

struct Page {
  double width = 8.5;    // inches
  double height = 11.0;  // inches: the form length when the page began
  std::vector<TextRun> text;
  std::vector<DotColumns> graphics;
};

}  // namespace q2::page
