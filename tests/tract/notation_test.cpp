#include "tract/notation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace q2::tract {
namespace {

TEST(BearingText, QuadrantsAzimuthsAndDecimals) {
  const AngleNotation quadrant{true, true, 0};
  const AngleNotation azimuth{false, true, 0};
  const AngleNotation decimal{false, false, 4};
  const AngleNotation quadrantDecimal{true, false, 2};
  const AngleNotation quadrantHundredths{true, true, 2};
  struct Case {
    double azimuth;
    AngleNotation notation;
    const char* text;
  } cases[] = {
      {45.504166666666667, quadrant, "N 45°30'15\" E"},
      {135.5, quadrant, "S 44°30'00\" E"},
      {180 + 12.25, quadrant, "S 12°15'00\" W"},
      {360 - 0.5, quadrant, "N 0°30'00\" W"},
      {0, quadrant, "N 0°00'00\" E"},
      {90, quadrant, "N 90°00'00\" E"},
      {180, quadrant, "S 0°00'00\" E"},
      {270, quadrant, "S 90°00'00\" W"},
      {359.99999, quadrant, "N 0°00'00\" E"},  // rounds to north, never "N 0°00'00\" W"
      {-90, azimuth, "270°00'00\""},
      {10.999999, azimuth, "11°00'00\""},  // 59.9964" carries into the minute and degree
      {45.5, decimal, "45.5000°"},
      {225.125, quadrantDecimal, "S 45.13° W"},
      {45 + 30.0 / 60 + 5.07 / 3600, quadrantHundredths, "N 45°30'05.07\" E"},
  };
  for (const Case& c : cases) EXPECT_EQ(BearingText(c.azimuth, c.notation), c.text) << c.azimuth;
  EXPECT_EQ(BearingText(45.504166666666667, {true, true, 2}), "N 45°30'15.00\" E");
}

TEST(AngleNotationNamed, WordsAndPairs) {
  auto check = [](const char* text, bool quadrant, bool dms) {
    auto n = AngleNotationNamed(text);
    ASSERT_TRUE(n) << text;
    EXPECT_EQ(n->quadrant, quadrant) << text;
    EXPECT_EQ(n->dms, dms) << text;
  };
  check("quadrant", true, true);
  check("azimuth", false, true);
  check("dms", true, true);
  check("decimal", false, false);
  check("quadrant,decimal", true, false);
  check("decimal,azimuth", false, false);
  for (const char* bad : {"", "grads", "quadrant,azimuth", "dms,dms", "quadrant,"})
    EXPECT_FALSE(AngleNotationNamed(bad)) << bad;
}

TEST(LengthText, UnitsAndCompoundLengths) {
  EXPECT_EQ(LengthText(825, *LengthUnitNamed("ft")), "825.00 ft");
  EXPECT_EQ(CompoundLengthText(825, *LengthUnitNamed("ch")), "12 ch 50 lk");
  EXPECT_EQ(CompoundLengthText(66 * 12.9999999, *LengthUnitNamed("ch")), "13 ch 0 lk");
  EXPECT_EQ(CompoundLengthText(16.5 * 3 + 16.5 * 4.5 / 25, *LengthUnitNamed("rd")), "3 rd 4.5 lk");
  EXPECT_EQ(CompoundLengthText(30, *LengthUnitNamed("m"), 3), "9.144 m");
  EXPECT_EQ(LengthText(1, *LengthUnitNamed("m"), 6), "0.304801 m");
  EXPECT_EQ(LengthUnitNamed("furlong"), nullptr);
  for (const LengthUnit& unit : LengthUnits())  // keys are unique: each finds its own row
    EXPECT_EQ(LengthUnitNamed(unit.key), &unit);
}

TEST(AreaText, AcresRoodsHectares) {
  const auto units = AreaUnits();
  EXPECT_EQ(AreaText(43560, units[1], 4), "1.0000 acres");
  EXPECT_EQ(AreaText(43560, units[2], 1), "4.0 roods");
  EXPECT_EQ(AreaText(107639.1041671, units[3], 4), "1.0000 hectares");
  EXPECT_EQ(FixedText(-0.0001, 2), "0.00");
  EXPECT_EQ(FixedText(2.5, 0), "3");
}

// Rounded half away from zero to the decimals asked for, at most 9, and written as "%.*f" does.
TEST(FixedText, RoundsAndWritesEveryDigit) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } kCases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {-1234567.125, 2, "-1234567.13"},
      {0.1, 9, "0.100000000"},
      {0.1, 12, "0.100000000"},
      {42, 0, "42"},
      {-0.4, 0, "0"},
      {1e15, 2, "1000000000000000"},
      {123456789012.5, 1, "123456789012.5"},
      {std::nan(""), 2, "nan"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace q2::tract
