#include "map/map_plot.h"

#include <gtest/gtest.h>

#include "map/map_scale.h"
#include "map_fixture.h"

namespace q2::test {
namespace {

class MapPlotTest : public TempDirTest {};

// A survey 300 feet north-south and 500 feet east-west: A, then 500 feet east, then 300
// feet south.
void AddWideSurvey(MapRun& run) {
  run.AddRow("A", "A", 0, 0);
  run.AddRow("B", "A", 0, 500);
  run.AddRow("C", "B", -300, 500);
}

TEST_F(MapPlotTest, WideSurveyFillsTheWidthAndLeavesRoomAtTheBottom) {
  MapRun run("N ");
  AddWideSurvey(run);
  run.P().params.ScreenAspect = 1;
  ASSERT_TRUE(run.Run(MAP_EM));
  const MapState& m = run.P().map;
  EXPECT_FLOAT_EQ(m.windowHeight, 375);
  EXPECT_FLOAT_EQ(m.windowLeft, 0);
  EXPECT_FLOAT_EQ(m.windowRight, 500);
  EXPECT_FLOAT_EQ(m.windowTop, 0);
  EXPECT_FLOAT_EQ(m.windowBottom, -375);
  const CapturingBackend& screen = run.Screen();
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 480);
  auto pixel = [&](int x, int y) { return screen.picture[y * 640 + x]; };
  for (int x = 0; x < 640; ++x) EXPECT_EQ(pixel(x, 0), 1) << x;  // A to B on the top row
  // B to C down the right edge: 300 of the 375 feet, rows 0 to 383.
  EXPECT_EQ(pixel(639, 383), 1);
  for (int y = 385; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(run.P().console.Gfx().Mode(), 0);
}

TEST_F(MapPlotTest, TopographicScaleSetsSixteenThousandFeetAndItsLegend) {
  // Print, set the scale, topographic; a key after the scale, one after the plot, one after
  // the legend.
  MapRun run("YY\r   ");
  AddWideSurvey(run);
  ASSERT_TRUE(run.Run(MAP_EM));
  EXPECT_FLOAT_EQ(run.P().map.setHeight, 16000);
  EXPECT_FLOAT_EQ(run.P().map.windowHeight, 16000);
  std::string log = run.Log();
  EXPECT_NE(log.find("Set Scale? Y"), std::string::npos);
  EXPECT_NE(log.find("Topo Scale? Y"), std::string::npos);
  EXPECT_EQ(log.find("Warning"), std::string::npos);
  EXPECT_NE(log.find(" 2000 Feet per inch"), std::string::npos) << log;
}

TEST_F(MapPlotTest, ScaleQuestionsGiveTheSetHeight) {
  struct Case {
    const char* keys;
    int outUnit;
    float height;
    const char* prompt;
  };
  const Case cases[] = {
      {"YYN2\r", 1, 480.0f / (60 * 12.0f) * 2 * 1000, "Scale in meters per millimeter 2"},
      {"YYN100\r", 0, 480.0f * 1 / 60 * 100, "Scale in Feet per inch 100"},
      {"YYN10\r", 6, 480.0f * 2.78f / 60 * 10, "Scale in Texas vara per inch 10"},
  };
  for (const Case& c : cases) {
    MapRun run(std::string(c.keys) + "   ");
    AddWideSurvey(run);
    run.P().params.DistanceOutUnit = static_cast<std::int16_t>(c.outUnit);
    ASSERT_TRUE(run.Run(MAP_EM)) << c.keys;
    EXPECT_FLOAT_EQ(run.P().map.setHeight, c.height) << c.keys;
    EXPECT_NE(run.Log().find(c.prompt), std::string::npos) << run.Log();
  }
}

TEST_F(MapPlotTest, TooSmallAScaleWarnsAndZeroIsAutomatic) {
  MapRun small("YYN1\r   ");
  AddWideSurvey(small);
  ASSERT_TRUE(small.Run(MAP_EM));
  EXPECT_NE(small.Log().find("Warning, it ain't all gonna fit."), std::string::npos);

  MapRun zero("YYN0\r  ");  // no wait after a scale of 0: the plot, then the legend
  AddWideSurvey(zero);
  ASSERT_TRUE(zero.Run(MAP_EM));
  EXPECT_FLOAT_EQ(zero.P().map.setHeight, 0);
  EXPECT_EQ(zero.Log().find("Warning"), std::string::npos);
}

TEST_F(MapPlotTest, NothingToPlotAndMissingStation) {
  MapRun empty("N");
  empty.AddRow("A", "A", 0, 0);
  ASSERT_TRUE(empty.Run(MAP_EM));
  EXPECT_NE(empty.Log().find("Nothing to plot."), std::string::npos);

  MapRun missing("N");
  missing.AddRow("A", "A", 0, 0);
  missing.AddRow("B", "A", 10, 0);
  missing.AddRow("C", "X", 10, 10);
  ASSERT_TRUE(missing.Run(MAP_EM));  // no key wait: the plot is aborted
  EXPECT_NE(missing.Log().find("Sta X missing, plot aborted"), std::string::npos);
  EXPECT_EQ(missing.P().console.Gfx().Mode(), 0);
}

TEST_F(MapPlotTest, PrinterWithoutGraphicsDrawsOnTheScreenOnly) {
  MapRun run("Y ");
  AddWideSurvey(run);
  run.UsePrinter(6);
  ASSERT_TRUE(run.Run(MAP_EM));
  EXPECT_NE(run.Log().find("This printer can't print graphics"), std::string::npos);
  EXPECT_EQ(run.P().map.printerFlag, ' ');
  EXPECT_EQ(ReadBytes("LPT1.PRN"), "<missing>");
  EXPECT_EQ(run.Screen().width, 640);
}

TEST_F(MapPlotTest, InstantMapAsksNothing) {
  MapRun run(" ");
  AddWideSurvey(run);
  run.P().map.printerFlag = 'Y';
  ASSERT_TRUE(run.Run(InstantMap));
  EXPECT_EQ(run.P().map.printerFlag, ' ');
  EXPECT_EQ(run.Log().find("printer"), std::string::npos);
  EXPECT_EQ(run.Screen().width, 640);
}

TEST_F(MapPlotTest, SurveyOnOneLineRunsAlongAnEdge) {
  MapRun run(" ");
  run.AddRow("A", "A", 0, 0);
  run.AddRow("B", "A", 100, 0);  // due north: the right edge
  ASSERT_TRUE(run.Run(InstantMap));
  const CapturingBackend& screen = run.Screen();
  for (int y = 0; y < 480; ++y) EXPECT_EQ(screen.picture[y * 640 + 639], 1) << y;
}

TEST(MapScaleTest, PrintDensity) {
  EXPECT_EQ(PrintDensityOf(60), 60);
  EXPECT_EQ(PrintDensityOf(-60), 30);
  EXPECT_EQ(PrintDensityOf(-90), 45);
  EXPECT_EQ(PrintDensityOf(0), 0);
}

TEST_F(MapPlotTest, InstantMapAfterEachShotOfS) {
  // S on an empty table with the numbering defaults, the label, the corner's remark, Y to the
  // instant map; two shots, each followed by the map and its key; q leaves S.
  const std::string keys = std::string(kStartKeys) + "S\r\r\rSquare lot\riron pin\rY" +
                           "\r\r90\r100\r\r " + "\r\r180\r100\r\r " + "q\rQ\r";
  RunResult run = RunKeys(keys, Adapter::kVga, [](Program& p) {
    EXPECT_EQ(p.shots.RowCount, 4);
    EXPECT_EQ(p.map.printerFlag, ' ');
    EXPECT_FLOAT_EQ(p.map.windowHeight, 100);  // the second map: 100 by 100 feet
    EXPECT_EQ(p.console.Gfx().Mode(), 0);
  });
  EXPECT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.log.find("Send it to the printer"), std::string::npos);
}

TEST_F(MapPlotTest, ModeThatCannotBeSetIsReported) {
  MapRun run("N", Adapter::kText);
  run.P().graphics.GraphicsMode = 11;  // chosen, but this adapter refuses it
  run.P().graphics.GraphicsWidth = 640;
  run.P().graphics.GraphicsHeight = 480;
  run.P().trap.ErrorTrapQuiet = false;
  AddWideSurvey(run);
  ASSERT_TRUE(run.Run(MAP_EM));  // no key wait
  std::string log = run.Log();
  EXPECT_NE(log.find("Error 5  committed."), std::string::npos) << log;
  EXPECT_NE(log.find("Unable to plot in mode  11"), std::string::npos);
  EXPECT_EQ(run.P().trap.armed, 0);
}

}  // namespace
}  // namespace q2::test
