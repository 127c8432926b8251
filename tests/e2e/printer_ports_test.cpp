// The built program headless with printer ports and disks that fail in the process itself: a
// file-size limit, a FIFO that nobody reads, printer commands that end before the job is
// theirs. The program must report each failure and go on, never be killed or blocked.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace q2::test {
namespace {

constexpr const char* kReadSurvey = "RSURVEY.QRB\r";
constexpr const char* kDisplayToPrinter = "DNNNY";
constexpr const char* kListToPrinter = "LNY";
constexpr const char* kMapToPrinter = "MYN  ";  // automatic scale; a key for the map, one after

struct Ran {
  int status = -1;
  std::string log;
};

// Runs the program with `keys`, `options` on its command line, under `limits` (shell
// commands such as "ulimit -f 0" that apply to the program alone). Its log goes through a
// pipe, so that no limit of the program applies to it.
Ran RunUnder(const std::string& limits, const std::string& options, const std::string& keys) {
  WriteBytes("keys", keys);
  const std::string script = "(" + limits + "; exec '" + QUORBEL2_BINARY + "' " + options +
                             " < keys 2>/dev/null) | cat > log; exit ${PIPESTATUS[0]}";
  WriteBytes("run.sh", script);
  int raw = std::system("bash run.sh");
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes("log")};
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Names of the working directory that begin with a point (temporary files of a save).
std::string HiddenFiles() {
  std::string hidden;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string()[0] == '.') hidden += entry.path().filename().string();
  return hidden;
}

class PrinterPortsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteBytes("SURVEY.QRB", ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/plain.QRB"));
    ASSERT_EQ(RunUnder("true", "", "").status, 3);  // the parameter file of a first run
    parameters_ = ReadBytes("paramtrs.plt");
  }
  std::string parameters_;
};

struct LimitCase {
  const char* keys;  // after start-up and R of the survey
  const char* line;  // the failure as the program tells it
};

// Past the file-size limit a save is a full disk: the old file stays, no temporary file is
// left, and the program runs on to the end of its keys (status 3) instead of dying of SIGXFSZ.
TEST_F(PrinterPortsTest, TheFileSizeLimitIsAFullDisk) {
  const LimitCase cases[] = {
      {"WOLD\rY", "Error  61  committed.\n"},
      {"IY\r ", "The disk is full. Parameters not saved.\n"},
      {kDisplayToPrinter, "Catatonic printer error 61\n"},
      {kMapToPrinter, "Catatonic printer error 61\n"},
  };
  for (const auto& c : cases) {
    WriteBytes("OLD.QRB", "old\r\n");
    Ran ran = RunUnder("ulimit -f 0", "", std::string(kStartKeys) + kReadSurvey + c.keys);
    EXPECT_EQ(ran.status, 3) << c.keys;
    EXPECT_TRUE(Has(ran.log, c.line)) << c.keys << "\n" << ran.log;
    EXPECT_FALSE(Has(ran.log, " per inch")) << c.keys;
    EXPECT_EQ(ReadBytes("OLD.QRB"), "old\r\n") << c.keys;
    EXPECT_EQ(ReadBytes("paramtrs.plt"), parameters_) << c.keys;
    EXPECT_EQ(HiddenFiles(), "") << c.keys;
  }
}

// A port mapped to a FIFO that nobody reads times out (24) in D, L and M alike.
TEST_F(PrinterPortsTest, AFifoThatNobodyReadsTimesOut) {
  ASSERT_EQ(std::system("mkfifo fifo"), 0);
  for (const char* keys : {kDisplayToPrinter, kListToPrinter, kMapToPrinter}) {
    Ran ran = RunUnder("true", "--port LPT1:=fifo --port-timeout 0.2",
                       std::string(kStartKeys) + kReadSurvey + keys + "Q");
    EXPECT_EQ(ran.status, 0) << keys;
    EXPECT_TRUE(Has(ran.log, "Catatonic printer error 24\n")) << keys << "\n" << ran.log;
    EXPECT_FALSE(Has(ran.log, "All done")) << keys;
    EXPECT_FALSE(Has(ran.log, " per inch")) << keys;
  }
}

struct CommandCase {
  const char* command;
  bool printed;
};

// Only a command that took every byte and ended with status 0 printed the job.
TEST_F(PrinterPortsTest, APrinterCommandThatEndsEarlyHasLostTheJob) {
  const CommandCase cases[] = {
      {"|head -c 10", false}, {"|true", false}, {"|dd of=job.prn status=none", true}};
  for (const auto& c : cases) {
    for (const char* keys : {kDisplayToPrinter, kListToPrinter, kMapToPrinter}) {
      const std::string options = std::string("--port 'LPT1:=") + c.command + "'";
      Ran ran =
          RunUnder("true", options, std::string(kStartKeys) + kReadSurvey + keys + "\r" + "Q");
      const std::string where = std::string(c.command) + " " + keys;
      EXPECT_EQ(ran.status, 0) << where;
      EXPECT_EQ(Has(ran.log, "Catatonic printer error 25\n"), !c.printed) << where << ran.log;
      if (keys == kListToPrinter) {
        EXPECT_EQ(Has(ran.log, "All done"), c.printed) << where;
      }
      if (keys == kMapToPrinter) {
        EXPECT_EQ(Has(ran.log, " per inch"), c.printed) << where;
      }
    }
  }
}

}  // namespace
}  // namespace q2::test
