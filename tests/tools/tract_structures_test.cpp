// The tools on a description of several tracts, with a tie, a witness and an exception, on
// one given by reference only, and on one with a word read with a warning: each tool reports
// every tract, states what is not part of the closure, and --tract and --strict choose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tool_process.h"
#include "tract/notation.h"

namespace q2::tools {
namespace {

std::string Data(const std::string& name) {
  return "'" + std::string(QUORBEL2_TOOLS_DATA) + "/" + name + "'";
}

class TractStructures : public ToolProcessTest {};

TEST_F(TractStructures, DeedEchoesEachTractItsTieAndItsWitness) {
  Ran ran = RunProgram("deed " + Data("two_tracts.txt"));
  ASSERT_EQ(ran.status, 0) << ran.err;
  for (const char* part :
       {"Tract 1: TRACT ONE\n", "Tract 2: TRACT TWO\n",
        "Exception 3 from tract 2: LESS AND EXCEPT\n",
        "  Tie from the south quarter corner of Section 12:\n    T1  line 2:73  N 89°30'00\" E  "
        "660.00 ft",
        "  Witness of corner 2, line 2:183: a white oak  N 10°00'00\" W  9.90 ft"})
    EXPECT_NE(ran.out.find(part), std::string::npos) << part << "\n" << ran.out;
  Ran several =
      RunProgram("deed " + Data("two_tracts.txt") + " -o '" + (dir_ / "A.QRB").string() + "'");
  EXPECT_EQ(several.status, 2);
  EXPECT_NE(several.err.find("holds 3: choose one with --tract N"), std::string::npos)
      << several.err;
  Ran one = RunProgram("deed " + Data("two_tracts.txt") + " --tract 2 -o '" +
                       (dir_ / "B.QRB").string() + "'");
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_NE(one.out.find("Written"), std::string::npos);
  EXPECT_EQ(one.out.find("TRACT ONE"), std::string::npos) << one.out;
}

TEST_F(TractStructures, ReduceGivesEveryTractWithItsTiesAndWitnessesInJson) {
  Ran ran = RunProgram("reduce --json " + Data("two_tracts.txt"));
  ASSERT_EQ(ran.status, 0) << ran.err;
  nlohmann::json j = nlohmann::json::parse(ran.out);
  ASSERT_EQ(j["tracts"].size(), 3u);
  EXPECT_EQ(j["tracts"][1]["name"], "TRACT TWO");
  EXPECT_EQ(j["tracts"][2]["except_from"], 2);
  EXPECT_EQ(j["calls"], j["tracts"][0]["calls"]);  // the first tract at the top, as for one
  const nlohmann::json& tie = j["tracts"][0]["ties"][0];
  EXPECT_EQ(tie["mark"], "the south quarter corner of Section 12");
  EXPECT_EQ(tie["stations"].back()["name"], "1");
  EXPECT_NEAR(tie["stations"][0]["east"].get<double>(), -660 * std::sin(89.5 * M_PI / 180), 1e-9);
  const nlohmann::json& oak = j["tracts"][0]["witnesses"][0];
  EXPECT_EQ(oak["corner"], "2");
  EXPECT_NEAR(oak["distance"].get<double>(), 9.9, 1e-9);
  EXPECT_NEAR(oak["north"].get<double>(), 100 + 9.9 * std::cos(10 * M_PI / 180), 1e-9);
  EXPECT_TRUE(j["warnings"].empty());
  EXPECT_EQ(j["north"], "North: as the calls are written, taken as true (no declination)");
  Ran text = RunProgram("reduce " + Data("two_tracts.txt"));
  EXPECT_NE(text.out.find("\nNorth: as the calls are written"), std::string::npos) << text.out;

  Ran second = RunProgram("reduce --json --tract 2 " + Data("two_tracts.txt"));
  ASSERT_EQ(second.status, 0) << second.err;
  nlohmann::json k = nlohmann::json::parse(second.out);
  EXPECT_EQ(k["tracts"].size(), 1u);
  EXPECT_EQ(k["name"], "TRACT TWO");
  Ran none = RunProgram("reduce --tract 4 " + Data("two_tracts.txt"));
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("--tract 4: "), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("holds 3 tracts"), std::string::npos) << none.err;
  Ran zero = RunProgram("reduce --tract 0 " + Data("two_tracts.txt"));
  EXPECT_EQ(zero.status, 2);
  EXPECT_NE(zero.err.find("--tract: tracts count from 1, not 0"), std::string::npos) << zero.err;
}

// A tract taken alone keeps the number and kind it has in the file, in every tool's heading
// and in the JSON.
TEST_F(TractStructures, ATractTakenAloneIsHeadedAsInItsFile) {
  struct Case {
    const char* tool;
    int tract;
    const char* heading;
  } cases[] = {
      {"deed", 2, "Tract 2: TRACT TWO\n"},
      {"deed", 3, "Exception 3 from tract 2: LESS AND EXCEPT\n"},
      {"reduce", 3, "Exception 3 from tract 2: LESS AND EXCEPT\n"},
      {"close", 2, "Tract 2: TRACT TWO\n"},
      {"close", 3, "Exception 3 from tract 2: LESS AND EXCEPT\n"},
  };
  for (const Case& c : cases) {
    Ran ran = RunProgram(std::string(c.tool) + " --tract " + std::to_string(c.tract) + " " +
                         Data("two_tracts.txt"));
    ASSERT_EQ(ran.status, 0) << c.tool << "\n" << ran.err;
    EXPECT_NE(ran.out.find(c.heading), std::string::npos) << c.tool << "\n" << ran.out;
    EXPECT_EQ(ran.out.find("Tract 1"), std::string::npos) << c.tool << "\n" << ran.out;
  }
  for (const char* tool : {"reduce", "close"}) {
    Ran ran = RunProgram(std::string(tool) + " --json --tract 3 " + Data("two_tracts.txt"));
    ASSERT_EQ(ran.status, 0) << tool << "\n" << ran.err;
    EXPECT_EQ(nlohmann::json::parse(ran.out)["tracts"][0]["number"], 3) << tool;
    EXPECT_EQ(nlohmann::json::parse(ran.out)["tracts"][0]["except_from"], 2) << tool;
  }
  // Exported alone, an exception is still one, out of the tract it is taken from.
  const std::string csv = (dir_ / "three.csv").string();
  Ran exported = RunProgram("export --tract 3 " + Data("two_tracts.txt") + " -o '" + csv + "'");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("(an exception, out of tract 2)"), std::string::npos) << exported.out;
  std::ifstream in(csv);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(",exception,LESS AND EXCEPT,"), std::string::npos) << text;
  EXPECT_EQ(text.find("\",tract,"), std::string::npos) << text;  // no polygon of a tract
}

TEST_F(TractStructures, CloseReportsEachTractTheTieAndTheNetAreaLessTheException) {
  Ran ran = RunProgram("close " + Data("two_tracts.txt"));
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.out.find("Tie from the south quarter corner of Section 12: N 89°30'00\" E 660.00 "
                         "ft to 1; not part of the closure"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("total      400.00 ft along the calls"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("Net area of tract 2\n"
                         "  as described          2500.00 sq ft\n"
                         "  less exception 3       100.00 sq ft\n"
                         "  net                   2400.00 sq ft   0.0551 acres   0.0223 ha\n"),
            std::string::npos)
      << ran.out;
  Ran json = RunProgram("close --json " + Data("two_tracts.txt"));
  ASSERT_EQ(json.status, 0) << json.err;
  nlohmann::json j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["net_areas"].size(), 1u);
  EXPECT_EQ(j["net_areas"][0]["tract"], 2);
  EXPECT_NEAR(j["net_areas"][0]["net"].get<double>(), 2400, 1e-9);
  EXPECT_NEAR(j["misclosure"]["perimeter"].get<double>(), 400, 1e-9);  // the tie is not a side
}

// An exception comes off the net area whether its calls bound it or the deed states only its
// area, in close's text and JSON; reduce gives the stated area.
TEST_F(TractStructures, AnExceptionByItsCallsOrByItsStatedAreaComesOffTheNetArea) {
  const std::string square =
      "Beginning at a stone; thence North 660 feet; thence East 660 feet; thence South 660 "
      "feet; thence West 660 feet to the beginning";
  struct Case {
    const char* exception;
    double excepted;  // square feet
    bool stated;
  } cases[] = {
      {", except one acre off the northeast corner.", 43560, true},
      {". SAVE AND EXCEPT one and one-half acres in the southwest corner.", 65340, true},
      {". EXCEPTING THEREFROM the north 5,000 square feet thereof.", 5000, true},
      {". LESS AND EXCEPT: Beginning at a pin; thence North 66 feet; thence East 66 feet; thence "
       "South 66 feet; thence West 66 feet to the beginning.",
       4356, false},
  };
  const std::filesystem::path file = dir_ / "lot.txt";
  for (const Case& c : cases) {
    std::ofstream(file) << square << c.exception << "\n";
    const std::string net = tract::FixedText(435600 - c.excepted, 2);
    Ran text = RunProgram("close '" + file.string() + "'");
    ASSERT_EQ(text.status, 0) << c.exception << "\n" << text.err;
    EXPECT_EQ(text.err, "") << c.exception;
    EXPECT_NE(text.out.find("  net                 " + net + " sq ft"), std::string::npos)
        << c.exception << "\n"
        << text.out;
    Ran json = RunProgram("close --json '" + file.string() + "'");
    nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_NEAR(j["net_areas"][0]["net"].get<double>(), 435600 - c.excepted, 1e-6) << c.exception;
    EXPECT_EQ(j["net_areas"][0]["exceptions"][0]["stated"], c.stated) << c.exception;
    Ran reduce = RunProgram("reduce --json '" + file.string() + "'");
    nlohmann::json r = nlohmann::json::parse(reduce.out);
    ASSERT_EQ(r["tracts"].size(), 2u) << c.exception;
    EXPECT_EQ(r["tracts"][1]["except_from"], 1) << c.exception;
    if (c.stated)
      EXPECT_NEAR(r["tracts"][1]["stated_area"]["square_feet"].get<double>(), c.excepted, 1e-6)
          << c.exception;
    else
      EXPECT_TRUE(r["tracts"][1]["stated_area"].is_null()) << c.exception;
  }
}

TEST_F(TractStructures, AReferenceHasNoCallsToCloseAndAWarningRefusesUnderStrict) {
  Ran reference = RunProgram("close " + Data("aliquot.txt"));
  EXPECT_EQ(reference.status, 0) << reference.err;
  EXPECT_NE(reference.out.find("No calls to close"), std::string::npos) << reference.out;
  EXPECT_NE(reference.out.find("Reference: "), std::string::npos) << reference.out;

  for (const char* tool : {"deed", "reduce", "close"}) {
    Ran warned = RunProgram(std::string(tool) + " " + Data("stray_length.txt"));
    EXPECT_EQ(warned.status, 0) << tool << warned.err;
    EXPECT_NE(warned.err.find("stray_length.txt:1:22: warning: "), std::string::npos)
        << tool << warned.err;
    Ran strict = RunProgram(std::string(tool) + " --strict " + Data("stray_length.txt"));
    EXPECT_EQ(strict.status, 3) << tool;
    EXPECT_NE(strict.err.find("refused by --strict: 1 warning"), std::string::npos)
        << tool << strict.err;
    EXPECT_TRUE(strict.out.empty()) << tool << strict.out;
  }
  Ran json = RunProgram("reduce --json " + Data("stray_length.txt"));
  nlohmann::json j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["warnings"].size(), 1u);
  EXPECT_EQ(j["warnings"][0]["column"], 22);
}

// A strip by its center line: the calls are an open line. No tool closes it as a loop or gives
// it an area; each says why, and --strict refuses it as it refuses any warning.
TEST_F(TractStructures, AStripsCenterLineIsAnOpenLineThatNoToolCloses) {
  const std::string why =
      "center_line.txt:2:67: warning: '5 feet on each side of the following "
      "described center line': these calls are a center line, not a boundary";
  Ran close = RunProgram("close " + Data("center_line.txt"));
  EXPECT_EQ(close.status, 0) << close.err;
  EXPECT_NE(close.err.find(why), std::string::npos) << close.err;
  EXPECT_NE(close.out.find("Tract 2: TRACT TWO\nNo loop to close: the 2 calls are a center line, "
                           "not a boundary\n"),
            std::string::npos)
      << close.out;
  EXPECT_NE(close.out.find("precision  exact"), std::string::npos) << close.out;  // tract one
  nlohmann::json j =
      nlohmann::json::parse(RunProgram("close --json " + Data("center_line.txt")).out);
  EXPECT_EQ(j["tracts"][0]["center_line"], false);
  EXPECT_EQ(j["tracts"][1]["center_line"], true);
  EXPECT_TRUE(j["tracts"][1]["closure"].is_null());
  EXPECT_TRUE(j["net_areas"].empty());
  nlohmann::json r =
      nlohmann::json::parse(RunProgram("reduce --json " + Data("center_line.txt")).out);
  EXPECT_EQ(r["tracts"][1]["center_line"], true);
  EXPECT_EQ(r["tracts"][1]["calls"].size(), 2u);
  Ran bulk = RunProgram("close --jsonl " + Data("center_line.txt"));
  EXPECT_NE(bulk.out.find("\"error\":\"no loop to close (the calls are a center line, not a "
                          "boundary)\""),
            std::string::npos)
      << bulk.out;
  EXPECT_EQ(RunProgram("close --strict " + Data("center_line.txt")).status, 3);
}

// A lot by front and depth has no traverse: every tool gives its measures, and its area where
// the deed makes it a rectangle.
TEST_F(TractStructures, ALotByFrontAndDepthIsGivenByEachToolWithNoCallsToClose) {
  const std::string measures =
      "Front and depth: Front 50 feet (50.00 ft), depth 150 feet (150.00 ft); area 7500.00 sq ft "
      "(a rectangle)\n";
  for (const char* tool : {"deed", "reduce", "close"}) {
    Ran ran = RunProgram(std::string(tool) + " " + Data("front_and_depth.txt"));
    EXPECT_EQ(ran.status, 0) << tool << ran.err;
    EXPECT_EQ(ran.err, "") << tool;
    EXPECT_NE(ran.out.find(measures), std::string::npos) << tool << "\n" << ran.out;
  }
  Ran close = RunProgram("close " + Data("front_and_depth.txt"));
  EXPECT_NE(close.out.find("No calls to close: the tract is given by its front and depth only"),
            std::string::npos)
      << close.out;
  for (const char* tool : {"reduce", "close"}) {
    Ran json = RunProgram(std::string(tool) + " --json " + Data("front_and_depth.txt"));
    nlohmann::json j = nlohmann::json::parse(json.out);
    const nlohmann::json& lot = j.contains("tracts") && !j.contains("front_and_depth")
                                    ? j["tracts"][0]["front_and_depth"]
                                    : j["front_and_depth"];
    EXPECT_EQ(lot["front"]["written"], "50 feet") << tool;
    EXPECT_DOUBLE_EQ(lot["depth"]["feet"].get<double>(), 150) << tool;
    EXPECT_DOUBLE_EQ(lot["area_square_feet"].get<double>(), 7500) << tool;
    EXPECT_EQ(lot["shape"], "right angles") << tool;
  }
  Ran written = RunProgram("deed " + Data("front_and_depth.txt") + " -o '" +
                           (dir_ / "LOT.QRB").string() + "'");
  EXPECT_EQ(written.status, 3);
  EXPECT_NE(written.err.find("has no calls to write: its tract is described by its front and "
                             "depth only"),
            std::string::npos)
      << written.err;
}

// A place the gazetteer does not know is a warning like any other: --strict refuses it. A
// --declination that cannot be read is a wrong command line.
TEST_F(TractStructures, ADeclinationWarningCountsForStrictAndABadOptionIsTheCommandLines) {
  for (const char* tool : {"reduce", "close"}) {
    Ran warned = RunProgram(std::string(tool) + " " + Data("unknown_place.txt"));
    EXPECT_EQ(warned.status, 0) << tool << warned.err;
    EXPECT_NE(warned.err.find("names no known place"), std::string::npos) << warned.err;
    Ran strict = RunProgram(std::string(tool) + " --strict " + Data("unknown_place.txt"));
    EXPECT_EQ(strict.status, 3) << tool << strict.err;
    EXPECT_NE(strict.err.find("refused by --strict: 1 warning"), std::string::npos) << strict.err;
    Ran bad = RunProgram(std::string(tool) + " --declination xyz " + Data("aliquot.txt"));
    EXPECT_EQ(bad.status, 2) << tool << bad.err;
  }
}

}  // namespace
}  // namespace q2::tools
