#include "model/printer_table.h"

#include <cstdlib>

namespace q2 {

const PrinterRow& PrinterTable::Row(int index) const {
  static const PrinterRow kNone{0, 1, "", CommandSet::kEpson};
  if (index < 0 || index >= static_cast<int>(rows.size())) return kNone;
  return rows[index];
}

PrinterTable StandardPrinterTable(int graphicsRow) {
  PrinterTable table;
  for (const PrinterDefinition& d : kPrinters) {
    const bool known = graphicsRow >= 0 && graphicsRow < kVideoColumns;
    table.rows.push_back({known ? d.densities[graphicsRow] : std::int16_t{0}, d.verticalDensity,
                          d.name, d.commands});
  }
  table.last = static_cast<std::int16_t>(table.rows.size() - 1);
  return table;
}

float TablePrinterAspect(const PrinterRow& row) {
  if (row.PrinterVerticalDensity == 0) return 0;
  float aspect = static_cast<float>(std::abs(row.PrinterDensity)) /
                 static_cast<float>(row.PrinterVerticalDensity);
  if (row.PrinterDensity < 0) aspect /= 2;
  return aspect;
}

}  // namespace q2
