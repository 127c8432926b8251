// D and L from the main menu with printer ports that fail: one line, then the menu again.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace q2::test {
namespace {

using ReportMenu = TempDirTest;

struct FailureCase {
  const char* keys;  // the command and its answers, the printer chosen
  int openError;
  std::size_t budget;
  const char* line;
};

TEST_F(ReportMenu, FailingPortCostsOneLineAndTheMenuComesBack) {
  const FailureCase cases[] = {
      {"DNNNY", 68, 0, "Catatonic printer error 68"},
      {"DNNNY", 0, 10, "Catatonic printer error 27"},
      {"LNY", 68, 0, "Catatonic printer error 68"},
      {"LNY", 0, 10, "Catatonic printer error 27"},
  };
  for (const auto& c : cases) {
    FailingHub hub(c.openError, c.budget);
    TestProgram t(std::string(kStartKeys) + c.keys + "Q", Adapter::kVga, nullptr, &hub);
    EXPECT_EQ(t.Run(), 0) << c.keys;
    std::string log = t.Log();
    auto at = log.find(std::string(c.line) + "\nWhucchawanna do?");
    EXPECT_NE(at, std::string::npos) << c.keys << "\n" << log;
    EXPECT_EQ(hub.closed, hub.opened) << c.keys;
  }
}

TEST_F(ReportMenu, PrinterPortOnAFullDeviceCostsOneLine) {
  PortMap ports;
  ASSERT_TRUE(ports.Configure("LPT1:=/dev/full"));
  TestProgram t(std::string(kStartKeys) + "DNNNYQ", Adapter::kVga, nullptr, &ports);
  EXPECT_EQ(t.Run(), 0);  // the default port is LPT1:
  EXPECT_NE(t.Log().find("Catatonic printer error 27\nWhucchawanna do?"), std::string::npos);
}

}  // namespace
}  // namespace q2::test
