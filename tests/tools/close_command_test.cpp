// `quorbel2 close` as a whole process on deed descriptions: its report, its JSON, its verdict
// and its refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tool_process.h"

namespace q2::tools {
namespace {

std::string Data(const std::string& name) {
  return std::string(QUORBEL2_TOOLS_DATA) + "/" + name;
}

class CloseCommand : public ToolProcessTest {
 protected:
  Ran Run(const std::string& arguments, const std::string& tool = "close") {
    return RunProgram(tool + " " + arguments);
  }
};

// Lot 7 as copied, with 18° for the 81° of its second call.
TEST_F(CloseCommand, FindsTheTransposedDegreesOfACopiedDeed) {
  Ran ran = Run("'" + Data("lot7.txt") + "'");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  EXPECT_NE(ran.out.find("Loop: 1 to 6, 5 calls\nDeclination: none\nNorth: as the calls are "
                         "written, taken as true (no declination)\n"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("  precision  1:3 (28.6847 %)\n"), std::string::npos) << ran.out;
  EXPECT_NE(
      ran.out.find("  call 2 S 18°40'30\" E 5 chains 20 links: if written S 81°40'30\" E, the "
                   "closure becomes 1:28,500 (degrees transposed)\n"),
      std::string::npos)
      << ran.out;
}

// Closing at 1:28,500 where 1:50,000 is asked for is what careful measurement gives: the
// report offers no slip for it.
TEST_F(CloseCommand, MeasurementErrorGetsNoSuggestedSlip) {
  Ran ran = Run("--accept 1:50000 '" + Data("lot7_as_surveyed.txt") + "'");
  EXPECT_EQ(ran.status, 1) << ran.err;
  EXPECT_NE(ran.out.find("\nBlunder search: none, since the closure is below 1:50,000, but the "
                         "misclosure looks like measurement error, not a blunder:\n  random "
                         "errors of measurement give these 5 calls a misclosure of about "),
            std::string::npos)
      << ran.out;
  EXPECT_EQ(ran.out.find("if written"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.out.find("left out"), std::string::npos) << ran.out;
}

TEST_F(CloseCommand, VerdictIsTheStatus) {
  Ran copied = Run("--accept 1:10,000 '" + Data("lot7.txt") + "'");
  EXPECT_EQ(copied.status, 1);
  EXPECT_NE(copied.out.find("  verdict    REJECT: below the 1:10,000 asked for\n"),
            std::string::npos);
  Ran surveyed =
      Run("--accept 1:10000 --method least-squares '" + Data("lot7_as_surveyed.txt") + "'");
  EXPECT_EQ(surveyed.status, 0) << surveyed.err;
  EXPECT_NE(surveyed.out.find("  precision  1:28,500 (0.0035 %)\n"
                              "  verdict    ACCEPT: meets the 1:10,000 asked for\n"),
            std::string::npos)
      << surveyed.out;
  EXPECT_NE(surveyed.out.find("Adjusted by least squares (standard error of unit weight "),
            std::string::npos);
  EXPECT_EQ(surveyed.out.find("Blunder search"), std::string::npos);
}

TEST_F(CloseCommand, JsonInMetresWithADeclination) {
  Ran ran = Run("--json --units m --declination 2.5W '" + Data("lot7.txt") + "'");
  ASSERT_EQ(ran.status, 0) << ran.err;
  auto json = nlohmann::json::parse(ran.out);
  EXPECT_EQ(json["lengthUnit"], "m");
  EXPECT_EQ(json["declination"]["east"], -2.5);
  EXPECT_EQ(json["declination"]["source"], "--declination");
  EXPECT_EQ(json["blunders"]["slips"][0]["call"], 2);
  EXPECT_EQ(json["blunders"]["slips"][0]["kind"], "degree-digits");
  EXPECT_EQ(json["blunders"]["slips"][0]["precision"], "1:28,500");
  EXPECT_EQ(json["adjustment"]["method"], "compass");
  EXPECT_NEAR(json["misclosure"]["perimeter"].get<double>(), 1250.20 * 1200 / 3937, 1e-6);
}

// The survey file the deed tool writes holds single-precision coordinates: the closure is
// the same to three figures of the precision but one.
TEST_F(CloseCommand, ClosesTheSurveyFileOfTheDeedTool) {
  const std::string survey = (dir_ / "LOT7.QRB").string();
  Ran deed = Run("'" + Data("lot7_as_surveyed.txt") + "' -o '" + survey + "'", "deed");
  ASSERT_EQ(deed.status, 0) << deed.err;
  Ran ran = Run("'" + survey + "'");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("Loop: 1 to 6, 5 calls\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("  total      1250.20 ft along the calls\n  precision  1:28,"),
            std::string::npos)
      << ran.out;
}

TEST_F(CloseCommand, PairClosesPartOfTheTract) {
  Ran ran = Run("--pair 2,5 '" + Data("lot7_as_surveyed.txt") + "'");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("Loop: 2 to 5, 3 calls\n"), std::string::npos) << ran.out;
  Ran none = Run("--pair 2,9 '" + Data("lot7.txt") + "'");
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.err,
            "quorbel2 close: " + Data("lot7.txt") + ": no station named \"9\" follows \"2\"\n");
}

TEST_F(CloseCommand, RefusesWhatItCannotRead) {
  struct Case {
    std::string arguments;
    int status;
    std::string error;
  };
  const std::string lot7 = " '" + Data("lot7.txt") + "'";
  const Case cases[] = {
      {"--units furlong" + lot7, 2,
       "quorbel2 close: --units: no unit \"furlong\" (ft, m, ch, rd, yd, rope, mi, vr, vrnm, vrca, "
       "arp, arpla, arpmo)\n"},
      {"--method bowditch" + lot7, 2,
       "quorbel2 close: --method: no method \"bowditch\" (compass, transit, crandall, "
       "least-squares)\n"},
      {"--accept 1:5000x" + lot7, 2,
       "quorbel2 close: --accept: \"1:5000x\" is not a precision such as 1:5000\n"},
      {"--pair 2" + lot7, 2,
       "quorbel2 close: --pair: \"2\" is not two station names such as 1,1 or A,E\n"},
      {"--angles grads" + lot7, 2,
       "quorbel2 close: --angles: no notation \"grads\" (quadrant, azimuth, dms, decimal, or two "
       "of them joined by a comma)\n"},
      {"--sigma-angle 0 --method least-squares" + lot7, 2,
       "quorbel2 close: --sigma-distance and --sigma-angle must be above 0, --sigma-ppm 0 or "
       "more\n"},
  };
  for (const Case& c : cases) {
    Ran ran = Run(c.arguments);
    EXPECT_EQ(ran.status, c.status) << c.arguments;
    EXPECT_EQ(ran.err, c.error) << c.arguments;
    EXPECT_EQ(ran.out, "") << c.arguments;
  }
  Ran missing = Run("'" + (dir_ / "NONE.TXT").string() + "'");
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace q2::tools
