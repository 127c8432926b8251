#include "app/fixed_tables.h"

#include <stdexcept>
#include <variant>
#include <vector>

#include "app/adapter_detection.h"
#include "core/program.h"
#include "model/printer_table.h"

namespace q2 {
namespace {

using Value = std::variant<long, double, const char*>;

// CP437 texts: \xF8 is the degree sign, \xE3 is pi, \xF1 is plus-or-minus.
const std::vector<Value>& Stream() {
  // clang-format off
  static const std::vector<Value> values = {
      // table-size row
      6L, 6L, 5L, 8L,
      // video rows: mode, width, height, name
      2L, 640L, 200L, "CGA hi res",
      3L, 720L, 348L, "Hercules",
      4L, 640L, 400L, "Olivetti",
      9L, 640L, 350L, "EGA",
      10L, 640L, 350L, "EGA/VGA mono",
      11L, 640L, 480L, "VGA, MCGA",
      0L, 80L, 25L, "No video",
      // printer rows: densities for the six graphics rows, vertical density, name
      -60L, -90L, 60L, -90L, -90L, 60L, 72L, "Seikosha SP-1000A",
      60L, 60L, 60L, 60L, 60L, 60L, 72L, "9-pin generic",
      -60L, -90L, 60L, -90L, -90L, 60L, 60L, "Epson emulation on Panasonic 2124",
      -60L, 60L, 60L, 60L, 60L, 60L, 72L, "IBM emulation on Panasonic 2124",
      -60L, -90L, 60L, -90L, -90L, 60L, 60L,
      "Alternate Graphic Mode IBM emulation on Panasonic 2124",
      60L, 60L, 60L, 60L, 60L, 60L, 60L, "24-pin generic",
      0L, 0L, 0L, 0L, 0L, 0L, 1L, "None of the above",
      // direction-unit rows: degrees per unit, name
      1.0, "Azimuth, 360\xF8 full circle",
      1.0, "Quadrants, i.e. S 34\xF8 W",
      .9, "Gradians, 400 grad full circle",
      .05625, "Mils, 6400 mil full circle",
      57.29578, "Radians, 2\xE3 rad full circle",
      1.0, "Semis, \xF1" "180\xF8",
      // distance-unit rows: feet per unit, name
      1.0, "Feet",
      3.2808333, "Meters",
      16.5, "Poles, perches, or rods",
      20.0, "Ropes",
      66.0, "Gunter's chains of 100 links",
      2.7424, "New Mexico vara",
      2.78, "Texas vara",
      3.0, "Yards",
      2.64, "User defined",
  };
  // clang-format on
  return values;
}

const Value& Next(std::size_t& next) {
  const auto& values = Stream();
  if (next >= values.size()) throw std::logic_error("fixed tables read past their end");
  return values[next++];
}

}  // namespace

FixedTableStream::FixedTableStream() = default;

std::int16_t FixedTableStream::ReadInt() {
  return static_cast<std::int16_t>(std::get<long>(Next(next_)));
}

float FixedTableStream::ReadSingle() {
  const Value& v = Next(next_);
  if (const long* i = std::get_if<long>(&v)) return static_cast<float>(*i);
  return static_cast<float>(std::get<double>(v));
}

std::string FixedTableStream::ReadText() {
  return std::get<const char*>(Next(next_));
}

void LoadFixedTables(Program& p) {
  FixedTableStream tables;
  p.graphics.VideoLast = tables.ReadInt();
  p.printers.last = tables.ReadInt();
  p.units.DirectionUnitLast = tables.ReadInt();
  p.units.DistanceUnitLast = tables.ReadInt();

  DetectAdapter(p, tables);

  p.printers.rows.clear();
  for (int i = 0; i <= p.printers.last; ++i) {
    PrinterRow row;
    for (int column = 0; column < kVideoColumns; ++column) {
      std::int16_t density = tables.ReadInt();
      if (column == p.graphics.GraphicsRow) row.PrinterDensity = density;
    }
    row.PrinterVerticalDensity = tables.ReadInt();
    row.PrinterName = tables.ReadText();
    p.printers.rows.push_back(row);
  }
  p.units.direction.clear();
  for (int i = 0; i <= p.units.DirectionUnitLast; ++i) {
    float factor = tables.ReadSingle();
    p.units.direction.push_back({factor, tables.ReadText()});
  }
  p.units.distance.clear();
  for (int i = 0; i <= p.units.DistanceUnitLast; ++i) {
    float factor = tables.ReadSingle();
    p.units.distance.push_back({factor, tables.ReadText()});
  }
}

}  // namespace q2
