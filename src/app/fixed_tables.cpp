#include "app/fixed_tables.h"

#include "app/adapter_detection.h"
#include "core/program.h"
#include "model/printer_table.h"
#include "model/unit_tables.h"

namespace q2 {

void LoadFixedTables(Program& p) {
  DetectAdapter(p);
  p.printers = StandardPrinterTable(p.graphics.GraphicsRow);
  p.units = StandardUnitTables();
}

}  // namespace q2
