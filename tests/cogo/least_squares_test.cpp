#include "cogo/least_squares.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cogo/adjustment.h"
#include "cogo/rules.h"
#include "cogo_fixture.h"

namespace q2::cogo {
namespace {

std::vector<Course> FiveSideCourses() {
  tract::Tract tract = testing::FiveSides();
  std::string error;
  return LoopCourses(tract, tract::Reduce(tract), *FindLoop(tract, "", "", error));
}

double Length(const Course& c) {
  return std::hypot(c.north, c.east);
}

double AzimuthSeconds(const Course& a, const Course& b) {
  return std::remainder(std::atan2(a.east, a.north) - std::atan2(b.east, b.north), 2 * M_PI) * 180 /
         M_PI * 3600;
}

// Least squares with errors the same in every direction and proportional to the length
// (sigma 1:10,000 along the line, and 0.0001 rad = 20.6" across it) weights each course by
// 1 / length^2: to first order it moves course k by -misclosure x l_k^2 / sum l^2, where the
// compass rule moves it by -misclosure x l_k / sum l. The long courses take more than their
// share of length, the short ones less.
TEST(CogoLeastSquares, IsotropicErrorsShareTheMisclosureBySquaredLengths) {
  std::vector<Course> courses = FiveSideCourses();
  std::string error;
  auto fit = LeastSquares(courses, Sigmas{1e-9, 100, 0.0001 * 180 / M_PI * 3600}, error);
  ASSERT_TRUE(fit) << error;
  std::vector<Course> compass = CompassRule(courses);
  Course misclosure;
  double squares = 0;
  for (const Course& c : courses) {
    misclosure.north += c.north;
    misclosure.east += c.east;
    squares += Length(c) * Length(c);
  }
  double largestDifference = 0;
  for (std::size_t k = 0; k < courses.size(); ++k) {
    double share = Length(courses[k]) * Length(courses[k]) / squares;
    EXPECT_NEAR(fit->courses[k].north, courses[k].north - misclosure.north * share, 2e-4) << k;
    EXPECT_NEAR(fit->courses[k].east, courses[k].east - misclosure.east * share, 2e-4) << k;
    largestDifference =
        std::max(largestDifference, std::hypot(fit->courses[k].north - compass[k].north,
                                               fit->courses[k].east - compass[k].east));
  }
  // Worked by hand: sum l^2 = 1432866.52, shares 0.0567, 0.2601, 0.3623, 0.0288, 0.2922,
  // and the stations B to E from A at 0, 0:
  const double stations[][2] = {
      {255.921, 125.694}, {102.401, 716.338}, {-591.621, 523.605}, {-388.690, 517.568}};
  Course at;
  for (std::size_t k = 0; k < 4; ++k) {
    at.north += fit->courses[k].north;
    at.east += fit->courses[k].east;
    EXPECT_NEAR(at.north, stations[k][0], 0.002) << k;
    EXPECT_NEAR(at.east, stations[k][1], 0.002) << k;
  }
  // The long C-D (720 ft) takes 0.362 of the misclosure by squares against 0.292 by
  // lengths: the two differ by 0.06 ft there.
  EXPECT_NEAR(largestDifference, 0.883 * (720.48 * 720.48 / squares - 720.48 / 2466.05), 0.002);
  EXPECT_GT(largestDifference, 0.06);
}

// When the bearings are much better than the distances, least squares leaves the bearings
// nearly as written and takes the misclosure in the lengths (as Crandall's rule does), while
// the compass rule turns every course.
TEST(CogoLeastSquares, PreciseBearingsKeepTheirDirection) {
  std::vector<Course> courses = FiveSideCourses();
  std::string error;
  auto fit = LeastSquares(courses, Sigmas{0.5, 0, 0.1}, error);
  ASSERT_TRUE(fit) << error;
  std::vector<Course> compass = CompassRule(courses);
  auto crandall = CrandallRule(courses, error);
  double turnedByCompass = 0;
  for (std::size_t k = 0; k < courses.size(); ++k) {
    EXPECT_LT(std::fabs(AzimuthSeconds(fit->courses[k], courses[k])), 1.0) << k;
    turnedByCompass = std::max(turnedByCompass, std::fabs(AzimuthSeconds(compass[k], courses[k])));
    // With equal weights on the lengths instead of Crandall's 1 / l, the corrections
    // differ from Crandall's, but stay within a few tenths of a foot of them.
    EXPECT_NEAR(Length(fit->courses[k]), Length((*crandall)[k]), 0.3) << k;
  }
  EXPECT_GT(turnedByCompass, 30.0);  // the compass rule turns B-C by 51"
}

TEST(CogoLeastSquares, UnitWeightErrorMeasuresTheMisclosureAgainstTheSigmas) {
  std::vector<Course> courses = FiveSideCourses();
  std::string error;
  auto tight = LeastSquares(courses, Sigmas{0.01, 0, 1}, error);
  auto loose = LeastSquares(courses, Sigmas{1, 0, 100}, error);
  ASSERT_TRUE(tight && loose) << error;
  // A misclosure of 0.88 ft is many times what sigmas of 0.01 ft and 1" allow, and well
  // within 1 ft and 100"; the unit weight error scales with the sigmas.
  EXPECT_GT(tight->unitWeightError, 10);
  EXPECT_LT(loose->unitWeightError, 1);
  EXPECT_NEAR(tight->unitWeightError / loose->unitWeightError, 100, 1);
}

// A call of no length has no direction to observe; it takes its share through its north and
// east, as a short call would.
TEST(CogoLeastSquares, CallOfNoLengthTakesItsShareLikeAShortCall) {
  std::vector<Course> courses = {{100, 0}, {0, 0}, {0, 100}, {-100, -99.5}};
  std::string error;
  auto fit = LeastSquares(courses, Sigmas{}, error);
  ASSERT_TRUE(fit) << error;
  EXPECT_LT(std::hypot(fit->courses[1].north, fit->courses[1].east), 0.5);
  double north = 0, east = 0;
  for (const Course& c : fit->courses) {
    north += c.north;
    east += c.east;
  }
  EXPECT_NEAR(north, 0, 1e-9);
  EXPECT_NEAR(east, 0, 1e-9);
}

TEST(CogoLeastSquares, RefusesSigmasOfNothing) {
  std::string error;
  for (Sigmas sigmas : {Sigmas{0, 100, 20}, Sigmas{0.05, -1, 20}, Sigmas{0.05, 100, 0},
                        Sigmas{0.05, 100, INFINITY}}) {
    EXPECT_FALSE(LeastSquares(FiveSideCourses(), sigmas, error));
    EXPECT_EQ(error, "the standard errors of least squares must be finite and above 0");
  }
}

}  // namespace
}  // namespace q2::cogo
