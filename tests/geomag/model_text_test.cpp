#include "geomag/model_text.h"

#include <gtest/gtest.h>

#include <string>

#include "reference_field.h"

namespace q2::geomag {
namespace {

// A small model of degree 1 at two epochs, as the IGRF writes its file.
const std::string kShc =
    "# a comment\n"
    "1 1 2 2 1 1900.0 1905.0\n"
    "   1900.0 1905.0\n"
    " 1  0 -31543 -31464\n"
    " 1  1  -2298  -2298\n"
    " 1 -1   5922   5909\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(ModelText, ReadsASmallShcModel) {
  std::string error;
  auto model = ReadShcModel(kShc, "small", error);
  ASSERT_TRUE(model) << error;
  EXPECT_EQ(model->degree, 1);
  EXPECT_EQ(model->knots, (std::vector<double>{1900, 1900, 1905, 1905}));
  ASSERT_EQ(model->splines.size(), 2u);
  EXPECT_EQ(model->splines[1].c, (std::vector<double>{0, -31464, -2298}));
  EXPECT_EQ(model->splines[1].s, (std::vector<double>{5909}));
  GaussCoefficients value, rate;
  CoefficientsAt(*model, 1902.5, value, rate);
  EXPECT_DOUBLE_EQ(value.c[1], -31503.5);
  EXPECT_NEAR(rate.c[1], 79.0 / 5, 1e-9);
}

TEST(ModelText, RefusesDamagedShcFiles) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1: not a model header"},
      {Replaced(kShc, "1 1 2 2 1", "1 1 2 4 1"),
       "only models linear in time (spline order 2) are read"},
      {Replaced(kShc, "1 1 2 2 1", "1 1 2000000 2 1"), "line 2: not a model header"},
      {Replaced(kShc, "1 1 2 2 1", "1 40 2 2 1"), "line 2: not a model header"},
      {Replaced(kShc, "1900.0 1905.0\n 1", "1905.0 1900.0\n 1"), "the epochs do not rise"},
      {Replaced(kShc, "1900.0 1905.0\n 1", "1900.0\n 1"), "line 3: bad epochs"},
      {Replaced(kShc, " 1  1  -2298", " 1 -1  -2298"), "line 5: expected the row of n = 1, m = 1"},
      {Replaced(kShc, "-31464", "x"), "line 4: expected the row of n = 1, m = 0"},
      {Replaced(kShc, "-31464", "-31464 7"), "line 4: expected the row of n = 1, m = 0"},
      {Replaced(kShc, "-31464", "1e999"), "line 4: expected the row of n = 1, m = 0"},
      {kShc.substr(0, kShc.size() - 10), "line 6: expected the row of n = 1, m = -1"},
      {kShc + " 2 0 1 1\n", "line 7: more rows than the header says"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadShcModel(c.text, "small", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ModelText, RefusesDamagedGufmFiles) {
  const std::string good = test::ModelText("gufm1_data.txt");
  const std::size_t knots = good.find("1582.5");
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"Model gufm1", "no numbers after line 1"},
      {" Model gufm1\n 14 3", "the degree and the number of splines are missing or out of range"},
      {" Model gufm1\n 14 99999999 1",
       "the degree and the number of splines are missing or out of range"},
      {" Model gufm1\n 31 163", "the degree and the number of splines are missing or out of range"},
      {good.substr(0, knots + 200), "the knots are missing or damaged"},
      {Replaced(good, "1585.0000000000", "1595.0000000000"), "the knots do not rise"},
      {good.substr(0, good.size() - 30), "the coefficients of spline 163 are missing or damaged"},
      {good + " 1.0\n", "more numbers than the header says"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadGufmModel(c.text, "gufm1", error)) << c.text.substr(0, 80);
    EXPECT_EQ(error, c.error) << c.text.substr(0, 80);
  }
}

}  // namespace
}  // namespace q2::geomag
