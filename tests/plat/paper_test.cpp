#include "plat/paper.h"

#include <gtest/gtest.h>

namespace q2::plat {
namespace {

TEST(PlatScaleNamed, EqualitiesAndRatios) {
  struct Case {
    const char* text;
    double feetPerInch;
    const char* shown;
  } cases[] = {
      {"1in=100ft", 100, "1 in = 100 ft"},
      {"1\"=100'", 100, "1 in = 100 ft"},
      {" 1 in = 40 ft ", 40, "1 in = 40 ft"},
      {"1in=2ch", 132, "1 in = 2 ch"},
      {"2 cm = 5 m", 5 * 3937.0 / 1200 / (2 / 2.54), "2 cm = 5 m"},
      {"1:1200", 1200 * 0.0254 * 3937.0 / 1200, "1:1200"},
      {"1 : 2400", 2400 * 0.0254 * 3937.0 / 1200, "1:2400"},
      {"1IN=0.5FT", 0.5, "1 in = 0.5 ft"},
  };
  for (const Case& c : cases) {
    auto scale = PlatScaleNamed(c.text);
    ASSERT_TRUE(scale) << c.text;
    EXPECT_NEAR(scale->feetPerInch, c.feetPerInch, 1e-9 * c.feetPerInch) << c.text;
    EXPECT_EQ(scale->text, c.shown) << c.text;
  }
  for (const char* bad :
       {"", "fit", "100", "1in=", "=100ft", "1in=100", "1in=100furlongs", "1ft=100ft", "0in=100ft",
        "1in=-5ft", "1:0", "1:", "a:b", "1:12ft", "1in=1e400ft", "1..5in=3ft"})
    EXPECT_FALSE(PlatScaleNamed(bad)) << bad;
}

TEST(FittingEngineeringScale, TheSmallestStepOfTheSeriesThatHoldsTheTract) {
  struct Case {
    double groundFeet, paperInches, feetPerInch;
  } cases[] = {
      {700, 7, 100},  // exactly 1 in = 100 ft
      {701, 7, 200},  // just over: the next step
      {250, 7, 40},   // 35.7 ft an inch
      {59, 1, 60},   {61, 1, 100}, {0, 7, 1}, {3, 1, 3}, {45000, 7, 10000},  // 6428.6 ft an inch
  };
  for (const Case& c : cases)
    EXPECT_EQ(FittingEngineeringScale(c.groundFeet, c.paperInches).feetPerInch, c.feetPerInch)
        << c.groundFeet << " ft on " << c.paperInches << " in";
  EXPECT_EQ(FittingEngineeringScale(250, 7).text, "1 in = 40 ft");
}

TEST(PaperNamed, SizesInPoints) {
  ASSERT_TRUE(PaperNamed("Letter"));
  EXPECT_DOUBLE_EQ(PaperNamed("letter")->width, 612);
  EXPECT_DOUBLE_EQ(PaperNamed("tabloid")->height, 17 * 72);
  EXPECT_NEAR(PaperNamed("A4")->width, 595.2756, 1e-3);
  EXPECT_NEAR(PaperNamed("a3")->height, 1190.5512, 1e-3);
  EXPECT_EQ(PaperNamed("legal")->height, 14 * 72);
  EXPECT_EQ(PaperNamed("a5"), nullptr);
}

}  // namespace
}  // namespace q2::plat
