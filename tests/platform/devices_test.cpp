#include "platform/devices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "test_support.h"

namespace q2::test {
namespace {

using Devices = TempDirTest;

// Every byte value once, CR LF, NUL and 0xFF included.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// One job on a port: open, write, close. Returns the first error, 0 if none.
int Job(PortMap& ports, const std::string& port, std::string_view bytes) {
  int error = 0;
  auto channel = ports.OpenPort(port, error);
  if (!channel) return error;
  int written = channel->Write(bytes);
  int closed = channel->Close();
  return written ? written : closed;
}

TEST_F(Devices, DefaultFileTargetsAppendEachJobUnchanged) {
  PortMap ports;
  EXPECT_EQ(Job(ports, "LPT1:", AllBytes()), 0);
  EXPECT_EQ(Job(ports, "LPT1:", "second job\r\n"), 0);
  EXPECT_EQ(ReadBytes("LPT1.PRN"), AllBytes() + "second job\r\n");
  EXPECT_EQ(Job(ports, "COM2:", "x"), 0);
  EXPECT_EQ(ReadBytes("COM2.PRN"), "x");
}

TEST_F(Devices, AssignmentsNameAPortAndATarget) {
  PortMap ports;
  EXPECT_TRUE(ports.Configure("lpt2=job.txt"));
  EXPECT_EQ(ports.TargetOf("LPT2:"), "job.txt");
  EXPECT_TRUE(ports.Configure("COM1:=|lp -o raw"));
  EXPECT_EQ(ports.TargetOf("COM1:"), "|lp -o raw");
  for (const char* bad : {"LPT3:=x", "LPT1:", "LPT1:=", "SCRN:=x"})
    EXPECT_FALSE(ports.Configure(bad)) << bad;
}

TEST_F(Devices, CommandTargetGetsTheJobOnItsStandardInput) {
  PortMap ports;
  ASSERT_TRUE(ports.Configure("LPT1:=|dd of=job.bin status=none"));
  EXPECT_EQ(Job(ports, "LPT1:", AllBytes()), 0);
  EXPECT_EQ(ReadBytes("job.bin"), AllBytes());
}

// A dump sends its picture a byte at a time: the bytes arrive whole and in order, and a
// target that takes none fails once a block, not once a byte.
TEST_F(Devices, BytesSentOneByOneGoOutInBlocks) {
  std::string job;
  for (int i = 0; i < 10000; ++i) job += static_cast<char>(i * 7);
  for (const char* target : {"job.bin", "/dev/full"}) {
    PortMap ports;
    ASSERT_TRUE(ports.Configure(std::string("LPT1:=") + target));
    int error = 0;
    auto channel = ports.OpenPort("LPT1:", error);
    ASSERT_NE(channel, nullptr);
    int failures = 0;
    for (char c : job) failures += channel->Write(std::string_view(&c, 1)) != 0;
    failures += channel->Close() != 0;
    EXPECT_EQ(failures, std::string(target) == "job.bin" ? 0 : 3) << target;
  }
  EXPECT_EQ(ReadBytes("job.bin"), job);
}

struct FailureCase {
  const char* target;
  int error;
};

TEST_F(Devices, FailuresAreErrorNumbers) {
  const FailureCase cases[] = {
      {"/dev/full", 27},                    // nowhere to put the bytes
      {"no-such-dir/LPT1.PRN", 76},         // a folder that does not exist: lost path
      {"|no-such-printer-command-q2", 68},  // device unavailable
      {"|false", 25},                       // the command reports a fault
  };
  for (const auto& c : cases) {
    PortMap ports;
    ASSERT_TRUE(ports.Configure(std::string("LPT1:=") + c.target));
    EXPECT_EQ(Job(ports, "LPT1:", "job\r\n"), c.error) << c.target;
  }
  PortMap ports;
  int error = 0;
  EXPECT_EQ(ports.OpenPort("LPT9:", error), nullptr);
  EXPECT_EQ(error, 68);
}

// Only a command that read every byte and ended with status 0 printed the job.
TEST_F(Devices, ACommandThatEndsBeforeItHasTheWholeJobHasLostIt) {
  const struct {
    const char* command;
    std::size_t bytes;
    int error;
  } cases[] = {
      {"|head -c 10", 100, 25},
      {"|head -c 10", 1 << 20, 25},
      {"|true", 100, 25},
      {"|true", 1 << 20, 25},
      {"|head -c 100", 100, 0},
      {"|true", 0, 0},
      {"|dd of=/dev/null status=none", 1 << 20, 0},
  };
  for (const auto& c : cases) {
    PortMap ports(5000);
    ASSERT_TRUE(ports.Configure(std::string("LPT1:=") + c.command));
    EXPECT_EQ(Job(ports, "LPT1:", std::string(c.bytes, 'x')), c.error)
        << c.command << " " << c.bytes;
  }
}

// A FIFO that nobody reads, or whose reader takes nothing, times out instead of blocking.
TEST_F(Devices, AFifoThatTakesNothingTimesOut) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  PortMap ports(200);
  ASSERT_TRUE(ports.Configure("LPT1:=fifo"));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Job(ports, "LPT1:", "job\r\n"), 24);  // no reader
  int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Job(ports, "LPT1:", std::string(1 << 20, 'x')), 24);  // a reader that never reads
  ::close(reader);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(Devices, ACommandThatNeverTakesTheJobTimesOut) {
  PortMap ports(300);
  ASSERT_TRUE(ports.Configure("LPT1:=|sleep 20"));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Job(ports, "LPT1:", std::string(1 << 20, 'x')), 24);  // more than a pipe holds
  EXPECT_EQ(Job(ports, "LPT1:", "short"), 24);                    // taken, but it never ends
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace q2::test
