// The deed tools as whole processes take their declination from --declination, from the
// description's Declination:, Location: and Date: lines, or from --at and --date, and state
// it with its source.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace q2::tools {
namespace {

struct Ran {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DeedDeclination : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("q2-deed-declination-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Ran Run(const std::string& tool, const std::string& file, const std::string& options) {
    std::string command = "'" + std::string(QUORBEL2_BINARY) + "' " + tool + " '" +
                          QUORBEL2_TOOLS_DATA + "/" + file + "' " + options + " > '" +
                          (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "'";
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir_ / "out"), Slurp(dir_ / "err")};
  }

  std::filesystem::path dir_;
};

TEST_F(DeedDeclination, EachToolStatesTheDeclinationAndItsSource) {
  struct Case {
    const char* tool;
    const char* file;
    const char* options;
    const char* line;
  };
  const Case cases[] = {
      {"reduce", "mill_1852.txt", "",
       "\nDeclination 4°32'18\" W applied (gufm1 at 40.500000 N, 75.250000 W on 1852-03-03, place "
       "and date from the Location: and Date: lines)\n"},
      {"close", "mill_1852.txt", "",
       "\nDeclination: 4°32' W (-4.5384°), from gufm1 at 40.500000 N, 75.250000 W on 1852-03-03, "
       "place and date from the Location: and Date: lines\n"},
      {"reduce", "lot7.txt", "--at 40.5,-75.25 --date 2020-06-01",
       "\nDeclination 12°03'37\" W applied (IGRF-13 at 40.500000 N, 75.250000 W on 2020-06-01, "
       "place and date from --at and --date)\n"},
      {"close", "mill_1852.txt", "--date 1790",
       "\nDeclination: 3°30' W (-3.5044°), from gufm1 at 40.500000 N, 75.250000 W on 1790, place "
       "from the Location: line, date from --date\n"},
      {"reduce", "mill_1852.txt", "--declination 3W --at 40,-75 --date 2000",
       "\nDeclination 3°00'00\" W applied (--declination)\n"},
  };
  for (const Case& c : cases) {
    Ran ran = Run(c.tool, c.file, c.options);
    EXPECT_EQ(ran.status, 0) << c.tool << " " << c.options << ": " << ran.err;
    EXPECT_NE(ran.out.find(c.line), std::string::npos) << ran.out;
  }
}

TEST_F(DeedDeclination, ADeclinationThatCannotBeHadIsRefused) {
  struct Case {
    const char* tool;
    const char* options;
    const char* err;
  };
  const Case cases[] = {
      {"reduce", "--at 40.5,-75.25", "--at needs a date: --date YYYY-MM-DD or a Date: line\n"},
      {"close", "--at 40.5,-75.25 --date 1500",
       "no declination at 40.500000 N, 75.250000 W on 1500: 1500.5 lies 89.5 years before the "
       "span of gufm1 (1590.0 to 1990.0); no model covers it\n"},
      {"reduce", "--declination 5N",
       "--declination: \"5N\" is not an angle of at most 180 "
       "degrees E or W\n"},
  };
  for (const Case& c : cases) {
    Ran ran = Run(c.tool, "lot7.txt", c.options);
    EXPECT_EQ(ran.status, 3) << c.options;
    EXPECT_EQ(ran.err, std::string("quorbel2 ") + c.tool + ": " + QUORBEL2_TOOLS_DATA +
                           "/lot7.txt: " + c.err);
    EXPECT_EQ(ran.out, "");
  }
}

}  // namespace
}  // namespace q2::tools
