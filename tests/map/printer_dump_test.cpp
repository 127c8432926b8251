#include "map/printer_dump.h"

#include <gtest/gtest.h>

#include "map/map_plot.h"
#include "map_fixture.h"
#include "model/number_text.h"
#include "model/output_format.h"

namespace q2::test {
namespace {

class PrinterDumpTest : public TempDirTest {};

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A closed traverse with lines in every direction; C is the east-most point.
void AddTraverse(MapRun& run) {
  run.AddRow("A", "A", 0, 0);
  run.AddRow("B", "A", 200, 300);
  run.AddRow("C", "B", -100, 400);
  run.AddRow("A!", "C", 0, 0);
}

// A print job taken apart: the commands before the first band, the bands turned back into
// a picture of width x height pixels, and the bytes after the last band.
struct DecodedJob {
  std::string setup;
  int bands = 0;
  std::vector<std::uint8_t> picture;
  std::string tail;
};

// Every band must begin with `head` and hold `height` dot bytes, each sent twice when
// `twice`; band b holds the pixel columns width - 1 - 8b (top pin) down to width - 8 - 8b.
DecodedJob Decode(const std::string& job, std::size_t setupSize, const std::string& head, int width,
                  int height, bool twice) {
  DecodedJob d;
  d.setup = job.substr(0, setupSize);
  d.picture.assign(static_cast<std::size_t>(width) * height, 0);
  std::size_t at = setupSize;
  const std::size_t bandSize = head.size() + static_cast<std::size_t>(height) * (twice ? 2 : 1);
  while (job.compare(at, head.size(), head) == 0 && at + bandSize <= job.size()) {
    at += head.size();
    const int x = width - 1 - 8 * d.bands;
    for (int y = 0; y < height; ++y) {
      auto dots = static_cast<unsigned char>(job[at++]);
      if (twice) {
        EXPECT_EQ(static_cast<unsigned char>(job[at++]), dots) << "band " << d.bands;
      }
      for (int k = 0; k < 8; ++k)
        d.picture[static_cast<std::size_t>(y) * width + x - k] = (dots >> (7 - k)) & 1;
    }
    ++d.bands;
  }
  d.tail = job.substr(at);
  return d;
}

TEST_F(PrinterDumpTest, NinePinOnVgaSendsEightyBandsOfTheScreen) {
  MapRun run("YN  ");
  AddTraverse(run);
  ASSERT_TRUE(run.Run(MAP_EM));
  const std::string reset = Bytes({27, 64});
  const std::string setup = reset + Bytes({27, 65, 8});
  DecodedJob job =
      Decode(ReadBytes("LPT1.PRN"), setup.size(), Bytes({13, 10, 27, 75, 224, 1}), 640, 480, false);
  EXPECT_EQ(job.setup, setup);
  EXPECT_EQ(job.bands, 80);
  EXPECT_EQ(job.tail, Bytes({13, 10}) + reset + "\f");
  ASSERT_EQ(run.Screen().picture.size(), job.picture.size());
  EXPECT_TRUE(job.picture == run.Screen().picture);
  EXPECT_EQ(run.P().console.Gfx().Mode(), 0);
  EXPECT_FALSE(run.P().trap.ErrorTrapQuiet);
}

TEST_F(PrinterDumpTest, HerculesAtNinetyDotsSendsEachByteTwice) {
  MapRun run("YN  ", Adapter::kHercules);
  AddTraverse(run);
  run.UsePrinter(0);
  ASSERT_EQ(run.P().graphics.GraphicsWidth, 720);
  ASSERT_TRUE(run.Run(MAP_EM));
  const std::string setup = Bytes({27, 64, 27, 65, 8, 27, 67, 0, 14});
  DecodedJob job = Decode(ReadBytes("LPT1.PRN"), setup.size(), Bytes({13, 10, 27, 42, 6, 184, 2}),
                          720, 348, true);
  EXPECT_EQ(job.setup, setup);
  EXPECT_EQ(job.bands, 90);
  EXPECT_EQ(job.tail, Bytes({13, 10, 27, 64, 12}));
  EXPECT_TRUE(job.picture == run.Screen().picture);
  EXPECT_NE(run.Log().find(" per inch"), std::string::npos);
}

TEST_F(PrinterDumpTest, ResetAndLineSpacingFollowThePrintersCommandSet) {
  const std::string epson = Bytes({27, 64}), ibm = Bytes({27, 91, 75, 1, 0, 0});
  const std::string spacing = Bytes({27, 65, 8}), ibmSpacing = Bytes({27, 50, 13, 10});
  struct Case {
    int printer;
    std::string setup, reset;
  };
  const Case cases[] = {
      {0, epson + spacing, epson},          {2, epson + spacing, epson},
      {3, ibm + spacing + ibmSpacing, ibm}, {4, ibm + spacing + ibmSpacing, ibm},
      {5, epson + spacing, epson},
  };
  for (const Case& c : cases) {
    std::remove("LPT1.PRN");
    MapRun run("YN  ");
    AddTraverse(run);
    run.UsePrinter(c.printer);
    ASSERT_TRUE(run.Run(MAP_EM));
    DecodedJob job = Decode(ReadBytes("LPT1.PRN"), c.setup.size(), Bytes({13, 10, 27, 75, 224, 1}),
                            640, 480, false);
    EXPECT_EQ(job.setup, c.setup) << c.printer;
    EXPECT_EQ(job.bands, 80) << c.printer;
    EXPECT_EQ(job.tail, Bytes({13, 10}) + c.reset + "\f") << c.printer;
  }
}

TEST_F(PrinterDumpTest, LegendInMetres) {
  MapRun run("YN  ");
  AddTraverse(run);
  run.P().params.DistanceOutUnit = 1;
  ASSERT_TRUE(run.Run(MAP_EM));
  float expected = 60.0f / 480 * run.P().map.windowHeight * 0.012f;
  EXPECT_NE(run.Log().find(NumberText(expected) + "  metres per millimetre"), std::string::npos)
      << run.Log();
}

// The user-defined unit is given in the length D and L report in (its output length), not
// in the length it is typed in; while the output length is not a length (0, or negative as
// typed), the legend and the reports alike use the input length.
TEST_F(PrinterDumpTest, LegendInTheUserDefinedUnitUsesTheLengthTheReportsUse) {
  struct Case {
    float outputLength;
    float feetPerUnit;
  };
  for (const Case c : {Case{6, 6}, Case{0, 3}, Case{-6, 3}}) {
    MapRun run("YN  ");
    AddTraverse(run);
    Program& p = run.P();
    p.params.DistanceOutUnit = kUserDefinedUnit;
    p.units.distance[kUserDefinedUnit].factor = 3;  // the input length, feet per unit
    p.params.UserOutUnitLength = c.outputLength;
    ASSERT_TRUE(run.Run(MAP_EM));
    float expected = 60.0f / (480 * c.feetPerUnit) * p.map.windowHeight;
    EXPECT_NE(run.Log().find(NumberText(expected) + " " + p.units.distance[kUserDefinedUnit].name +
                             " per inch"),
              std::string::npos)
        << c.outputLength << "\n"
        << run.Log();
    EXPECT_EQ(DistanceText(p.params, p.units, 30), NumberText(30 / c.feetPerUnit))
        << c.outputLength;
  }
}

// A port whose channel fails with `error` after `goodBytes` bytes, or cannot be opened.
class FailingPorts : public DeviceHub {
 public:
  FailingPorts(int error, long goodBytes, bool opens)
      : error_(error), good_(goodBytes), opens_(opens) {}
  std::unique_ptr<ByteChannel> OpenPort(const std::string&, int& error) override {
    if (!opens_) {
      error = error_;
      return nullptr;
    }
    return std::make_unique<Channel>(*this);
  }
  long sent = 0;

 private:
  struct Channel : ByteChannel {
    explicit Channel(FailingPorts& ports) : ports_(ports) {}
    int Write(std::string_view bytes) override {
      if (ports_.sent >= ports_.good_) return ports_.error_;
      ports_.sent += static_cast<long>(bytes.size());
      return 0;
    }
    int Close() override { return 0; }
    FailingPorts& ports_;
  };
  int error_;
  long good_;
  bool opens_;
};

TEST_F(PrinterDumpTest, PaperOutStopsWithTheCatatonicMessage) {
  for (int error : {24, 25, 27}) {
    FailingPorts ports(error, 1000, true);
    MapRun run("YN  ", Adapter::kVga, &ports);
    AddTraverse(run);
    ASSERT_TRUE(run.Run(MAP_EM)) << error;
    std::string log = run.Log();
    EXPECT_NE(log.find("Catatonic printer error" + IntegerText(error) + "\n"), std::string::npos)
        << error;
    EXPECT_EQ(log.find("per inch"), std::string::npos) << error;
    EXPECT_LT(ports.sent, 2000) << error;
    EXPECT_EQ(run.P().console.Gfx().Mode(), 0);
    EXPECT_EQ(run.P().trap.armed, 0);
  }
}

TEST_F(PrinterDumpTest, PortThatCannotBeOpenedSendsNothingAndShowsNoLegend) {
  FailingPorts ports(68, 0, false);
  MapRun run("YN  ", Adapter::kVga, &ports);
  AddTraverse(run);
  run.P().trap.ErrorTrapQuiet = false;  // as after a file was written
  ASSERT_TRUE(run.Run(MAP_EM));
  std::string log = run.Log();
  EXPECT_NE(log.find("Error 68  committed."), std::string::npos) << log;
  EXPECT_NE(log.find("Catatonic printer error 68\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("per inch"), std::string::npos);
}

}  // namespace
}  // namespace q2::test
