// `quorbel2 close FILES... --jsonl` and `quorbel2 reduce FILES... --jsonl` as whole processes:
// one JSON line a tract in the order of the files, a refused file as a line of its own, the
// summary and the status, and a progress line only on a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tool_process.h"

namespace q2::tools {
namespace {

class BulkRun : public ToolProcessTest {
 protected:
  // `count` copies of the lot, each a little different, as d000.txt, d001.txt, ...
  std::string Lots(int count) {
    std::string lot = Slurp(std::string(QUORBEL2_TOOLS_DATA) + "/lot7_as_surveyed.txt");
    std::string names;
    for (int k = 0; k < count; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "d%03d.txt", k);
      std::ofstream(dir_ / name) << lot;
      names += " '" + (dir_ / name).string() + "'";
    }
    return names;
  }
  void Put(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  std::string Path(const std::string& name) { return "'" + (dir_ / name).string() + "'"; }
};

std::vector<nlohmann::json> Lines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(BulkRun, EveryTractIsOneLineInTheOrderOfTheFiles) {
  std::string lots = Lots(40);
  Put("bad.txt", "thence N 10 E 100 feat;\n");
  Put("two.txt",
      "TRACT ONE: Beginning at a stone; thence N 10 E 100 ft; thence S 80 E 100 ft; thence S 10 "
      "W 100 ft; thence N 80 W 100 ft to the beginning.\n"
      "TRACT TWO: Beginning at a stake; thence N 20 E 50 ft; thence S 70 E 50 ft; thence S 20 W "
      "50 ft; thence N 70 W 50 ft to the beginning.\n");
  for (const char* tool : {"close", "reduce"}) {
    SCOPED_TRACE(tool);
    Ran ran = RunProgram(std::string(tool) + " --jsonl --jobs 4 " + Path("two.txt") + lots + " " +
                         Path("bad.txt"));
    EXPECT_EQ(ran.status, 3) << ran.err;
    std::vector<nlohmann::json> lines = Lines(ran.out);
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0]["tract"], 1);
    EXPECT_EQ(lines[1]["tract"], 2);
    for (int k = 0; k < 40; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "d%03d.txt", k);
      EXPECT_EQ(lines[2 + k]["file"], (dir_ / name).string());
      EXPECT_FALSE(lines[2 + k].contains("tract"));
    }
    EXPECT_NE(lines[42]["error"].get<std::string>().find("expected a unit of length"),
              std::string::npos);
    EXPECT_NE(ran.err.find("quorbel2 " + std::string(tool) + ": 42 files, 1 not read; 42 tracts"),
              std::string::npos)
        << ran.err;
    EXPECT_EQ(ran.err.find('\r'), std::string::npos);  // no progress line off a terminal
  }
  Ran clean = RunProgram("close --jsonl" + lots);
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_NE(clean.err.find("40 files, all read; 40 tracts"), std::string::npos) << clean.err;
  Ran strict = RunProgram("close --jsonl --accept 1:100000" + lots);
  EXPECT_EQ(strict.status, 1) << strict.err;
  EXPECT_NE(strict.err.find("40 tracts, 40 rejected"), std::string::npos) << strict.err;
}

// --tract N takes the Nth tract of each file, and --strict refuses a file read with a warning,
// as they do for one file: neither is passed over.
TEST_F(BulkRun, TractAndStrictChooseInEveryFile) {
  Put("two.txt",
      "TRACT ONE: Beginning at a stone; thence N 10 E 100 ft; thence S 80 E 100 ft; thence S 10 "
      "W 100 ft; thence N 80 W 100 ft to the beginning.\n"
      "TRACT TWO: Beginning at a stake; thence N 20 E 50 ft; thence S 70 E 50 ft; thence S 20 W "
      "50 ft; thence N 70 W 50 ft to the beginning.\n");
  Put("doubt.txt",
      "Beginning at a stone; thence N 10 E 100 ft; thence S 80 E 100 ft 25 FT; thence S 10 W 100 "
      "ft; thence N 80 W 100 ft to the beginning.\n");
  const std::string files = Path("two.txt") + " " + Path("doubt.txt");
  for (const char* tool : {"close", "reduce"}) {
    SCOPED_TRACE(tool);
    Ran second = RunProgram(std::string(tool) + " --jsonl --tract 2 " + files);
    EXPECT_EQ(second.status, 3) << second.err;
    std::vector<nlohmann::json> lines = Lines(second.out);
    ASSERT_EQ(lines.size(), 2u) << second.out;
    EXPECT_EQ(lines[0]["tract"], 2);
    EXPECT_FALSE(lines[0].contains("error")) << lines[0];
    EXPECT_NE(lines[1]["error"].get<std::string>().find("--tract 2: "), std::string::npos);
    EXPECT_NE(lines[1]["error"].get<std::string>().find("doubt.txt holds 1 tract"),
              std::string::npos);
    Ran strict = RunProgram(std::string(tool) + " --jsonl --strict " + files);
    EXPECT_EQ(strict.status, 3) << strict.err;
    lines = Lines(strict.out);
    ASSERT_EQ(lines.size(), 3u) << strict.out;
    EXPECT_NE(lines[2]["error"].get<std::string>().find("refused by --strict: 1 warning"),
              std::string::npos)
        << lines[2];
    EXPECT_NE(strict.err.find("2 files, 1 not read; 2 tracts"), std::string::npos) << strict.err;
  }
}

TEST_F(BulkRun, SeveralFilesNeedJsonLines) {
  std::string lots = Lots(2);
  for (const char* tool : {"close", "reduce"}) {
    Ran ran = RunProgram(std::string(tool) + lots);
    EXPECT_EQ(ran.status, 2) << ran.err;
    EXPECT_NE(ran.err.find("with --jsonl"), std::string::npos) << ran.err;
  }
}

// On a terminal standard error shows the progress, rewritten in place, and clears it.
TEST_F(BulkRun, TheProgressShowsOnATerminal) {
  std::string lots = Lots(5);
  std::string command = "script -qec \"'" + std::string(QUORBEL2_BINARY) + "' close --jsonl" +
                        lots + " > " + Path("lines") + "\" /dev/null";
  std::string shell = command + " > " + Path("terminal");
  ASSERT_EQ(std::system(shell.c_str()), 0);
  std::string terminal = Slurp(dir_ / "terminal");
  EXPECT_NE(terminal.find("\r["), std::string::npos) << terminal;
  EXPECT_NE(terminal.find(" files\x1b[K"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("5 files, all read"), std::string::npos) << terminal;
  EXPECT_EQ(Lines(Slurp(dir_ / "lines")).size(), 5u);
}

}  // namespace
}  // namespace q2::tools
