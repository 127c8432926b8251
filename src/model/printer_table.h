// The printer table: for each dot-matrix printer the density that belongs to the graphics
// mode chosen at start-up, the vertical density of one graphics line, and its name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace q2 {

constexpr int kVideoColumns = 6;  // one density per graphics row of the video-mode table

struct PrinterRow {
  std::int16_t PrinterDensity = 0;          // dots per inch (60 or 90); negative: each pixel twice
  std::int16_t PrinterVerticalDensity = 0;  // dots per inch down the paper
  std::string PrinterName;
};

struct PrinterTable {
  std::int16_t last = -1;  // highest index, from the table-size row
  std::vector<PrinterRow> rows;
  // The row, or a row of zeros for an index outside the table.
  const PrinterRow& Row(int index) const;
};

// |density| / vertical density, halved for a negative density; 0 for a density of 0.
float TablePrinterAspect(const PrinterRow& row);

}  // namespace q2
