// The key-monkey: the real program run headless on long seeded streams of random keys, one
// stream for each menu command (that command's letter typed often) and one that quits. Each
// run, in a fresh directory holding two surveys for R to find (for some runs also damaged
// surveys and a damaged parameter file), must end because its keys ran out (status 3) or by
// Q (0), within a time bound, with nothing on standard error (so no sanitizer report in the
// sanitizer build), and every survey and parameter file it leaves must read back whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/output_device.h"
#include "model/parameter_set.h"
#include "model/survey_file.h"
#include "platform/devices.h"
#include "test_support.h"
#include "units/parameter_file.h"

namespace q2::test {
namespace {

constexpr int kKeysPerRun = 20000;
constexpr auto kTimeBound = std::chrono::seconds(90);
constexpr const char kCommands[] = "CDHIKLMRSTW";

// One weighted class of keys. A key without a character is 0 and its scan code.
struct KeyClass {
  int weight;
  std::string_view keys;   // one of these characters
  bool scanCodes = false;  // the characters are scan codes, sent after a 0
};

// Letters, digits and the marks typed in numbers and names, Enter, Esc, Backspace, Ctrl-V,
// and the arrow, keypad and function keys. There is no "/" or "\", so no name that is typed
// can lead out of the run's directory, and no ":", so no name is a port. Q, and Page Down
// whose scan code is a "Q" at the menu, come with the weight of the run, so that most runs
// go on until their keys run out; Delete, whose scan code is an "S", comes with S.
constexpr KeyClass kKeyClasses[] = {
    {300, "ABEFGJNOPUVXYZabefgjnopuvxyz"},
    {250, "0123456789"},
    {60, ".-+, "},
    {150, "\r"},
    {40, "\x1b"},
    {30, "\b"},
    {10, "\x16"},
    {60, "\x48\x50\x4b\x4d\x47\x49\x4f\x52\x3b\x3c", true},
};
constexpr int kFocusWeight = 80;        // the command letter of the run, either case
constexpr int kOtherCommandWeight = 4;  // each other command letter but S
// S is left only by a TO name "q", which at the menu would quit: S is typed only in its own
// run, which stays in it from its first S on.
constexpr char kShoot = 'S';

std::string MonkeyKeys(std::uint32_t seed, char focus, int quitWeight) {
  std::mt19937 random(seed);
  std::vector<std::pair<int, std::string>> classes;
  for (const auto& c : kKeyClasses) {
    for (char k : c.keys)
      classes.push_back({c.weight * 10 / static_cast<int>(c.keys.size()),
                         c.scanCodes ? std::string(1, '\0') + k : std::string(1, k)});
  }
  for (char k : std::string_view(kCommands)) {
    int w = k == focus ? kFocusWeight * 10 : k == kShoot ? 0 : kOtherCommandWeight * 10;
    classes.push_back({w / 2, std::string(1, k)});
    classes.push_back({w / 2, std::string(1, static_cast<char>(k - 'A' + 'a'))});
    if (k == kShoot) classes.push_back({w / 2, std::string("\0S", 2)});
  }
  classes.push_back({quitWeight, "q"});
  classes.push_back({quitWeight, std::string("\0\x51", 2)});
  int total = 0;
  for (const auto& [w, k] : classes) total += w;
  std::string keys(kStartKeys);
  for (int n = 0; n < kKeysPerRun; ++n) {
    int pick = static_cast<int>(random() % static_cast<std::uint32_t>(total));
    for (const auto& [w, k] : classes) {
      if ((pick -= w) < 0) {
        keys += k;
        break;
      }
    }
  }
  return keys;
}

struct Outcome {
  bool exited = false;  // false: killed by a signal, or past the time bound
  int status = -1;
  bool timedOut = false;
  std::string log, errors;
};

// Runs the program headless on the emulated adapter in the working directory on the keys,
// within the time bound.
Outcome RunBinary(const std::string& keys, const char* adapter) {
  WriteBytes("monkey.keys", keys);
  Outcome outcome;
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open("monkey.keys", O_RDONLY);
    int out = ::open("monkey.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open("monkey.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execl(QUORBEL2_BINARY, QUORBEL2_BINARY, "--headless", "--adapter", adapter,
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (pid < 0) {  // never kill(-1, ...) below: it would reach every process of the user
    ADD_FAILURE() << "cannot start the program";
    return outcome;
  }
  auto deadline = std::chrono::steady_clock::now() + kTimeBound;
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      outcome.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  outcome.exited = !outcome.timedOut && WIFEXITED(status);
  if (outcome.exited) outcome.status = WEXITSTATUS(status);
  outcome.log = ReadBytes("monkey.log");
  outcome.errors = ReadBytes("monkey.err");
  for (const char* name : {"monkey.keys", "monkey.log", "monkey.err"}) std::remove(name);
  return outcome;
}

// How often each key was answered at the menu's key prompt.
std::map<char, int> MenuChoices(const std::string& log) {
  static constexpr std::string_view kPrompt = "C D H I K L M Q R S T W ";
  std::map<char, int> choices;
  for (std::size_t at = log.find(kPrompt); at != std::string::npos;
       at = log.find(kPrompt, at + 1)) {
    std::size_t key = at + kPrompt.size();
    if (key < log.size() && (key + 1 == log.size() || log[key + 1] == '\n')) ++choices[log[key]];
  }
  return choices;
}

bool EndsWith(const std::string& name, std::string_view tail) {
  if (name.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[name.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

// Every file the run left, but the printer ports' output: the parameter file must read to
// its end with a valid port, any other file as a survey of a known dialect without damage
// (the reader's only message is then the header's first item) and whole: written again, the
// rows read give the very bytes of the file.
// Damaged files put in the directory are left out as long as they are as they were put.
void ExpectFilesReadBack(const std::map<std::string, std::string>& damaged) {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || EndsWith(name, ".PRN")) continue;
    const std::string bytes = ReadBytes(name);
    auto put = damaged.find(name);
    if (put != damaged.end() && put->second == bytes) continue;
    if (bytes.empty()) continue;  // W of an empty table: it reads back as the nothing it holds
    if (name == kParameterFile) {
      ParameterSet set;
      EXPECT_EQ(ReadParameterFields(bytes, set), 0) << name << ":\n" << bytes;
      EXPECT_TRUE(IsPrinterPort(set.PrinterPort)) << name << ":\n" << bytes;
      continue;
    }
    ShotTable table;
    TextDevice messages;
    ReadSurvey(bytes, table, messages);
    EXPECT_GE(table.RowCount, 1) << name;
    EXPECT_NE(LayoutOf(table.To[0]), SurveyLayout::kNone) << name;
    EXPECT_EQ(messages.Text(), table.To[0] + "\r\n") << name;
    TextDevice again;
    WriteSurvey(table, again);
    EXPECT_EQ(again.Text(), bytes) << name << " does not read back whole";
  }
}

struct MonkeyRun {
  const char* name;
  char focus;      // command letter typed often; 0 for none
  int quitWeight;  // weight of "q" among the other keys (about 20000 for all of them)
  std::uint32_t seed;
  int leastChoices;  // times the command must have been chosen at the menu
  const char* adapter = "vga";
  bool damagedFiles = false;  // a damaged parameter file and two damaged surveys are there too
};

void PrintTo(const MonkeyRun& run, std::ostream* os) {
  *os << run.name;
}

class KeyMonkey : public TempDirTest, public ::testing::WithParamInterface<MonkeyRun> {};

TEST_P(KeyMonkey, EndsCleanlyAndLeavesFilesThatReadBack) {
  const MonkeyRun& run = GetParam();
  for (const char* fixture : {"plain.QRB", "extended.QRB"})
    WriteBytes(fixture, ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/" + fixture));
  std::map<std::string, std::string> damaged;
  if (run.damagedFiles) {
    const std::string plain = ReadBytes("plain.QRB");
    damaged["cut.QRB"] = plain.substr(0, plain.size() / 2);
    damaged["noise.QRB"] = "\"Data for QUORBEL\",\"\x1a\"\r\n\"a\"\"b, 1e99 ,,\r\n\xff\xfe\r";
    damaged[kParameterFile] = " 99 , -3 \r\n 1e40 \r\n x , 7 \r\n\"\r\n\"a,b\" junk\r\n 70000 \r\n";
    for (const auto& [name, bytes] : damaged) WriteBytes(name, bytes);
  }
  Outcome outcome = RunBinary(MonkeyKeys(run.seed, run.focus, run.quitWeight), run.adapter);
  ASSERT_FALSE(outcome.timedOut) << "no end within the time bound";
  ASSERT_TRUE(outcome.exited) << "killed by a signal";
  EXPECT_TRUE(outcome.status == 3 || outcome.status == 0) << "status " << outcome.status;
  EXPECT_EQ(outcome.errors, "");
  std::map<char, int> choices = MenuChoices(outcome.log);
  if (run.focus) {
    EXPECT_GE(choices[run.focus], run.leastChoices) << "the command was chosen too seldom";
  } else {
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(choices['Q'], 1);
  }
  ExpectFilesReadBack(damaged);
}

constexpr MonkeyRun kRuns[] = {
    {"Close", 'C', 0, 101, 10},
    {"Display", 'D', 0, 102, 10},
    {"Help", 'H', 0, 103, 10},
    {"Input", 'I', 0, 104, 10},
    {"Kalibrate", 'K', 0, 105, 10},
    {"List", 'L', 0, 206, 10},
    {"Map", 'M', 0, 107, 10},
    {"Read", 'R', 0, 108, 5},
    {"Shoot", 'S', 0, 109, 1},
    {"Throw", 'T', 0, 110, 10},
    {"Write", 'W', 0, 111, 10},
    {"Quit", 0, 40, 112, 0},
    // The map and the calibration on the other adapters, the text-mode map among them.
    {"MapText", 'M', 0, 113, 10, "text"},
    {"MapHercules", 'M', 0, 114, 10, "hercules"},
    {"KalibrateCga", 'K', 0, 115, 10, "cga"},
    {"MapEga", 'M', 0, 116, 10, "ega"},
    // Damaged files to start from and to read.
    {"ReadDamaged", 'R', 0, 117, 5, "vga", true},
    {"InputDamaged", 'I', 0, 118, 10, "vga", true},
    {"WriteDamaged", 'W', 0, 119, 10, "vga", true},
};

INSTANTIATE_TEST_SUITE_P(Runs, KeyMonkey, ::testing::ValuesIn(kRuns),
                         [](const auto& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace q2::test
