// The printer table: for each dot-matrix printer the density that belongs to the graphics
// mode chosen at start-up, the vertical density of one graphics line, its name and the
// command set it understands. Each printer is one row of kPrinters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace q2 {

constexpr int kVideoColumns = 6;  // one density per graphics row of the video-mode table

// Printers understand one of two command sets, which differ in the reset and in how the
// line spacing takes effect.
enum class CommandSet { kEpson, kIbm };

// One printer: its horizontal density (dots per inch, 60 or 90; negative when each pixel is
// sent twice) for each graphics row of the video-mode table, its vertical density, its
// name and its command set.
struct PrinterDefinition {
  std::int16_t densities[kVideoColumns];
  std::int16_t verticalDensity;
  const char* name;
  CommandSet commands;
};

// clang-format off
inline constexpr PrinterDefinition kPrinters[] = {
    {{-60, -90, 60, -90, -90, 60}, 72, "Seikosha SP-1000A",                 CommandSet::kEpson},
    {{ 60,  60, 60,  60,  60, 60}, 72, "9-pin generic",                     CommandSet::kEpson},
    {{-60, -90, 60, -90, -90, 60}, 60, "Epson emulation on Panasonic 2124", CommandSet::kEpson},
    {{-60,  60, 60,  60,  60, 60}, 72, "IBM emulation on Panasonic 2124",   CommandSet::kIbm},
    {{-60, -90, 60, -90, -90, 60}, 60,
     "Alternate Graphic Mode IBM emulation on Panasonic 2124",              CommandSet::kIbm},
    {{ 60,  60, 60,  60,  60, 60}, 60, "24-pin generic",                    CommandSet::kEpson},
    {{  0,   0,  0,   0,   0,  0},  1, "None of the above",                 CommandSet::kEpson},
};
// clang-format on

// True when every row has a name, a vertical density above 0, and no name is used twice.
constexpr bool PrinterRowsComplete() {
  for (std::size_t i = 0; i < std::size(kPrinters); ++i) {
    const PrinterDefinition& r = kPrinters[i];
    if (r.name == nullptr || r.name[0] == '\0' || r.verticalDensity <= 0) return false;
    for (std::size_t j = 0; j < i; ++j) {
      const char *a = kPrinters[j].name, *b = r.name;
      while (*a != '\0' && *a == *b) ++a, ++b;
      if (*a == *b) return false;
    }
  }
  return true;
}
static_assert(PrinterRowsComplete(), "printers: names unique, rows complete");

// A printer as the program keeps it: the density of the chosen graphics row only.
struct PrinterRow {
  std::int16_t PrinterDensity = 0;          // dots per inch (60 or 90); negative: each pixel twice
  std::int16_t PrinterVerticalDensity = 0;  // dots per inch down the paper
  std::string PrinterName;
  CommandSet commands = CommandSet::kEpson;
};

struct PrinterTable {
  std::int16_t last = -1;  // highest index of `rows`
  std::vector<PrinterRow> rows;
  // The row, or a row of zeros (vertical density 1, the Epson set) for an index outside the
  // table.
  const PrinterRow& Row(int index) const;
};

// The rows of kPrinters, each with its density for graphics row `graphicsRow` (0 to
// kVideoColumns - 1; a density of 0 for any other).
PrinterTable StandardPrinterTable(int graphicsRow);

// |density| / vertical density, halved for a negative density; 0 for a density of 0.
float TablePrinterAspect(const PrinterRow& row);

}  // namespace q2
