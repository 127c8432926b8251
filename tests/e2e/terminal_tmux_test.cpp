// The built program in a real terminal: a tmux pane of 80 x 25 on a tmux server of the test's
// own, keys sent with send-keys, the screen read with capture-pane. Every wait polls the pane
// within a bound. A small script in the pane records the terminal's settings before and after
// the run and the program's exit status, and then keeps the pane open, so that the test can
// tell the terminal was given back.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace q2::test {
namespace {

constexpr auto kBound = std::chrono::seconds(20);
constexpr auto kPollEvery = std::chrono::milliseconds(20);
constexpr const char* kMenuPrompt = "C D H I K L M Q R S T W ?";

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Output(const std::string& command) {
  std::string out;
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// The pane as it shows now: its rows (trailing blanks cut) and the cursor.
struct Pane {
  std::vector<std::string> rows;
  int cursorRow = -1;  // 0-based
  std::string Text() const {
    std::string t;
    for (const auto& r : rows) t += r + "\n";
    return t;
  }
  int LastUsedRow() const {
    for (int r = static_cast<int>(rows.size()) - 1; r >= 0; --r)
      if (!rows[r].empty()) return r;
    return -1;
  }
  std::string LastLine() const {
    int r = LastUsedRow();
    return r < 0 ? std::string() : rows[r];
  }
  // The program waits on its last line: the cursor stands on it.
  bool WaitsOnLastLine() const { return LastUsedRow() >= 0 && cursorRow == LastUsedRow(); }
  bool operator==(const Pane&) const = default;
};

class TerminalTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    socket_ = dir_ + "/tmux.sock";  // a server of this test alone, gone with its directory
    WriteBytes("tmux.conf", "set -g status off\n");
    // The script outlives a Ctrl-C that reaches the whole foreground group, so that it can
    // report how the program ended.
    WriteBytes("run.sh",
               "trap : INT\n"
               "stty -g > before\n"
               "sh -c 'echo $$ > pid; exec \"$0\"' " +
                   Quote(QUORBEL2_BINARY) +
                   "\n"
                   "echo \"status=$?\"\n"
                   "stty -g > after\n"
                   "echo done\n"
                   "exec cat\n");  // keeps the pane open until the server ends
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server");
    TempDirTest::TearDown();
  }

  std::string Tmux(const std::string& args) {
    return Output("env -u TMUX tmux -S " + Quote(socket_) + " -f " + Quote(dir_ + "/tmux.conf") +
                  " " + args + " 2>&1");
  }
  // Each start has a server of its own: one that kill-server ended may still be removing its
  // socket when the next starts.
  void Start(int columns, int rows) {
    socket_ = dir_ + "/tmux-" + std::to_string(++starts_) + ".sock";
    Tmux("new-session -d -s q -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
         " -c " + Quote(dir_) + " " + Quote("env LANG=C.UTF-8 sh run.sh"));
  }
  void Send(const std::string& keys) { Tmux("send-keys -t q " + keys); }

  Pane Look() {
    std::string out = Tmux("capture-pane -p -t q \\; display -p -t q '#{cursor_y}'");
    Pane pane;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
      line.erase(line.find_last_not_of(' ') + 1);
      pane.rows.push_back(line);
    }
    if (!pane.rows.empty()) {
      pane.cursorRow = std::atoi(pane.rows.back().c_str());
      pane.rows.pop_back();
    }
    return pane;
  }
  std::string Flag(const std::string& name) {
    std::string v = Tmux("display -p -t q '#{" + name + "}'");
    return v.substr(0, v.find('\n'));
  }

  // The program's process id, once the script has written the whole line of its pid file
  // (the file exists, empty, a moment before the number is in it); 0 when it never comes.
  pid_t ProgramPid() {
    auto whole = [] {
      std::string text = ReadBytes("pid");
      return !text.empty() && text.back() == '\n' && std::atoi(text.c_str()) > 0;
    };
    WaitFor("the pid file", [&](const Pane&) { return whole(); });
    return whole() ? static_cast<pid_t>(std::atoi(ReadBytes("pid").c_str())) : 0;
  }

  // Polls the pane until `ready` holds; fails the test when the bound passes first.
  Pane WaitFor(const std::string& what, const std::function<bool(const Pane&)>& ready) {
    auto until = std::chrono::steady_clock::now() + kBound;
    Pane pane;
    while (std::chrono::steady_clock::now() < until) {
      pane = Look();
      if (ready(pane)) return pane;
      std::this_thread::sleep_for(kPollEvery);
    }
    ADD_FAILURE() << "the pane never showed " << what << "\n--- pane ---\n" << pane.Text();
    return pane;
  }
  Pane WaitForText(const std::string& text) {
    return WaitFor(text, [&](const Pane& p) { return p.Text().find(text) != std::string::npos; });
  }
  Pane WaitForPrompt(const std::string& last) {
    return WaitFor(last,
                   [&](const Pane& p) { return p.WaitsOnLastLine() && p.LastLine() == last; });
  }

  // Answers whatever start-up asks, with its default, until the menu waits for its key.
  void AnswerStartUp() {
    for (int step = 0; step < 20; ++step) {
      Pane pane = WaitFor("a question", [](const Pane& p) { return p.WaitsOnLastLine(); });
      std::string last = pane.LastLine();
      if (last == kMenuPrompt) return;
      if (last == "Stroke my key") {
        Send("Space");
      } else if (last == "Do you like it? Y" ||
                 last == "Wanna save this as the default values? N") {
        Send("Enter");
      } else {
        FAIL() << "start-up asks something unknown: " << last << "\n" << pane.Text();
      }
      WaitFor("the answer taken", [&](const Pane& p) { return !(p == pane); });
    }
    FAIL() << "start-up never reached the menu";
  }

  // The program has ended; the terminal is as it was before the run.
  void ExpectTerminalGivenBack(const std::string& status) {
    WaitForText("done");
    EXPECT_NE(Look().Text().find(status + "\n"), std::string::npos) << Look().Text();
    EXPECT_EQ(ReadBytes("after"), ReadBytes("before"));
    EXPECT_EQ(Flag("alternate_on"), "0");
    EXPECT_EQ(Flag("cursor_flag"), "1");
    EXPECT_EQ(Flag("keypad_cursor_flag"), "0");
  }

  std::string socket_;
  int starts_ = 0;
};

TEST_F(TerminalTest, GreetsRunsTheMenuAndGivesTheTerminalBackAtQ) {
  Start(80, 25);
  Pane greeting = WaitForPrompt("Stroke my key");
  ASSERT_GE(greeting.rows.size(), 2u);
  EXPECT_EQ(greeting.rows[0], "QUORBEL2  A program to reduce compass and tape survey data.");
  EXPECT_EQ(greeting.rows[1], "Control=2.01    Date=261222");
  EXPECT_EQ(Flag("alternate_on"), "1");
  AnswerStartUp();
  Pane menu = Look();
  EXPECT_NE(menu.Text().find("Whucchawanna do?\nH = Help!\n"), std::string::npos);
  EXPECT_NE(menu.Text().find("Control-V = Virtually Virtual Virtuosity     <VVV>\n\n"),
            std::string::npos);

  Send("h");
  Pane help = WaitForPrompt("Stroke my key");
  EXPECT_NE(help.Text().find("C D H I K L M Q R S T W H\n"
                             "For virtually virtual virtuosity, first install HELPREAD\n"
                             "Then Ctrl-V at any time. Use \u2191 & \u2193 to hilite a hyperlink. "
                             "\u2192 to read.\n"),
            std::string::npos)
      << help.Text();
  Send("Space");
  WaitForPrompt(kMenuPrompt);

  // The up arrow is 0 and then "H": the 0 is no command, the "H" is help.
  Send("Up");
  Pane arrow = WaitForPrompt("Stroke my key");
  EXPECT_NE(arrow.Text().find("Me no know how to do dat\nWhucchawanna do?"), std::string::npos)
      << arrow.Text();
  Send("Space");
  WaitForPrompt(kMenuPrompt);

  // NumLock counts as off: Ctrl-V is the hot key, heard after the next key.
  Send("C-v");
  Send("-l '?'");
  Pane hot = WaitForText("It won't work unless you turn NumLock ON.");
  EXPECT_NE(hot.Text().find("C D H I K L M Q R S T W It won't work unless you turn NumLock ON.\n"
                            "?\nMe no know how to do dat\n"),
            std::string::npos)
      << hot.Text();
  WaitForPrompt(kMenuPrompt);

  Send("q");
  ExpectTerminalGivenBack("status=0");
}

TEST_F(TerminalTest, ASignalGivesTheTerminalBack) {
  Start(80, 25);
  WaitForPrompt("Stroke my key");
  pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);  // never 0: kill(0, ...) would end the test's own process group
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ExpectTerminalGivenBack("status=143");
}

struct EndingCase {
  const char* keys;  // sent to the pane, or nullptr
  int signal;        // sent to the program, or 0
  const char* status;
  const char* file;
};

// Ctrl-C, SIGTERM and SIGHUP with unsaved changes: the terminal is given back, the survey is
// in a new rescue file (numbered, none replaced), and one line on standard error names it.
TEST_F(TerminalTest, AnEndingSignalLeavesTheUnsavedSurveyInARescueFile) {
  const std::string survey = ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/plain.QRB");
  WriteBytes("SURVEY.QRB", survey);
  const EndingCase cases[] = {
      {"C-c", 0, "status=130", "RESCUE01.QRB"},
      {nullptr, SIGTERM, "status=143", "RESCUE02.QRB"},
      {nullptr, SIGHUP, "status=129", "RESCUE03.QRB"},
  };
  for (const auto& c : cases) {
    std::remove("pid");
    Start(80, 25);
    AnswerStartUp();
    for (int read = 0; read < 2; ++read) {  // the second read makes the table changed
      Pane before = Look();
      Send("r");
      Send("-l SURVEY.QRB");
      Send("Enter");
      WaitFor("the menu after R", [&](const Pane& p) {
        return !(p == before) && p.WaitsOnLastLine() && p.LastLine() == kMenuPrompt;
      });
    }
    if (c.keys) {
      Send(c.keys);
    } else {
      pid_t pid = ProgramPid();
      ASSERT_GT(pid, 0);  // never 0: kill(0, ...) would end the test's own process group
      ASSERT_EQ(::kill(pid, c.signal), 0);
    }
    ExpectTerminalGivenBack(c.status);
    EXPECT_NE(Look().Text().find(std::string("quorbel2: the unsaved survey was written to ") +
                                 c.file + "\n"),
              std::string::npos)
        << Look().Text();
    EXPECT_EQ(ReadBytes(c.file), survey + survey) << c.file;
    Tmux("kill-server");
  }
}

TEST_F(TerminalTest, ASmallTerminalShowsAMessageUntilItIsLargeEnough) {
  Start(60, 20);
  WaitForText("QUORBEL2 needs a terminal of at least 80 x 25 characters.");
  Tmux("resize-window -t q -x 80 -y 25");
  Pane greeting = WaitForPrompt("Stroke my key");
  ASSERT_GE(greeting.rows.size(), 2u);
  EXPECT_EQ(greeting.rows[0], "QUORBEL2  A program to reduce compass and tape survey data.");
  EXPECT_EQ(greeting.Text().find("needs a terminal"), std::string::npos);
}

// A key typed while the message is shown is not taken unseen: it waits until the screen is
// shown again. Here Q at the menu ends the program only once the terminal is large enough.
TEST_F(TerminalTest, KeysTypedWhileTheTerminalIsTooSmallWaitUntilTheScreenShows) {
  Start(80, 25);
  AnswerStartUp();
  Tmux("resize-window -t q -x 60 -y 20");
  WaitForText("QUORBEL2 needs a terminal of at least 80 x 25 characters.");
  Send("q");
  pid_t pid = ProgramPid();
  ASSERT_GT(pid, 0);  // never 0: kill(0, ...) would test the test's own process group
  // Time enough for a program that took the key to end; a slower machine can only make this
  // pass when it should fail, never fail when it should pass.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(::kill(pid, 0), 0) << "the program took Q while the terminal could not show it";
  EXPECT_EQ(Look().Text().find("done"), std::string::npos) << Look().Text();
  Tmux("resize-window -t q -x 80 -y 25");
  ExpectTerminalGivenBack("status=0");
}

}  // namespace
}  // namespace q2::test
