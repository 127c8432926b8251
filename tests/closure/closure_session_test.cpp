// A whole session headless: a five-sided loop shot with S, one call a little off, closed with
// C, the misclosure distributed and the area given, then the coordinates listed with L.
#include <gtest/gtest.h>

#include <string>

#include "closure/closure_test_support.h"
#include "test_support.h"

namespace q2::test {
namespace {

using ClosureSession = TempDirTest;

// A regular pentagon of 200-foot sides, clockwise from the beginning corner; the last call
// should be 18 and is 18.5.
constexpr const char* kCalls[] = {"90", "162", "234", "306", "18.5"};

std::string SessionKeys() {
  // S: prefix kept, auto numbers from 00, a label, no remark, no instant map.
  std::string keys = std::string(kStartKeys) + "S\r\r\rPentagon\r\r\r";
  for (const char* call : kCalls) keys += std::string("\r\r") + call + "\r200\r\r";
  keys += "q\r";
  // C: the default pair, all on the loop, distribute, the area, sure of the loop, a key.
  keys += "CYYYYYY ";
  // L: remarks suppressed, on the screen, a key for each of the six rows, Enter to end.
  keys += "L\r\r      \r";
  return keys + "QY";
}

TEST_F(ClosureSession, ShootCloseDistributeAreaThenListTheAdjustedCoordinates) {
  ShotTable table;
  RunResult run = RunKeys(SessionKeys(), Adapter::kVga, [&](Program& p) { table = p.shots; });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(LineStarting(run.log, "The closeure"),
            "The closeure error betwixt 00 and 05 is  2  in the direction  108  from 00 to 05");
  EXPECT_EQ(LineStarting(run.log, "That's"), "That's   0.2% of a run of  1000");
  EXPECT_EQ(LineStarting(run.log, "The area"), "The area enclosed by this loop is   1.58 acres");
  EXPECT_EQ(LineStarting(run.log, "But I'm not sure"), "<none>");
  // The list shows the coordinates as the closure left them: 01, shot due east of the
  // corner, now lies a little north of it, and 05 is back on the corner.
  const char* listed[] = {
      "00             0             0",        "01             .1684797      200",
      "02            -189.9908      261.2907", "03            -307.4115      99.17051",
      "04            -189.7182     -62.94974", "05             0             0",
  };
  std::size_t at = run.log.find("AIN'T.NUN is present file.\n");
  ASSERT_NE(at, std::string::npos);
  for (const char* line : listed) {
    at = run.log.find('\n', at) + 1;
    EXPECT_EQ(run.log.substr(at, run.log.find('\n', at) - at), line);
  }
  EXPECT_EQ(table.Direction[6], 18.5f);  // the measured values stay as they were
  EXPECT_EQ(table.Distance[6], 200);
}

}  // namespace
}  // namespace q2::test
