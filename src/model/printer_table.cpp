#include "model/printer_table.h"

#include <cstdlib>

namespace q2 {

const PrinterRow& PrinterTable::Row(int index) const {
  static const PrinterRow kNone{0, 1, ""};
  if (index < 0 || index >= static_cast<int>(rows.size())) return kNone;
  return rows[index];
}

float TablePrinterAspect(const PrinterRow& row) {
  if (row.PrinterVerticalDensity == 0) return 0;
  float aspect = static_cast<float>(std::abs(row.PrinterDensity)) /
                 static_cast<float>(row.PrinterVerticalDensity);
  if (row.PrinterDensity < 0) aspect /= 2;
  return aspect;
}

}  // namespace q2
