// Start-up and the main menu, run headless from key scripts.
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "core/program.h"
#include "test_support.h"

namespace q2::test {
namespace {

class StartupTest : public TempDirTest {};

// Each line in turn must appear in the log, in this order, each after the one before.
void ExpectLinesInOrder(const std::string& log, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const auto& line : lines) {
    std::size_t found = log.find("\n" + line + "\n", at);
    ASSERT_NE(found, std::string::npos)
        << "missing after offset " << at << ": " << line << "\n--- log ---\n"
        << log;
    at = found + line.size() + 1;
  }
}

// The menu as the program's own table prints it.
const std::vector<std::string> kMenu(MenuLines().begin(), MenuLines().end());

std::string MenuBlock(char answer) {
  std::string block;
  for (const auto& line : kMenu) block += line + "\n";
  return block + MenuKeyList() + answer + "\n";
}

TEST_F(StartupTest, GreetsDetectsAVgaSystemAndRunsTheMenuUntilQ) {
  RunResult run = RunKeys(std::string(kStartKeys) + "?h q");
  EXPECT_EQ(run.status, 0);
  ExpectLinesInOrder("\n" + run.log,
                     {
                         "QUORBEL2  A program to reduce compass and tape survey data.",
                         "Control=2.01    Date=261222",
                         "This program is still in the experimental stage. Feedback requested",
                         "",
                         "Stroke my key \u00bf",
                         "CGA hi res valid",
                         "If you have a Hercules video card, then you must run MSHERC.COM first.",
                         "EGA valid",
                         "EGA/VGA mono valid",
                         "VGA, MCGA valid",
                         // 81 characters: the point wraps onto the next row, as on the PC.
                         "The moguls of Microsoft have not seen fit to support video modes "
                         "higher than VGA",
                         ".",
                         "Me no know how to do dat",
                         "For virtually virtual virtuosity, first install HELPREAD",
                         "Then Ctrl-V at any time. Use \u2191 & \u2193 to hilite a hyperlink. "
                         "\u2192 to read.",
                         "",
                         "This is version 2.01 of QUORBEL2, last modified 261222.",
                         "Stroke my key \u00bf",
                     });
  EXPECT_NE(run.log.find(MenuBlock('?') + "Me no know how to do dat\n" + MenuBlock('H')),
            std::string::npos)
      << run.log;
  EXPECT_NE(run.log.find(MenuBlock('Q')), std::string::npos) << run.log;
  // Modes 3 and 4 fail on a VGA colour system; each passing test clears the screen.
  EXPECT_EQ(run.log.find("Hercules valid"), std::string::npos);
  EXPECT_EQ(run.log.find("Olivetti valid"), std::string::npos);
}

TEST_F(StartupTest, ATextOnlyDisplayHasNoValidLineAndStillReachesTheMenu) {
  RunResult run = RunKeys(std::string(kStartKeys) + "q", Adapter::kText, [](Program& p) {
    EXPECT_EQ(p.graphics.GraphicsMode, 0);
    EXPECT_EQ(p.graphics.GraphicsName, "");
    EXPECT_EQ(p.params.ScreenAspect, 0.0f);
    EXPECT_EQ(p.console.Gfx().PaletteAttribute1(), 0);
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.log.find(" valid"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("The moguls"), std::string::npos);
  EXPECT_NE(run.log.find("If you have a Hercules video card"), std::string::npos);
  EXPECT_NE(run.log.find(MenuBlock('Q')), std::string::npos) << run.log;
}

struct AdapterCase {
  Adapter adapter;
  int mode, width, height;
  const char* name;
  int row;
  bool herculesHint;
  float screenAspect;  // the default screen aspect: height / (width * 3) * 4 with a mode
};

TEST_F(StartupTest, EachAdapterKeepsTheLastModeItCanEnter) {
  const AdapterCase cases[] = {
      {Adapter::kVga, 11, 640, 480, "VGA, MCGA", 5, true, 1.0f},
      {Adapter::kEga, 9, 640, 350, "EGA", 3, true, 350.0f / (640.0f * 3.0f) * 4.0f},
      {Adapter::kCga, 2, 640, 200, "CGA hi res", 0, true, 200.0f / (640.0f * 3.0f) * 4.0f},
      {Adapter::kOlivetti, 4, 640, 400, "Olivetti", 2, true, 400.0f / (640.0f * 3.0f) * 4.0f},
      {Adapter::kHercules, 3, 720, 348, "Hercules", 1, false, 348.0f / (720.0f * 3.0f) * 4.0f},
      {Adapter::kHerculesNoDriver, 0, 0, 0, "", 0, true, 0.0f},
      {Adapter::kText, 0, 0, 0, "", 0, true, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult run = RunKeys(std::string(kStartKeys) + "q", c.adapter, [&](Program& p) {
      EXPECT_EQ(p.graphics.GraphicsMode, c.mode);
      EXPECT_EQ(p.graphics.GraphicsWidth, c.width);
      EXPECT_EQ(p.graphics.GraphicsHeight, c.height);
      EXPECT_EQ(p.graphics.GraphicsName, c.name);
      EXPECT_EQ(p.graphics.GraphicsRow, c.row);
      EXPECT_EQ(p.params.ScreenAspect, c.screenAspect);
      // The EGA palette is set only in the EGA colour mode.
      EXPECT_EQ(p.console.Gfx().PaletteAttribute1(), c.mode == 9 ? p.params.ColorAttribute : 0);
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.log.find("If you have a Hercules video card") != std::string::npos,
              c.herculesHint);
    if (c.mode != 0) {
      EXPECT_NE(run.log.find(std::string(c.name) + " valid\n"), std::string::npos);
    }
  }
}

TEST_F(StartupTest, StartUpLeavesTheInitialState) {
  RunKeys(std::string(kStartKeys) + "q", Adapter::kVga, [](Program& p) {
    EXPECT_EQ(p.PresentFile, "AIN'T.NUN");
    EXPECT_EQ(p.DataChanged, 0);
    EXPECT_EQ(p.naming.NextStationNumber, "00");
    EXPECT_EQ(p.naming.SuffixCode, 33);
    EXPECT_TRUE(p.trap.ErrorTrapQuiet);  // the adapter test turned it on
  });
}

TEST_F(StartupTest, CtrlVAtTheMenuSpeaksAfterTheNextKeyBeforeTheCommand) {
  RunResult waiting = RunKeys(std::string(kStartKeys) + "\x16");
  EXPECT_EQ(waiting.status, 3);
  EXPECT_EQ(waiting.log.find("NumLock"), std::string::npos) << waiting.log;

  RunResult run = RunKeys(std::string(kStartKeys) + "\x16h q");
  EXPECT_EQ(run.status, 0);
  // The line is printed at the cursor, over the "?", and the key follows on the next row.
  EXPECT_NE(run.log.find("C D H I K L M Q R S T W It won't work unless you turn NumLock ON.\n"
                         "H\n"
                         "For virtually virtual virtuosity"),
            std::string::npos)
      << run.log;
}

TEST_F(StartupTest, EveryKeyWithoutACommandIsRefusedAndTheMenuComesBack) {
  RunResult run = RunKeys(std::string(kStartKeys) +
                          "?\r\x1b"
                          "9" +
                          std::string("\0P", 2) + "q");
  EXPECT_EQ(run.status, 0);
  std::size_t count = 0;
  for (std::size_t at = 0;
       (at = run.log.find("Me no know how to do dat\n", at)) != std::string::npos; ++at)
    ++count;
  EXPECT_EQ(count, 6u);  // ?, Enter, Esc, 9, and the down arrow's 0 and its "P"
}

TEST_F(StartupTest, LowerAndUpperCaseCommandLettersAreTheSame) {
  RunResult lower = RunKeys(std::string(kStartKeys) + "h q");
  RunResult upper = RunKeys(std::string(kStartKeys) + "H Q");
  EXPECT_EQ(lower.status, 0);
  EXPECT_EQ(upper.status, 0);
  // The first run wrote the parameter file that the second one reads; the menus are alike.
  auto menus = [](const std::string& log) { return log.substr(log.find("Whucchawanna")); };
  EXPECT_EQ(menus(lower.log), menus(upper.log));
}

TEST_F(StartupTest, QuitWithoutChangesAsksNothingAndClearsTheScreen) {
  RunResult run = RunKeys(std::string(kStartKeys) + "q");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.log.find("Are you Saved?"), std::string::npos);
  // The clear logs the screen and a form feed; the final screen is then empty.
  EXPECT_EQ(run.log.substr(run.log.size() - 4), "Q\n\f\n") << run.log;
}

TEST_F(StartupTest, QuitWithUnsavedChangesAsksAndTakesAnyKeyButNForSaved) {
  for (const char* answer : {"y", "Y", "\r", "\x1b", "x"}) {
    TestProgram t(answer);
    t.P().DataChanged = 1;
    Quit(t.P());
    EXPECT_EQ(t.ScreenText().substr(0, 15), "Are you Saved? ") << answer;
    EXPECT_TRUE(std::filesystem::is_empty(".")) << answer;  // nothing was written
  }
}

TEST_F(StartupTest, KeysRunningOutWhileAKeyIsAwaitedEndsWithStatusThree) {
  EXPECT_EQ(RunKeys("").status, 3);
  EXPECT_EQ(RunKeys(std::string(kStartKeys)).status, 3);
  EXPECT_EQ(RunKeys(std::string(kStartKeys) + "h").status, 3);
}

}  // namespace
}  // namespace q2::test
