// The printer dump under failing ports: each failure number at the calls of a dump of the
// 640 x 480 screen. Every call of the job's frame is failed in turn (the opening, the reset
// and line spacing, each band's head, the end of the job and its closing), the first and the
// last dot bytes of the first and the last band, and one dot byte of every other band. Every
// failure shows the trap's line, then "Catatonic printer error" with its number and no legend,
// since the map did not print. No file of the directory changes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "fault_support.h"
#include "map/map_plot.h"
#include "map_fixture.h"
#include "model/number_text.h"

namespace q2::test {
namespace {

constexpr int kFaults[] = {61, 70, 76, 68, 24, 27};
constexpr int kBandBytes = 480;  // dot bytes of a band: one per pixel row
constexpr int kEdgeBytes = 4;
constexpr int kPlaceStep = 37;

struct DumpOutcome {
  std::string log;
  std::vector<std::string> trace;
  std::string sent;
  int mode = -1;
};

DumpOutcome RunDump(FaultPlan plan) {
  MemoryPorts memory;
  FaultPorts ports(memory, plan);
  MapRun run("YN  ", Adapter::kVga, &ports);
  run.AddRow("A", "A", 0, 0);
  run.AddRow("B", "A", 200, 300);
  run.AddRow("C", "B", -100, 400);
  run.AddRow("A!", "C", 0, 0);
  run.P().trap.ErrorTrapQuiet = false;
  plan.armed = true;
  DumpOutcome out;
  EXPECT_TRUE(run.Run(MAP_EM));
  out.log = run.Log();
  out.trace = plan.trace;
  out.sent = memory.received["LPT1:"];
  out.mode = run.P().console.Gfx().Mode();
  return out;
}

// A channel call that sends one byte: in a band, a dot byte.
bool OneByte(const std::string& call) {
  return call == "Write 1";
}

// The calls to fail, numbered from 1: every call but the dot bytes; of the dot bytes the
// first and the last kEdgeBytes of the first and the last band, and one of every other band,
// at a place that moves from band to band.
std::vector<std::size_t> CallsToFail(const std::vector<std::string>& trace) {
  std::vector<int> band(trace.size(), 0);   // the band of each dot byte, from 1
  std::vector<int> place(trace.size(), 0);  // its place in the band, from 0
  int bands = 0;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (!OneByte(trace[i])) continue;
    place[i] = i > 0 && OneByte(trace[i - 1]) ? place[i - 1] + 1 : 0;
    if (place[i] == 0) ++bands;
    band[i] = bands;
  }
  std::vector<std::size_t> calls;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    const int b = band[i], k = place[i];
    bool edge = (b == 1 || b >= bands - 1) && (k < kEdgeBytes || k >= kBandBytes - kEdgeBytes);
    if (b == 0 || edge || k == (b * kPlaceStep) % kBandBytes) calls.push_back(i + 1);
  }
  return calls;
}

// The number of the last dot byte's call.
std::size_t LastDotByte(const std::vector<std::string>& trace) {
  std::size_t last = 0;
  for (std::size_t i = 0; i + 2 < trace.size(); ++i)
    if (OneByte(trace[i])) last = i + 1;
  return last;
}

bool Has(const std::string& log, const std::string& text) {
  return log.find(text) != std::string::npos;
}

class PrinterDumpFaults : public TempDirTest {};

TEST_F(PrinterDumpFaults, EachFailureGivesItsMessageAndChangesNoFile) {
  WriteBytes("paramtrs.plt", "parameters\r\n");
  WriteBytes("SURVEY.QRB", "a survey\r\n");
  const std::map<std::string, std::string> before = DirectoryContents();

  DumpOutcome clean = RunDump(FaultPlan{});
  ASSERT_TRUE(Has(clean.log, " per inch")) << clean.log;
  const std::size_t calls = clean.trace.size();
  ASSERT_EQ(clean.trace.front(), "OpenPort LPT1:");
  ASSERT_EQ(clean.trace.back(), "Close");
  const std::vector<std::size_t> chosen = CallsToFail(clean.trace);
  const std::size_t lastDot = LastDotByte(clean.trace);
  ASSERT_EQ(lastDot, calls - 4) << "the job ends with CR LF, the reset, a form feed and Close";

  for (int error : kFaults) {
    for (std::size_t at : chosen) {
      FaultPlan plan;
      plan.failAt = static_cast<int>(at);
      plan.error = error;
      DumpOutcome out = RunDump(plan);
      const std::string where = "error " + std::to_string(error) + " at call " +
                                std::to_string(at) + " of " + std::to_string(calls) + " (" +
                                clean.trace[at - 1] + ")";
      EXPECT_TRUE(Has(out.log, "Error" + IntegerText(error) + "  committed.\n")) << where << "\n"
                                                                                 << out.log;
      EXPECT_TRUE(Has(out.log, "Catatonic printer error" + IntegerText(error) + "\n")) << where;
      EXPECT_FALSE(Has(out.log, " per inch\n")) << where;
      EXPECT_EQ(out.mode, 0) << where;
      if (at == 2 || at == 1) {
        EXPECT_TRUE(out.sent.empty()) << where << ": nothing after a failed opening or reset";
      }
      ASSERT_EQ(DirectoryContents(), before) << where;
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// A port that fails for good with an error that does not stop the dump (a device I/O error)
// is reported once for its bytes and once for its closing, and the dump ends with the
// printer's failure instead of a legend.
TEST_F(PrinterDumpFaults, AFailingPortIsReportedOnceNotOncePerByte) {
  FaultPlan plan;
  plan.failAt = 3;
  plan.error = 57;
  plan.lasting = true;
  DumpOutcome out = RunDump(plan);
  std::size_t lines = 0;
  for (auto at = out.log.find("Error 57  committed."); at != std::string::npos;
       at = out.log.find("Error 57  committed.", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2u) << out.log.substr(0, 2000);
  EXPECT_TRUE(Has(out.log, "Catatonic printer error 57\n"));
  EXPECT_FALSE(Has(out.log, " per inch\n"));
  EXPECT_EQ(out.mode, 0);
}

}  // namespace
}  // namespace q2::test
