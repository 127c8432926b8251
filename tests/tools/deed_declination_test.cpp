// The deed tools as whole processes take their declination from --declination, from the
// description's Declination:, Location: and Date: lines, or from --at and --date, and state
// it with its source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tool_process.h"

namespace q2::tools {
namespace {

class DeedDeclination : public ToolProcessTest {
 protected:
  Ran Run(const std::string& tool, const std::string& file, const std::string& options) {
    return RunProgram(tool + " '" + QUORBEL2_TOOLS_DATA + "/" + file + "' " + options);
  }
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

// What the options ask that cannot be had is a wrong command line (status 2), as for export.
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
    EXPECT_EQ(ran.status, 2) << c.options;
    EXPECT_EQ(ran.err, std::string("quorbel2 ") + c.tool + ": " + QUORBEL2_TOOLS_DATA +
                           "/lot7.txt: " + c.err);
    EXPECT_EQ(ran.out, "");
  }
}

TEST_F(DeedDeclination, OptionsTakePrecedenceOverTheFilesLines) {
  std::ofstream(dir_ / "stated.txt") << "Declination: 3° W\nLocation: 40.5,-75.25\nDate: 1852\n"
                                     << Slurp(std::string(QUORBEL2_TOOLS_DATA) + "/lot7.txt");
  struct Case {
    const char* tool;
    const char* options;
    const char* line;
  };
  const Case cases[] = {
      {"close", "", "\nDeclination: 3°00' W (-3.0000°), from Declination: line 1\n"},
      {"close", "--declination none", "\nDeclination: none\n"},
      {"close", "--date 2020-06-01",
       "from IGRF-13 at 40.500000 N, 75.250000 W on 2020-06-01, place from the Location: line, "
       "date from --date\n"},
      {"reduce", "--at 51.5,-0.1",
       "(gufm1 at 51.500000 N, 0.100000 W on 1852, place from --at, "
       "date from the Date: line)\n"},
  };
  for (const Case& c : cases) {
    Ran ran =
        RunProgram(std::string(c.tool) + " '" + (dir_ / "stated.txt").string() + "' " + c.options);
    EXPECT_EQ(ran.status, 0) << c.tool << " " << c.options << ": " << ran.err;
    EXPECT_NE(ran.out.find(c.line), std::string::npos) << c.options << "\n" << ran.out;
  }
}

// A Location: line that names a county or a town gives the declination's place; one the
// gazetteer does not know, or that could be several places, is a warning, and the tools go on
// without a declination.
TEST_F(DeedDeclination, ALocationByNameGivesThePlaceOrAWarning) {
  const std::string calls = Slurp(std::string(QUORBEL2_TOOLS_DATA) + "/lot7.txt");
  struct Case {
    const char* location;
    const char* tool;
    const char* out;  // in the report
    const char* err;  // after "quorbel2 TOOL: FILE: ", or "" for nothing
  };
  const Case cases[] = {
      {"Travis County, Texas", "reduce",
       "(IGRF-13 at 30.340000 N, 97.780000 W (Travis County, TX) on 1901-05-02, place and date "
       "from the Location: and Date: lines)\n",
       ""},
      {"Austin, Tex", "close", "Declination: none\n",
       "warning: no declination: the Location: line names no known place (\"Austin, Tex\" "
       "names no county, town or state the gazetteer knows)\n"},
      {"Springfield", "plat", "",
       "warning: no declination: the Location: line \"Springfield\" could be"},
      {"Texas", "export", "",
       "warning: the Location: line names only Texas: the declination is that of a point inside "
       "it"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / "named.txt") << "Location: " << c.location << "\nDate: May 2d 1901\n"
                                      << calls;
    std::string output = std::string(c.tool) == "plat" ? " -o '" + (dir_ / "lot.pdf").string() + "'"
                         : std::string(c.tool) == "export"
                             ? " -o '" + (dir_ / "lot.dxf").string() + "'"
                             : "";
    Ran ran = RunProgram(std::string(c.tool) + " '" + (dir_ / "named.txt").string() + "'" + output);
    EXPECT_EQ(ran.status, 0) << c.location << ": " << ran.err;
    EXPECT_NE(ran.out.find(c.out), std::string::npos) << c.location << "\n" << ran.out;
    if (*c.err == '\0') {
      EXPECT_EQ(ran.err, "") << c.location;
    } else {
      EXPECT_EQ(ran.err.rfind(std::string("quorbel2 ") + c.tool + ": " +
                                  (dir_ / "named.txt").string() + ": " + c.err,
                              0),
                0u)
          << ran.err;
    }
  }
}

}  // namespace
}  // namespace q2::tools
