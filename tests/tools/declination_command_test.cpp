// `quorbel2 declination` as a whole process: its output, its statuses, and its models found
// beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tool_process.h"

namespace q2::tools {
namespace {

class DeclinationCommand : public ToolProcessTest {
 protected:
  Ran Run(const std::string& arguments, const std::string& program = QUORBEL2_BINARY) {
    return RunProgram("declination " + arguments, program);
  }
};

TEST_F(DeclinationCommand, PrintsTheDeclinationItsChangeAndItsModel) {
  Ran ran = Run("--at 40.5,-75.25 --date 1852-03-03");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out,
            "Declination 4°32' W (-4.5384°) at 40.500000 N, 75.250000 W on 1852-03-03\n"
            "Annual change 1.8' W per year\n"
            "Model gufm1 (1590.0 to 1990.0)\n");
  EXPECT_EQ(ran.err, "");
}

TEST_F(DeclinationCommand, SaysHowFarItExtrapolates) {
  Ran ran = Run("--at=-33.9,151.2 --date 2026-12-23 --json");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out,
            "{\"latitude\": -33.900000, \"longitude\": 151.200000, \"date\": \"2026-12-23\", "
            "\"year\": 2026.9767, \"declination\": 12.8768, \"declination_text\": \"12°53' E\", "
            "\"annual_change\": 0.0356, \"model\": \"IGRF-13\", \"model_first\": 1900.0, "
            "\"model_last\": 2025.0, \"extrapolated\": true, \"years_outside\": 1.9767, "
            "\"horizontal_field\": 24581.0}\n");
  ran = Run("--at \"33°54'S 151°12'E\" --date 2026-12-23");
  EXPECT_NE(ran.out.find("Extrapolated 2.0 years past the end of IGRF-13 (2025.0) by its "
                         "secular variation\n"),
            std::string::npos)
      << ran.out;
}

// Where the horizontal field is weak the declination is given with a caution; a place may be
// named.
TEST_F(DeclinationCommand, AWeakFieldIsCautionedAndAPlaceMayBeNamed) {
  Ran ran = Run("--at 75,-100 --date 2020");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err,
            "quorbel2 declination: warning: the horizontal field there is weak (2786 nT, below "
            "6000): a compass is unsteady and the declination uncertain\n");
  ran = Run("--at 'Travis County, Texas' --date 1818");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out.rfind("Declination 9°50' E (9.8310°) at 30.340000 N, 97.780000 W on 1818\n", 0),
            0u)
      << ran.out;
}

TEST_F(DeclinationCommand, RefusalsHaveTheirStatuses) {
  struct Case {
    const char* arguments;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"--at 40.5 --date 1852", 2,
       "quorbel2 declination: cannot read the place \"40.5\": expected LAT,LON such as "
       "40.5,-75.25 or 40°30'N,75°15'W\n"},
      {"--at 40,-75 --date 1852-02-30", 2,
       "quorbel2 declination: the date \"1852-02-30\" names a day its month does not have\n"},
      {"--at 40,-75 --date 1400", 3,
       "quorbel2 declination: 1400.5 lies 189.5 years before the span of gufm1 (1590.0 to "
       "1990.0); no model covers it\n"},
      {"--at 40,-75 --date 2040", 3,
       "quorbel2 declination: 2040.5 lies 15.5 years past the end of the span of IGRF-13 "
       "(1900.0 to 2025.0), which may be carried only 5.0 years on, to 2030.0\n"},
  };
  for (const Case& c : cases) {
    Ran ran = Run(c.arguments);
    EXPECT_EQ(ran.status, c.status) << c.arguments;
    EXPECT_EQ(ran.err, c.err);
    EXPECT_EQ(ran.out, "");
  }
  Ran ran = Run("--at 89.995,10 --date 2000");
  EXPECT_EQ(ran.status, 3);
  EXPECT_NE(ran.err.find("within 0.01 degree of a pole"), std::string::npos) << ran.err;
  ran = Run("--at Atlantis --date 2000");
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("nor is it a place by name"), std::string::npos) << ran.err;
  ran = Run("--date 1852");
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("--at is required"), std::string::npos) << ran.err;
}

// The models are found in geomag/ beside the program, wherever it is.
TEST_F(DeclinationCommand, TheModelsAreFoundBesideTheProgram) {
  std::filesystem::copy_file(QUORBEL2_BINARY, dir_ / "quorbel2");
  const std::string program = (dir_ / "quorbel2").string();
  Ran ran = Run("--at 40,-75 --date 2000", program);
  EXPECT_EQ(ran.status, 3);
  EXPECT_EQ(ran.err, "quorbel2 declination: the model IGRF-13 cannot be read: cannot open " +
                         (dir_ / "geomag" / "IGRF13.shc").string() +
                         ": No such file or directory\n");
  std::filesystem::create_directories(dir_ / "geomag");
  std::ofstream(dir_ / "geomag" / "IGRF13.shc") << "1 13 26 2 1\n";
  ran = Run("--at 40,-75 --date 2000", program);
  EXPECT_EQ(ran.status, 3);
  EXPECT_EQ(ran.err, "quorbel2 declination: IGRF13.shc is damaged: line 2: bad epochs\n");
  std::filesystem::copy_file(std::string(QUORBEL2_GEOMAG_DATA) + "/IGRF13.shc",
                             dir_ / "geomag" / "IGRF13.shc",
                             std::filesystem::copy_options::overwrite_existing);
  ran = Run("--at 40,-75 --date 2000", program);
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("Model IGRF-13"), std::string::npos);
}

}  // namespace
}  // namespace q2::tools
