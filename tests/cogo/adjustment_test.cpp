#include "cogo/adjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "cogo_fixture.h"

namespace q2::cogo {
namespace {

using testing::Line;
using testing::TractOf;

struct Station {
  const char* name;
  double north;
  double east;
};

Adjustment AdjustFiveSides(Method method) {
  tract::Tract tract = testing::FiveSides();
  std::string error;
  auto loop = FindLoop(tract, "", "", error);
  auto adjustment = Adjust(tract, tract::Reduce(tract), *loop, method, Sigmas{}, error);
  EXPECT_TRUE(adjustment) << error;
  return adjustment.value_or(Adjustment{});
}

// The adjusted coordinates of the five-sided traverse, worked by hand as a table of
// latitudes and departures, their corrections, and the running coordinates from A:
//
//   course  latitude  departure  length
//   A-B     +255.882  +125.724    285.10
//   B-C     -153.704  +590.783    610.45
//   C-D     -694.276  -192.540    720.48
//   D-E     +202.911    -6.022    203.00
//   E-A     +388.484  -517.412    647.02
//   sums      -0.704    +0.533   2466.05
void ExpectStations(Method method, const std::vector<Station>& expected) {
  Adjustment adjustment = AdjustFiveSides(method);
  ASSERT_EQ(adjustment.points.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(adjustment.points[i + 1].name, expected[i].name);
    EXPECT_NEAR(adjustment.points[i + 1].north, expected[i].north, 0.001) << expected[i].name;
    EXPECT_NEAR(adjustment.points[i + 1].east, expected[i].east, 0.001) << expected[i].name;
  }
}

TEST(CogoAdjustment, CompassRuleAsWorkedByHand) {
  // Correction of a course = -(sum) x length / 2466.05; A-B: +0.0814 N, -0.0616 E.
  ExpectStations(Method::kCompass, {{"B", 255.963, 125.663},
                                    {"C", 102.433, 716.314},
                                    {"D", -591.637, 523.618},
                                    {"E", -388.669, 517.552},
                                    {"A", 0, 0}});
}

TEST(CogoAdjustment, TransitRuleAsWorkedByHand) {
  // Sums of absolute latitudes 1695.257, departures 1432.481; A-B: +0.1063 N, -0.0468 E.
  ExpectStations(Method::kTransit, {{"B", 255.988, 125.678},
                                    {"C", 102.348, 716.241},
                                    {"D", -591.640, 523.629},
                                    {"E", -388.645, 517.605},
                                    {"A", 0, 0}});
}

TEST(CogoAdjustment, CrandallRuleAsWorkedByHand) {
  // A = sum lat^2 / l = 1373.459, B = sum lat dep / l = -167.059, C = sum dep^2 / l =
  // 1092.591; A k1 + B k2 = 0.704, B k1 + C k2 = -0.533 give k1 = 4.62009e-4,
  // k2 = -4.17329e-4; the length corrections l (k1 cos + k2 sin) are +0.0658, -0.3176,
  // -0.2404, +0.0963, +0.3954 and the bearings stay as written.
  ExpectStations(Method::kCrandall, {{"B", 255.941, 125.753},
                                     {"C", 102.317, 716.229},
                                     {"D", -591.728, 523.753},
                                     {"E", -388.721, 517.728},
                                     {"A", 0, 0}});
  Adjustment adjustment = AdjustFiveSides(Method::kCrandall);
  tract::Tract tract = testing::FiveSides();
  const double lengthCorrections[] = {0.0658, -0.3176, -0.2404, 0.0963, 0.3954};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(adjustment.azimuths[i], tract.calls[i].azimuth, 1e-9);
    EXPECT_NEAR(adjustment.distances[i] - tract.calls[i].distance, lengthCorrections[i], 1e-4);
  }
}

TEST(CogoAdjustment, EveryMethodClosesTheLoopExactly) {
  for (const MethodRow& row : Methods()) {
    Adjustment adjustment = AdjustFiveSides(row.method);
    ASSERT_EQ(adjustment.points.size(), 6u) << row.key;
    EXPECT_NEAR(adjustment.points[5].north, 0, 1e-9) << row.key;
    EXPECT_NEAR(adjustment.points[5].east, 0, 1e-9) << row.key;
  }
}

TEST(CogoAdjustment, PairAdjustsTheLoopAndCarriesTheOtherCalls) {
  tract::Tract tract = testing::LoopWithBranches();
  std::string error;
  auto loop = FindLoop(tract, "B", "B", error);
  auto points = tract::Reduce(tract);
  auto adjustment = Adjust(tract, points, *loop, Method::kCompass, Sigmas{}, error);
  ASSERT_TRUE(adjustment) << error;
  const auto& moved = adjustment->points;
  // The courses of 100, 100, 100 and 100.4 ft share the 0.4 ft by length.
  const double share = 0.4 * 100 / 400.4;
  EXPECT_NEAR(moved[1].north, 100, 1e-12);  // A-B is outside the loop
  EXPECT_NEAR(moved[2].north, 100 - share, 1e-9);
  EXPECT_NEAR(moved[3].north, 130 - share, 1e-9);  // the side shot is carried with C
  EXPECT_NEAR(moved[3].east, 100, 1e-9);
  EXPECT_NEAR(moved[4].north, -2 * share, 1e-9);
  EXPECT_NEAR(moved[5].north, -3 * share, 1e-9);
  EXPECT_NEAR(moved[6].north, 100, 1e-9);  // the loop closes on B
  EXPECT_NEAR(moved[6].east, 0, 1e-9);
  EXPECT_NEAR(moved[7].north, 105, 1e-9);  // and F follows B
  EXPECT_NEAR(adjustment->distances[2], 30, 1e-9);
  EXPECT_NEAR(adjustment->distances[5], 100.4 - 0.4 * 100.4 / 400.4, 1e-9);
  EXPECT_NEAR(adjustment->azimuths[0], 0, 1e-9);
}

TEST(CogoAdjustment, AdjustedBearingsAreTrueBearings) {
  tract::Tract tract = testing::FiveSides();
  tract.declination = tract::Declination{-5.5, "test"};
  std::string error;
  auto loop = FindLoop(tract, "", "", error);
  auto adjustment = Adjust(tract, tract::Reduce(tract), *loop, Method::kCrandall, Sigmas{}, error);
  ASSERT_TRUE(adjustment) << error;
  for (std::size_t i = 0; i < tract.calls.size(); ++i)
    EXPECT_NEAR(adjustment->azimuths[i], tract::TrueAzimuth(tract, tract.calls[i]), 1e-9);
}

TEST(CogoAdjustment, CrandallClosesWhatLengthsCanCloseAndSaysWhyNot) {
  struct Case {
    std::vector<tract::Call> calls;
    const char* error;  // "" when it closes
  };
  const Case cases[] = {
      // Out and back along one line: the lengths take the half foot.
      {{Line("A", "B", 0, 100), Line("B", "A", 180, 99.5)}, ""},
      {{Line("A", "B", 0, 100), Line("B", "C", 180, 99.5), Line("C", "A", 0, 0.4)}, ""},
      {{Line("A", "B", 45, 100), Line("B", "C", 225, 99.5), Line("C", "D", 45, 0.4),
        Line("D", "A", 225, 0.1)},
       ""},
      // Two calls not quite opposite close only by vanishing.
      {{Line("A", "B", 0, 100), Line("B", "A", 180.01, 100)},
       "Crandall's rule cannot close this loop: holding the bearings, call 1 would have to "
       "shrink to nothing or turn back on itself"},
      // A call of no length across the line changes nothing; one that alone crosses it must
      // vanish.
      {{Line("A", "B", 0, 100), Line("B", "C", 180, 100), Line("C", "A", 90, 0.3)},
       "Crandall's rule cannot close this loop: holding the bearings, call 3 would have to "
       "shrink to nothing or turn back on itself"},
      {{Line("A", "B", 0, 100), Line("B", "C", 180, 99.9), Line("C", "A", 90, 0)}, ""},
  };
  for (const Case& c : cases) {
    tract::Tract tract = TractOf("A", c.calls);
    std::string error;
    auto loop = FindLoop(tract, "", "", error);
    auto adjustment =
        Adjust(tract, tract::Reduce(tract), *loop, Method::kCrandall, Sigmas{}, error);
    ASSERT_EQ(adjustment.has_value(), *c.error == '\0') << c.error << ": " << error;
    if (!adjustment) {
      EXPECT_EQ(error, c.error);
      continue;
    }
    EXPECT_NEAR(adjustment->points.back().north, 0, 1e-12) << c.calls.size();
    EXPECT_NEAR(adjustment->points.back().east, 0, 1e-12) << c.calls.size();
    for (std::size_t i = 0; i < tract.calls.size(); ++i) {
      if (adjustment->distances[i] > 0) {
        EXPECT_NEAR(adjustment->azimuths[i], tract.calls[i].azimuth, 1e-6) << i;
      }
    }
  }
  // Within a ten-thousandth of a degree of one line, and 0.17 mm across it.
  tract::Tract across = TractOf("A", {Line("A", "B", 0, 100), Line("B", "A", 180.0001, 100)});
  std::string error;
  auto loop = FindLoop(across, "", "", error);
  EXPECT_FALSE(Adjust(across, tract::Reduce(across), *loop, Method::kCrandall, Sigmas{}, error));
  EXPECT_EQ(error,
            "Crandall's rule cannot close a loop whose calls all lie in one line: holding the "
            "bearings, no change of their lengths takes up the misclosure across it");
}

// Loops of two to four calls, some nearly in one line: every rule closes each to a part in
// 10^12 of its length, or says why it cannot.
TEST(CogoAdjustment, SmallAndDegenerateLoopsCloseOrAreRefused) {
  std::mt19937 random(20261226);
  std::uniform_real_distribution<double> azimuth(0, 360), length(0.01, 1000), nudge(-1e-4, 1e-4);
  for (int trial = 0; trial < 3000; ++trial) {
    std::size_t count = 2 + static_cast<std::size_t>(trial % 3);
    double line = azimuth(random);
    std::vector<tract::Call> calls;
    for (std::size_t i = 0; i < count; ++i) {
      double along = trial % 2 ? line + (i % 2 ? 180 : 0) + nudge(random) : azimuth(random);
      std::string from = i == 0 ? "A" : std::to_string(i);
      std::string to = i + 1 == count ? "A" : std::to_string(i + 1);
      calls.push_back(Line(from, to, std::fmod(along + 360, 360), length(random)));
    }
    tract::Tract tract = TractOf("A", calls);
    std::string error;
    auto loop = FindLoop(tract, "", "", error);
    double total = 0;
    for (const tract::Call& call : calls) total += call.distance;
    for (const MethodRow& row : Methods()) {
      auto adjustment = Adjust(tract, tract::Reduce(tract), *loop, row.method, Sigmas{}, error);
      if (!adjustment) {
        EXPECT_FALSE(error.empty()) << row.key;
        continue;
      }
      const tract::Point& end = adjustment->points.back();
      EXPECT_LE(std::hypot(end.north, end.east), 1e-12 * total) << row.key << " " << trial;
    }
  }
}

TEST(CogoAdjustment, MethodTable) {
  EXPECT_EQ(MethodNamed("least-squares")->method, Method::kLeastSquares);
  EXPECT_EQ(MethodNamed("bowditch"), nullptr);
  for (const MethodRow& row : Methods()) EXPECT_EQ(MethodOf(row.method).key, row.key);
}

}  // namespace
}  // namespace q2::cogo
