// The model on its own: a survey typed, reduced, shown in report units, written, read back
// and closed with plain values, linked without the dialogue or any console.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "model/area.h"
#include "model/direction_reading.h"
#include "model/distance_reading.h"
#include "model/number_text.h"
#include "model/output_device.h"
#include "model/output_format.h"
#include "model/parameter_set.h"
#include "model/printer_table.h"
#include "model/shot_table.h"
#include "model/survey_file.h"
#include "model/traverse.h"
#include "model/unit_tables.h"

namespace q2 {
namespace {

// A square of 100 feet typed as bearings and distances in feet and inches, one side six
// inches short.
ShotTable TypedSquare(const ParameterSet& params, const UnitTables& units,
                      RangeWarnings& warnings) {
  ShotTable t;
  t.To[0] = "Data for TOLBERN0. ver 2.01";
  t.RowCount = 1;
  const char* const shots[][4] = {
      {"01", "", "N", "0"},          {"02", "01", "N 90 E", "100/0"}, {"03", "02", "S 0 E", "99/6"},
      {"04", "03", "S 90 W", "100"}, {"05", "04", "N 0 E", "100/0"},
  };
  for (const auto& shot : shots) {
    const std::int16_t r = t.RowCount++;
    t.To[r] = shot[0];
    t.From[r] = shot[1];
    t.Direction[r] = ParseDirection(params, units, shot[2], warnings);
    t.Distance[r] = ParseDistance(params, units, shot[3], warnings);
  }
  Recalculate(t, params.Declination);
  return t;
}

TEST(ModelAlone, ReducesFormatsWritesAndReadsASurvey) {
  const UnitTables units = StandardUnitTables();
  ParameterSet params;
  params.InSubUnit = SubUnitOf(params.DistanceInUnit);
  RangeWarnings warnings;
  const ShotTable square = TypedSquare(params, units, warnings);
  EXPECT_TRUE(warnings.empty());
  ParseDistance(params, units, "1/13", warnings);  // more inches than make a foot: a warning
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].shows, RangeWarning::Shows::kDouble);
  EXPECT_EQ(warnings[0].value, 13);

  EXPECT_NEAR(square.NorthSum[5], 0.5, 1e-3);  // the half foot short of 100 on the way south
  EXPECT_NEAR(square.EastSum[5], 0, 1e-3);
  EXPECT_EQ(QuadrantText(params, square.Direction[4]), "W");
  params.DistanceOutUnit = kMetresUnit;
  EXPECT_EQ(DistanceText(params, units, square.Distance[2]), " 30.48006");
  EXPECT_EQ(AreaText(units, kMetresUnit, DoubledArea(square)), "  0.09 hectares");

  TextDevice file;
  ASSERT_EQ(WriteSurvey(square, file), SurveyLayout::kPlainRecords);
  ShotTable read;
  TextDevice messages;
  ReadSurvey(file.Text(), read, messages);
  EXPECT_EQ(messages.Text(), "Data for TOLBERN0. ver 2.01\r\n");
  ASSERT_EQ(read.RowCount, square.RowCount);
  for (int r = 0; r < square.RowCount; ++r) {
    EXPECT_EQ(read.To[r], square.To[r]) << r;
    // The file holds each number as its number text.
    EXPECT_EQ(NumberText(read.NorthSum[r]), NumberText(square.NorthSum[r])) << r;
    EXPECT_EQ(NumberText(read.EastSum[r]), NumberText(square.EastSum[r])) << r;
  }
}

TEST(ModelAlone, TheStandardTablesHoldEveryDefinedRow) {
  const UnitTables units = StandardUnitTables();
  EXPECT_EQ(units.direction.size(), std::size(kDirectionUnits));
  EXPECT_EQ(units.distance.size(), std::size(kDistanceUnits));
  EXPECT_EQ(units.FindDistance('U'), kUserDefinedUnit);
  for (std::size_t i = 0; i < std::size(kDistanceUnits); ++i)
    EXPECT_EQ(units.DistanceKey(static_cast<int>(i)), kDistanceUnits[i].key) << i;
  const PrinterTable printers = StandardPrinterTable(3);
  ASSERT_EQ(printers.rows.size(), std::size(kPrinters));
  EXPECT_EQ(printers.last, static_cast<std::int16_t>(std::size(kPrinters) - 1));
  EXPECT_EQ(printers.Row(3).commands, CommandSet::kIbm);
  EXPECT_EQ(printers.Row(0).PrinterDensity, -90);
  EXPECT_EQ(printers.Row(99).commands, CommandSet::kEpson);
  EXPECT_EQ(StandardPrinterTable(kVideoColumns).Row(0).PrinterDensity, 0);
}

}  // namespace
}  // namespace q2
