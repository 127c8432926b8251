#include "cogo/closure_report.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cogo_fixture.h"

namespace q2::cogo {
namespace {

TEST(CogoClosureReport, FiveSidesWithAThreshold) {
  tract::Tract tract = testing::FiveSides();
  std::string error;
  for (double accept : {2500.0, 5000.0}) {
    CloseOptions options;
    options.acceptRatio = accept;
    auto report = CloseTract(tract, options, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->accepted, accept < 2791.8) << accept;
    EXPECT_NEAR(report->misclosure.ratio, 2791.8, 0.1);
    ASSERT_TRUE(report->adjustment && report->adjustedArea);
    // Double the area by coordinates is 545680.10 sq ft, closed from A' back to A; the
    // compass rule moves the stations by tenths of a foot and the area by a few sq ft.
    EXPECT_NEAR(report->describedArea.total, 272840.052, 1e-3);
    EXPECT_NEAR(report->adjustedArea->total / report->describedArea.total, 1, 1e-3);
    EXPECT_EQ(report->blunders.has_value(), accept > 2791.8) << accept;
  }
}

TEST(CogoClosureReport, MethodThatCannotCloseLeavesTheReportWithoutAnAdjustment) {
  tract::Tract tract = testing::TractOf(
      "A", {testing::Line("A", "B", 0, 100), testing::Line("B", "A", 180.5, 99.5)});
  CloseOptions options;
  options.method = Method::kCrandall;
  std::string error;
  auto report = CloseTract(tract, options, error);
  ASSERT_TRUE(report) << error;
  EXPECT_FALSE(report->adjustment);
  EXPECT_FALSE(report->adjustedArea);
  EXPECT_EQ(report->adjustmentError,
            "Crandall's rule cannot close this loop: holding the bearings, call 1 would have to "
            "shrink to nothing or turn back on itself");
  EXPECT_NEAR(
      report->misclosure.length,
      std::hypot(100 - 99.5 * std::cos(0.5 * M_PI / 180), 99.5 * std::sin(0.5 * M_PI / 180)), 1e-9);
}

TEST(CogoClosureReport, UnknownPairIsRefused) {
  CloseOptions options;
  options.firstName = "Q";
  options.lastName = "A";
  std::string error;
  EXPECT_FALSE(CloseTract(testing::FiveSides(), options, error));
  EXPECT_EQ(error, "no station is named \"Q\"");
}

}  // namespace
}  // namespace q2::cogo
