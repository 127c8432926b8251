#include "cogo/blunder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cogo/bearing_slips.h"
#include "cogo_fixture.h"
#include "tract/notation.h"

namespace q2::cogo {
namespace {

using testing::Line;
using testing::Quadrant;

struct Expected {
  SlipKind kind;
  double value;
};

void ExpectVariants(const std::vector<Variant>& variants, const std::vector<Expected>& expected) {
  ASSERT_EQ(variants.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(variants[i].kind, expected[i].kind) << i;
    EXPECT_NEAR(variants[i].value, expected[i].value, 1e-9) << i;
  }
}

TEST(CogoSlips, BearingSlipsOfAQuadrantBearing) {
  // N 54°30' E
  ExpectVariants(BearingVariants(54.5), {{SlipKind::kDegreeDigits, 45.5},
                                         {SlipKind::kMinuteDigits, 54.05},
                                         {SlipKind::kMinutesSeconds, 54 + 30 / 3600.0},
                                         {SlipKind::kNorthSouth, 125.5},
                                         {SlipKind::kEastWest, 305.5},
                                         {SlipKind::kReversed, 234.5}});
  // S 44°30'15" W: 44 and 00 have no transposition; 15" becomes 51", 30' and 15" swap.
  double azimuth = Quadrant('S', 44, 30, 15, 'W');
  ExpectVariants(BearingVariants(azimuth),
                 {{SlipKind::kMinuteDigits, Quadrant('S', 44, 3, 15, 'W')},
                  {SlipKind::kSecondDigits, Quadrant('S', 44, 30, 51, 'W')},
                  {SlipKind::kMinutesSeconds, Quadrant('S', 44, 15, 30, 'W')},
                  {SlipKind::kNorthSouth, Quadrant('N', 44, 30, 15, 'W')},
                  {SlipKind::kEastWest, Quadrant('S', 44, 30, 15, 'E')},
                  {SlipKind::kReversed, Quadrant('N', 44, 30, 15, 'E')}});
  // N 72°50' W: 27° and 05'.
  ExpectVariants(BearingVariants(Quadrant('N', 72, 50, 0, 'W')),
                 {{SlipKind::kDegreeDigits, Quadrant('N', 27, 50, 0, 'W')},
                  {SlipKind::kMinuteDigits, Quadrant('N', 72, 5, 0, 'W')},
                  {SlipKind::kMinutesSeconds, Quadrant('N', 72, 0, 50, 'W')},
                  {SlipKind::kNorthSouth, Quadrant('S', 72, 50, 0, 'W')},
                  {SlipKind::kEastWest, Quadrant('N', 72, 50, 0, 'E')},
                  {SlipKind::kReversed, Quadrant('S', 72, 50, 0, 'E')}});
}

TEST(CogoSlips, BearingsThatWouldNotBeBearingsAreLeftOut) {
  // N 19°45' E: 91° would be no bearing. Due north has no E for W; N for S is its reverse.
  auto variants = BearingVariants(Quadrant('N', 19, 45, 0, 'E'));
  for (const Variant& v : variants) EXPECT_NE(v.kind, SlipKind::kDegreeDigits);
  auto north = BearingVariants(0);
  ASSERT_EQ(north.size(), 2u);  // S 0° E (N for S) and the reverse, the same line
  EXPECT_EQ(north[0].kind, SlipKind::kNorthSouth);
  EXPECT_NEAR(north[0].value, 180, 1e-9);
}

TEST(CogoSlips, DistanceSlipsInTheUnitOfTheText) {
  ExpectVariants(DistanceVariants(235.40, "235.40 ft"), {{SlipKind::kDistanceDigits, 325.40},
                                                         {SlipKind::kDistanceDigits, 253.40},
                                                         {SlipKind::kDistanceDigits, 235.04},
                                                         {SlipKind::kChainsAsFeet, 235.40 * 66},
                                                         {SlipKind::kFeetAsChains, 235.40 / 66},
                                                         {SlipKind::kRodsAsFeet, 235.40 * 16.5},
                                                         {SlipKind::kFeetAsRods, 235.40 / 16.5},
                                                         {SlipKind::kTapeDropped, 335.40},
                                                         {SlipKind::kTapeAdded, 135.40},
                                                         {SlipKind::kChainDropped, 301.40},
                                                         {SlipKind::kChainAdded, 169.40}});
  // 12 ch 50 lk = 12.50 ch: 21.50 ch and 12.05 ch.
  auto chains = DistanceVariants(825, "12 chains 50 links");
  ASSERT_GE(chains.size(), 2u);
  EXPECT_NEAR(chains[0].value, 21.50 * 66, 1e-9);
  EXPECT_NEAR(chains[1].value, 12.05 * 66, 1e-9);
  EXPECT_EQ(chains[2].kind, SlipKind::kChainsAsFeet);
  // 105 feet gives 150 but no 015; 40 rods no 04 rods.
  auto feet = DistanceVariants(105, "105 feet");
  EXPECT_NEAR(feet[0].value, 150, 1e-9);
  EXPECT_EQ(feet[1].kind, SlipKind::kChainsAsFeet);
  auto rods = DistanceVariants(40 * 16.5, "40 rods");
  EXPECT_EQ(rods[0].kind, SlipKind::kChainsAsFeet);
  // 50.00 ft: no 05.00, no tape or chain taken off a shorter length.
  EXPECT_EQ(DistanceVariants(50, "").size(), 6u);
}

// A five-sided tract whose closing call is rounded as a deed writes it (0.01 ft and 1"), its
// first calls N 45°30' E 253.40, S 62°15' E 410.25, S 18°40' W 388.70, N 81°05' W 297.15 or
// those given.
tract::Tract Deed(std::vector<double> azimuths = {}) {
  if (azimuths.empty())
    azimuths = {Quadrant('N', 45, 30, 0, 'E'), Quadrant('S', 62, 15, 0, 'E'),
                Quadrant('S', 18, 40, 0, 'W'), Quadrant('N', 81, 5, 0, 'W')};
  tract::Tract tract = testing::TractOf(
      "1", {Line("1", "2", azimuths[0], 253.40), Line("2", "3", azimuths[1], 410.25),
            Line("3", "4", azimuths[2], 388.70), Line("4", "5", azimuths[3], 297.15)});
  auto points = tract::Reduce(tract);
  double north = -points.back().north, east = -points.back().east;
  double azimuth = std::round(AzimuthOf(north, east) * 3600) / 3600;
  tract.calls.push_back(Line("5", "1", azimuth, std::round(std::hypot(north, east) * 100) / 100));
  for (tract::Call& call : tract.calls) call.distanceText = tract::FixedText(call.distance, 2);
  return tract;
}

BlunderSearch Search(const tract::Tract& tract, Misclosure* misclosure = nullptr) {
  std::string error;
  auto loop = FindLoop(tract, "", "", error);
  auto points = tract::Reduce(tract);
  Misclosure m = MeasureMisclosure(tract, points, *loop);
  if (misclosure) *misclosure = m;
  return SearchBlunders(tract, points, *loop, m, Sigmas{});
}

TEST(CogoBlunder, TheDeedAsWrittenClosesWell) {
  Misclosure misclosure;
  Search(Deed(), &misclosure);
  EXPECT_GT(misclosure.ratio, 20000);
}

TEST(CogoBlunder, EachSlipIsFoundAndRankedFirst) {
  struct Case {
    const char* name;
    std::size_t call;
    double azimuth;  // the call as miscopied; NAN keeps it
    double distance;
    const char* distanceText;
    SlipKind kind;
  };
  const Case cases[] = {
      {"degrees", 0, Quadrant('N', 54, 30, 0, 'E'), NAN, nullptr, SlipKind::kDegreeDigits},
      {"minutes", 2, Quadrant('S', 18, 4, 0, 'W'), NAN, nullptr, SlipKind::kMinuteDigits},
      {"N for S", 1, Quadrant('N', 62, 15, 0, 'E'), NAN, nullptr, SlipKind::kNorthSouth},
      {"E for W", 3, Quadrant('N', 81, 5, 0, 'E'), NAN, nullptr, SlipKind::kEastWest},
      {"reversed", 2, Quadrant('N', 18, 40, 0, 'E'), NAN, nullptr, SlipKind::kReversed},
      {"distance digits", 0, NAN, 235.40, "235.40", SlipKind::kDistanceDigits},
      {"tape dropped", 1, NAN, 310.25, "310.25", SlipKind::kTapeDropped},
      {"chain added", 3, NAN, 363.15, "363.15", SlipKind::kChainAdded},
      {"chains as feet", 1, NAN, 410.25 / 66, "6.216 ft", SlipKind::kChainsAsFeet},
  };
  tract::Tract deed = Deed();
  for (const Case& c : cases) {
    tract::Tract tract = deed;
    tract::Call& call = tract.calls[c.call];
    if (!std::isnan(c.azimuth)) call.azimuth = c.azimuth;
    if (!std::isnan(c.distance)) {
      call.distance = c.distance;
      call.distanceText = c.distanceText;
    }
    Misclosure misclosure;
    BlunderSearch search = Search(tract, &misclosure);
    EXPECT_LT(misclosure.ratio, 1000) << c.name;
    ASSERT_FALSE(search.slips.empty()) << c.name;
    const Slip& best = search.slips.front();
    EXPECT_EQ(best.call, c.call) << c.name;
    EXPECT_EQ(best.kind, c.kind) << c.name;
    EXPECT_TRUE(Explains(best)) << c.name;
    EXPECT_FALSE(search.measurementError) << c.name;
    EXPECT_NEAR(best.azimuth, deed.calls[c.call].azimuth, 1e-6) << c.name;
    EXPECT_NEAR(best.distance, deed.calls[c.call].distance, 0.01) << c.name;
    EXPECT_GT(search.tried, 50u) << c.name;
  }
}

// A loop of many calls keeps a few dozen slips, not one for each slip of each call, and
// still finds the one that explains its misclosure first, the rest best first after it.
TEST(CogoBlunder, ALongLoopKeepsOnlyTheBestSlips) {
  tract::Tract lot = Deed();
  tract::Tract tract = lot;
  for (int lap = 1; lap < 60; ++lap)
    tract.calls.insert(tract.calls.end(), lot.calls.begin(), lot.calls.end());
  constexpr std::size_t kMiscopied = 152;  // the third call of a lap, S 18°40' W
  tract.calls[kMiscopied].azimuth = Quadrant('N', 18, 40, 0, 'W');
  BlunderSearch search = Search(tract);
  EXPECT_GT(search.tried, 2000u);
  ASSERT_FALSE(search.slips.empty());
  EXPECT_LE(search.slips.size(), 2 * kSlipsKept);
  EXPECT_EQ(search.slips.front().call, kMiscopied);
  EXPECT_EQ(search.slips.front().kind, SlipKind::kNorthSouth);
  EXPECT_TRUE(Explains(search.slips.front()));
  for (std::size_t i = 1; i < search.slips.size(); ++i)
    EXPECT_GE(search.slips[i - 1].misclosure.ratio, search.slips[i].misclosure.ratio) << i;
}

TEST(CogoBlunder, TwoSlipsAtOnceAreExplainedByNoSingleOne) {
  tract::Tract tract = Deed();
  tract.calls[0].azimuth = Quadrant('N', 54, 30, 0, 'E');
  tract.calls[2].distance = 483.70;
  BlunderSearch search = Search(tract);
  ASSERT_FALSE(search.slips.empty());
  for (const Slip& slip : search.slips) EXPECT_FALSE(Explains(slip));
}

TEST(CogoBlunder, OneDigitDegreesAndMinutesWrittenForTwo) {
  struct Case {
    const char* name;
    double truth;  // the second call as surveyed
    double copied;
    SlipKind kind;
  };
  const Case cases[] = {
      {"5° for 50°", Quadrant('S', 50, 15, 0, 'E'), Quadrant('S', 5, 15, 0, 'E'),
       SlipKind::kDegreeOneDigit},
      {"05' for 50'", Quadrant('S', 62, 50, 0, 'E'), Quadrant('S', 62, 5, 0, 'E'),
       SlipKind::kMinuteDigits},
  };
  for (const Case& c : cases) {
    tract::Tract surveyed = Deed({Quadrant('N', 45, 30, 0, 'E'), c.truth,
                                  Quadrant('S', 18, 40, 0, 'W'), Quadrant('N', 81, 5, 0, 'W')});
    tract::Tract tract = surveyed;
    tract.calls[1].azimuth = c.copied;
    BlunderSearch search = Search(tract);
    ASSERT_FALSE(search.slips.empty()) << c.name;
    EXPECT_EQ(search.slips.front().call, 1u) << c.name;
    EXPECT_EQ(search.slips.front().kind, c.kind) << c.name;
    EXPECT_NEAR(search.slips.front().azimuth, c.truth, 1e-9) << c.name;
    EXPECT_TRUE(Explains(search.slips.front())) << c.name;
  }
}

// A misclosure that careful measurement gives is no blunder, however high the precision
// asked for: no slip is offered for it.
TEST(CogoBlunder, MeasurementErrorIsNoBlunder) {
  tract::Tract tract = Deed();
  tract.calls[1].distance += 0.06;
  tract.calls[2].azimuth += 8 / 3600.0;
  Misclosure misclosure;
  BlunderSearch search = Search(tract, &misclosure);
  EXPECT_LT(misclosure.ratio, 50000);
  EXPECT_GT(misclosure.ratio, 10000);
  EXPECT_TRUE(search.measurementError);
  EXPECT_EQ(search.tried, 0u);
  EXPECT_TRUE(search.slips.empty());
  EXPECT_LT(search.statistic, kRandomErrorLimit);
  // 0.05 ft + 100 ppm and 20" on five calls of 1,600 ft: about a fifth of a foot.
  EXPECT_NEAR(search.expectedError, 0.19, 0.02);
  // The same misclosure ten times over is a blunder to look for.
  tract.calls[1].distance += 0.6;
  EXPECT_FALSE(Search(tract).measurementError);
}

TEST(CogoBlunder, MissingCallIsTheLineBackToTheBeginning) {
  tract::Tract deed = Deed();
  tract::Tract tract = deed;
  tract.calls.pop_back();
  tract.declination = tract::Declination{3, "test"};
  tract.calls.back().azimuth -= 3;  // so that the true bearings stay as they were
  for (std::size_t i = 0; i + 1 < tract.calls.size(); ++i) tract.calls[i].azimuth -= 3;
  BlunderSearch search = Search(tract);
  EXPECT_EQ(search.missing.from, "5");
  EXPECT_EQ(search.missing.to, "1");
  EXPECT_NEAR(search.missing.distance, deed.calls.back().distance, 0.01);
  EXPECT_NEAR(search.missing.azimuth, deed.calls.back().azimuth, 1e-3);  // a true bearing
}

TEST(CogoBlunder, SlipTable) {
  for (const SlipRow& row : SlipKinds()) EXPECT_EQ(SlipRowOf(row.kind).key, row.key);
}

}  // namespace
}  // namespace q2::cogo
