#include "cogo/area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cogo_fixture.h"

namespace q2::cogo {
namespace {

using testing::Line;
using testing::TractOf;

double TotalArea(const tract::Tract& tract) {
  std::string error;
  auto loop = FindLoop(tract, "", "", error);
  return AreaOf(tract, tract::Reduce(tract), *loop).total;
}

TEST(CogoArea, KnownFiguresToOnePartInABillion) {
  struct Case {
    const char* name;
    tract::Tract tract;
    double area;
  };
  const double side = std::sqrt(2.0) * 300;
  const Case cases[] = {
      {"square clockwise",
       TractOf("A", {Line("A", "B", 0, 100), Line("B", "C", 90, 100), Line("C", "D", 180, 100),
                     Line("D", "A", 270, 100)}),
       10000},
      {"square anticlockwise, turned",
       TractOf("A", {Line("A", "B", 45, 300), Line("B", "C", 315, 300), Line("C", "D", 225, 300),
                     Line("D", "A", 135, 300)}),
       90000},
      {"right triangle 3-4-5",
       TractOf("A", {Line("A", "B", 90, 400), Line("B", "C", 0, 300),
                     Line("C", "A", 180 + std::atan2(4.0, 3.0) * 180 / std::numbers::pi, 500)}),
       60000},
      {"equilateral triangle",
       TractOf("A",
               {Line("A", "B", 30, side), Line("B", "C", 150, side), Line("C", "A", 270, side)}),
       std::sqrt(3.0) / 4 * side * side},
      {"concave L of 200 x 200 less 100 x 100",
       TractOf("A", {Line("A", "B", 0, 200), Line("B", "C", 90, 100), Line("C", "D", 180, 100),
                     Line("D", "E", 90, 100), Line("E", "F", 180, 100), Line("F", "A", 270, 200)}),
       30000},
      {"one acre in chains: 10 ch by 1 ch",
       TractOf("A", {Line("A", "B", 0, 660), Line("B", "C", 90, 66), Line("C", "D", 180, 660),
                     Line("D", "A", 270, 66)}),
       43560},
  };
  for (const Case& c : cases) EXPECT_NEAR(TotalArea(c.tract) / c.area, 1.0, 1e-9) << c.name;
}

tract::Call Curve(std::string from, std::string to, double azimuth, bool right, double radius,
                  double delta) {
  tract::Call call = Line(std::move(from), std::move(to), azimuth, 0);
  double radians = delta * std::numbers::pi / 180;
  call.distance = 2 * radius * std::sin(radians / 2);
  call.curve = tract::Curve{right, radius, delta, radius * radians, call.distance};
  return call;
}

TEST(CogoArea, CurveSegmentIsAddedOutsideAndTakenInside) {
  // A 100 ft square walked clockwise whose west side is a half circle on it.
  const double half = std::numbers::pi * 50 * 50 / 2;
  auto square = [](tract::Call last) {
    return TractOf("A", {Line("A", "B", 0, 100), Line("B", "C", 90, 100), Line("C", "D", 180, 100),
                         std::move(last)});
  };
  // Walking west from D and bending right, the arc swings south, away from the square.
  EXPECT_NEAR(TotalArea(square(Curve("D", "A", 270, true, 50, 180))) / (10000 + half), 1, 1e-9);
  // Bending left, it bulges into the square.
  EXPECT_NEAR(TotalArea(square(Curve("D", "A", 270, false, 50, 180))) / (10000 - half), 1, 1e-9);
  // Walking anticlockwise the same curve to the left lies outside.
  tract::Tract reverse = TractOf("A", {Curve("A", "D", 90, false, 50, 180), Line("D", "C", 0, 100),
                                       Line("C", "B", 270, 100), Line("B", "A", 180, 100)});
  EXPECT_NEAR(TotalArea(reverse) / (10000 + half), 1, 1e-9);
  std::string error;
  auto loop = FindLoop(reverse, "", "", error);
  LoopArea area = AreaOf(reverse, tract::Reduce(reverse), *loop);
  EXPECT_NEAR(area.polygon, -10000, 1e-6);
  EXPECT_NEAR(area.segments, -half, 1e-6);
}

TEST(CogoArea, SegmentOfAQuarterCircle) {
  // r^2 / 2 (pi / 2 - 1)
  EXPECT_NEAR(SegmentArea(100, 90), 5000 * (std::numbers::pi / 2 - 1), 1e-9);
  EXPECT_NEAR(SegmentArea(100, 270), 5000 * (3 * std::numbers::pi / 2 + 1), 1e-9);
}

}  // namespace
}  // namespace q2::cogo
