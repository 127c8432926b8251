#include "export/export_features.h"

#include <gtest/gtest.h>

#include <cmath>

#include "export/curve_path.h"
#include "export_fixtures.h"

namespace q2::exports {
namespace {

using test::CurvedLot;

TEST(ExportFeatures, AClosedLotIsStationsCallsAndAPolygonWithItsCurveSegment) {
  Features features = BuildFeatures(CurvedLot(), 0);
  ASSERT_EQ(features.stations.size(), 4u);  // A at the end repeats A at the start
  EXPECT_EQ(features.stations[2].name, "C");
  EXPECT_NEAR(features.stations[2].at.north, 500, 1e-9);
  EXPECT_NEAR(features.stations[2].at.east, 500, 1e-9);
  ASSERT_EQ(features.calls.size(), 4u);
  const CallFeature& curve = features.calls[1];
  EXPECT_EQ(curve.number, 2);
  EXPECT_EQ(curve.bearing, "N 90°00'00\" E");  // as written
  EXPECT_EQ(curve.distance, "500 feet");
  EXPECT_EQ(curve.curve, "right, radius 500.00 ft, arc 523.60 ft, delta 60°00'00\"");
  EXPECT_EQ(features.calls[0].bearing, "N 0°00'00\" E");  // no text: written in quadrants
  EXPECT_EQ(features.calls[0].distance, "500.00 ft");
  EXPECT_EQ(features.calls[0].remark, "thence north to an iron pin");
  ASSERT_EQ(features.tracts.size(), 1u);
  EXPECT_EQ(features.tracts[0].name, "The curved lot");
  EXPECT_NEAR(features.tracts[0].squareFeet, test::CurvedLotSquareFeet(),
              1e-5 * test::CurvedLotSquareFeet());
  const auto& ring = features.tracts[0].ring;
  EXPECT_EQ(ring.front().north, ring.back().north);
  EXPECT_EQ(ring.front().east, ring.back().east);
}

TEST(ExportFeatures, ACurveBulgesToTheLeftOfARightTurnAndStaysOnItsCircle) {
  for (bool right : {true, false}) {
    tract::Curve curve{right, 500, 60, 0, 500};
    auto path = CurvePath({0, 0}, {0, 500}, curve);  // a chord due east
    ASSERT_GT(path.size(), 100u);
    EXPECT_EQ(path.back().east, 500);
    // The centre lies to the right of the chord for a right curve: south of it.
    double centreNorth = (right ? -1 : 1) * 500 * std::cos(M_PI / 6);
    double worst = 0;
    for (PlanePoint p : path)
      worst = std::max(worst, std::fabs(std::hypot(p.north - centreNorth, p.east - 250) - 500));
    EXPECT_LT(worst, 1e-9);
    EXPECT_NEAR(path[path.size() / 2].north, (right ? 1 : -1) * 500 * (1 - std::cos(M_PI / 6)),
                0.01);
  }
}

TEST(ExportFeatures, AFlatOrFullCurveIsItsChord) {
  for (double delta : {0.0, 360.0, -5.0, std::nan("")}) {
    tract::Curve curve{true, 100, delta, 0, 10};
    EXPECT_EQ(CurvePath({0, 0}, {10, 0}, curve).size(), 2u) << delta;
  }
}

TEST(ExportFeatures, ManyCurvesShareABoundedNumberOfChords) {
  tract::Tract many;
  many.beginning = "0";
  for (int i = 0; i < 10000; ++i) {
    tract::Call call;
    call.from = std::to_string(i);
    call.to = std::to_string(i + 1);
    call.distance = 500;
    call.curve = tract::Curve{true, 500, 300, 2618, 500};  // 1310 chords alone
    many.calls.push_back(call);
  }
  Features features = BuildFeatures(many, 0);
  std::size_t points = 0;
  for (const CallFeature& call : features.calls) points += call.path.size();
  EXPECT_LE(points, static_cast<std::size_t>(kMostChordsOfATract) + many.calls.size());
  EXPECT_EQ(features.calls[0].path.size(), kMostChordsOfATract / 10000 + 1u);
  EXPECT_EQ(CurvePath({0, 0}, {0, 500}, tract::Curve{true, 500, 60, 0, 500}, 0).size(), 2u);
}

TEST(ExportFeatures, RotationTurnsThePlaneClockwiseAboutTheCorner) {
  Features features = BuildFeatures(CurvedLot(), 90);
  EXPECT_NEAR(features.stations[1].at.north, 0, 1e-9);  // B, 500 ft north, now 500 ft east
  EXPECT_NEAR(features.stations[1].at.east, 500, 1e-9);
  EXPECT_NEAR(features.calls[0].azimuth, 90, 1e-12);
  EXPECT_NEAR(features.calls[3].azimuth, 0, 1e-12);  // 270 + 90
  ASSERT_EQ(features.tracts.size(), 1u);
  EXPECT_NEAR(features.tracts[0].squareFeet, test::CurvedLotSquareFeet(),
              1e-5 * test::CurvedLotSquareFeet());
}

TEST(ExportFeatures, APolygonOnlyWhenTheCallsCloseInOneChain) {
  struct Case {
    const char* what;
    void (*change)(tract::Tract&);
    bool polygon;
  };
  const Case cases[] = {
      {"as it is", [](tract::Tract&) {}, true},
      {"misclosed, named back to A", [](tract::Tract& t) { t.calls[3].distance = 499.5; }, true},
      {"misclosed by 1:4000, unnamed",
       [](tract::Tract& t) {
         t.calls[3].distance = 499.5;
         t.calls[3].to = "E";
       },
       true},
      {"misclosed by 1:90, unnamed",
       [](tract::Tract& t) {
         t.calls[3].distance = 477;
         t.calls[3].to = "E";
       },
       false},
      {"closed by place, unnamed", [](tract::Tract& t) { t.calls[3].to = "E"; }, true},
      {"a side shot", [](tract::Tract& t) { t.calls[2].from = "B"; }, false},
      {"two calls", [](tract::Tract& t) { t.calls.resize(2); }, false},
      {"no area",
       [](tract::Tract& t) {
         for (auto& call : t.calls) call.curve.reset();
         t.calls[1].azimuth = 180;
         t.calls[2].azimuth = 0;
         t.calls[2].distance = 0;
         t.calls[3].distance = 0;
       },
       false},
  };
  for (const Case& c : cases) {
    tract::Tract lot = CurvedLot();
    c.change(lot);
    EXPECT_EQ(!BuildFeatures(lot, 0).tracts.empty(), c.polygon) << c.what;
  }
}

TEST(ExportFeatures, ADeedsLastCornerOnTheBeginningIsNotASecondStation) {
  tract::Tract lot = CurvedLot();
  lot.calls[3].to = "E";  // as descriptions name them: the last corner is a new name
  Features closed = BuildFeatures(lot, 0);
  EXPECT_EQ(closed.stations.size(), 4u);
  EXPECT_NEAR(closed.tracts[0].misclosure, 0, 1e-9);
  lot.calls[3].distance = 499.5;
  Features misclosed = BuildFeatures(lot, 0);
  ASSERT_EQ(misclosed.stations.size(), 5u);  // where the deed's last call ends
  EXPECT_EQ(misclosed.stations.back().name, "E");
  EXPECT_NEAR(misclosed.tracts[0].misclosure, 0.5, 1e-9);
  EXPECT_EQ(misclosed.tracts[0].ring.front().east, misclosed.tracts[0].ring.back().east);
}

TEST(ExportFeatures, TheDeclinationTurnsTheLinesAndTheBearingStaysAsWritten) {
  tract::Tract lot = CurvedLot();
  lot.declination = tract::Declination{-10, "test"};
  Features features = BuildFeatures(lot, 0);
  EXPECT_NEAR(features.calls[0].azimuth, 350, 1e-12);
  EXPECT_EQ(features.calls[0].bearing, "N 0°00'00\" E");
  EXPECT_NEAR(features.stations[1].at.east, -500 * std::sin(10 * M_PI / 180), 1e-9);
}

}  // namespace
}  // namespace q2::exports
