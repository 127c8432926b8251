#include "cogo/closure_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cogo_fixture.h"

namespace q2::cogo {
namespace {

TEST(CogoClosureJson, FiveSidesInMetres) {
  tract::Tract tract = testing::FiveSides();
  tract.file = "five.txt";
  CloseOptions options;
  options.acceptRatio = 5000;
  options.method = Method::kLeastSquares;
  std::string error;
  auto report = CloseTract(tract, options, error);
  ASSERT_TRUE(report) << error;
  ReportNotation notation{tract::LengthUnitNamed("m"), tract::AngleNotation{}};
  auto json = nlohmann::json::parse(ClosureJson(tract, *report, notation));
  EXPECT_EQ(json["file"], "five.txt");
  EXPECT_EQ(json["lengthUnit"], "m");
  EXPECT_TRUE(json["declination"].is_null());
  EXPECT_EQ(json["loop"]["calls"], nlohmann::json({1, 2, 3, 4, 5}));
  EXPECT_NEAR(json["misclosure"]["length"].get<double>(), 0.88332 / tract::kFeetPerMetre, 1e-5);
  EXPECT_NEAR(json["misclosure"]["ratio"].get<double>(), 2791.8, 0.1);
  EXPECT_EQ(json["misclosure"]["precision"], "1:2,790");
  EXPECT_EQ(json["accept"]["accepted"], false);
  EXPECT_EQ(json["adjustment"]["method"], "least-squares");
  EXPECT_TRUE(json["adjustment"]["unitWeightError"].is_number());
  EXPECT_EQ(json["adjustment"]["stations"].size(), 6u);
  EXPECT_EQ(json["adjustment"]["calls"][4]["to"], "A");
  EXPECT_NEAR(json["area"]["described"]["sqft"].get<double>(), 272840.052, 1e-3);
  EXPECT_NEAR(json["area"]["described"]["acres"].get<double>(), 272840.052 / 43560, 1e-6);
  EXPECT_TRUE(json["area"]["adjusted"].is_object());
  EXPECT_EQ(json["blunders"]["threshold"], 5000);
  EXPECT_TRUE(json["blunders"]["slips"].is_array());
  EXPECT_EQ(json["blunders"]["missingCall"]["from"], "A");
  // The compact form is the same document, with no white space between its tokens.
  EXPECT_EQ(CompactClosureJson(tract, *report, notation), json.dump());
}

TEST(CogoClosureJson, ExactClosureHasNoRatioAndNoBlunderSearch) {
  tract::Tract tract =
      testing::TractOf("A", {testing::Line("A", "B", 0, 100), testing::Line("B", "C", 90, 100),
                             testing::Line("C", "D", 180, 100), testing::Line("D", "A", 270, 100)});
  tract.title = "bad \xff byte";
  std::string error;
  auto report = CloseTract(tract, CloseOptions{}, error);
  auto json = nlohmann::json::parse(ClosureJson(tract, *report, ReportNotation{}));
  EXPECT_TRUE(json["misclosure"]["ratio"].is_null());
  EXPECT_EQ(json["misclosure"]["precision"], "exact");
  EXPECT_TRUE(json["blunders"].is_null());
  EXPECT_TRUE(json["accept"].is_null());
  EXPECT_EQ(json["title"], "bad \xEF\xBF\xBD byte");
  EXPECT_EQ(CompactClosureJson(tract, *report, ReportNotation{}), json.dump());
}

}  // namespace
}  // namespace q2::cogo
