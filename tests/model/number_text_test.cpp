#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/number_reading.h"

namespace q2 {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

TEST(NumberText, WritesSevenSignificantDigitsInFixedOrExponentForm) {
  const NumberCase cases[] = {
      {0.0f, " 0"},
      {100.0f, " 100"},
      {-2.5f, "-2.5"},
      {0.05f, " .05"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
      {1.0f / 3.0f, " .3333333"},
      {10000000.0f, " 1E+07"},
      {328.0833f, " 328.0833"},
      {-82.41262f, "-82.41262"},
      {1.216796E-06f, " 1.216796E-06"},
      {9999999.5f, " 1E+07"},
      {-0.5f, "-.5"},
      {3.4028235E+38f, " 3.402823E+38"},
      {1.0E-45f, " 1.401298E-45"},
      {12.25f, " 12.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, DoublesUseSixteenDigitsAndTheLetterD) {
  EXPECT_EQ(DoubleNumberText(13.0), " 13");
  EXPECT_EQ(DoubleNumberText(0.1), " .1");
  EXPECT_EQ(DoubleNumberText(1e20), " 1D+20");
  EXPECT_EQ(DoubleNumberText(-2.5), "-2.5");
}

TEST(NumberText, TheLargestDoublesReadBackFinite) {
  const double largest = std::numeric_limits<double>::max();
  const double cases[] = {largest, -largest, std::nextafter(largest, 0.0), 1.797693134862315e308,
                          1.7976931348623e308};
  for (double value : cases) {
    std::string text = DoubleNumberText(value);
    for (char& c : text)
      if (c == 'D') c = 'E';
    const double back = NumericValue(text);
    EXPECT_TRUE(std::isfinite(back)) << text;
    EXPECT_LE(std::fabs(back - value), 6.2e-16 * std::fabs(value)) << text;
  }
  EXPECT_EQ(DoubleNumberText(-largest), "-1.797693134862315D+308");
  EXPECT_EQ(DoubleNumberText(1.7976931348623e308), " 1.7976931348623D+308");
}

TEST(NumberText, IntegersCarryABlankOrAMinus) {
  EXPECT_EQ(IntegerText(0), " 0");
  EXPECT_EQ(IntegerText(53), " 53");
  EXPECT_EQ(IntegerText(-7), "-7");
  EXPECT_EQ(IntegerText(100000), " 100000");
}

TEST(TemplateText, RoundsRightAlignsAndMarksOverflow) {
  EXPECT_EQ(TemplateText("###.#", 2.3), "  2.3");
  EXPECT_EQ(TemplateText("###.#", 0), "  0.0");
  EXPECT_EQ(TemplateText("###.#", 5.04), "  5.0");
  EXPECT_EQ(TemplateText("###.#", 999.94), "999.9");
  EXPECT_EQ(TemplateText("###.#", 999.96), "%1000.0");
  EXPECT_EQ(TemplateText("###.#", 12345.67), "%12345.7");
  EXPECT_EQ(TemplateText("###.##", 0.2295684), "  0.23");
  EXPECT_EQ(TemplateText("###.##", 999.995), "%1000.00");
  EXPECT_EQ(TemplateText("###.##", 999.994), "999.99");
}

}  // namespace
}  // namespace q2
