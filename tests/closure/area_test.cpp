#include "model/area.h"

#include <gtest/gtest.h>

#include "closure/closure_test_support.h"
#include "model/unit_tables.h"

namespace q2 {
namespace {

using test::LoopTable;

ShotTable SquareClockwise() {
  return LoopTable({{"01", 0, 100}, {"02", -100, 0}, {"03", 0, -100}, {"04", 100, 0}});
}
ShotTable SquareAnticlockwise() {
  return LoopTable({{"01", -100, 0}, {"02", 0, 100}, {"03", 100, 0}, {"04", 0, -100}});
}

TEST(DoubledArea, TheSquareHoldsTwiceTenThousandSquareFeetEitherWayRound) {
  EXPECT_FLOAT_EQ(DoubledArea(SquareClockwise()), 20000);
  EXPECT_FLOAT_EQ(DoubledArea(SquareAnticlockwise()), -20000);
  EXPECT_FLOAT_EQ(DoubledArea(LoopTable({})), 0);
  EXPECT_FLOAT_EQ(DoubledArea(ShotTable{}), 0);
}

TEST(DoubledArea, AChainOffTheCornerGetsTheClosingTermOfItsLastAndFirstRows) {
  // Trapezoids 0 and 20000, then (100 + 0) * (100 - 0); the edge back to row 1 would give
  // -10000 instead.
  EXPECT_FLOAT_EQ(DoubledArea(LoopTable({{"01", 100, 0}, {"02", 0, 100}})), 30000);
}

TEST(AreaText, DividesByTheAreaUnitOfTheOutputDistanceUnit) {
  test::TestProgram t("");
  t.LoadTables();
  const UnitTables& units = t.P().units;
  const struct {
    std::int16_t unit;
    float doubled;
    const char* text;
  } cases[] = {
      {0, 20000, "  0.23 acres"},
      {kMetresUnit, 20000, "  0.09 hectares"},
      {kPolesUnit, 20000, "  0.92 roods"},
      {3, -20000, "  0.23 acres"},
      {0, 87119600, "%1000.00 acres"},  // 999.9954 acres
      {0, 87119000, "999.99 acres"},    // 999.9885 acres
      {kPolesUnit, 21780 * 2000.0f, "%2000.00 roods"},
  };
  for (const auto& c : cases) EXPECT_EQ(AreaText(units, c.unit, c.doubled), c.text) << c.unit;
}

}  // namespace
}  // namespace q2
