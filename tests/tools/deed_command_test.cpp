// The deed and reduce tools as whole processes on fixture files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "deed/load_tract.h"
#include "model/output_device.h"
#include "model/survey_file.h"

namespace q2::deed {
namespace {

const std::string kData = QUORBEL2_DEED_DATA;

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DeedTools : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorbel2-deed-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // The program with `args` (fixed texts of the test, no quotes inside).
  ToolRun Tool(const std::string& args) {
    ToolRun r;
    std::string errFile = dir_ + "/stderr";
    std::string command = std::string(QUORBEL2_BINARY) + " " + args + " 2>'" + errFile + "'";
    std::FILE* p = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadAll(errFile);
    return r;
  }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }

  std::string dir_;
};

TEST_F(DeedTools, DeedEchoesEveryCallAndWritesASurveyTheProgramReads) {
  std::string survey = dir_ + "/LOT7.QRB";
  ToolRun r = Tool("deed " + kData + "/LOT7.TXT -o " + survey);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("S 44°30'15\" E  825.00 ft (12 ch 50 lk)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 6:20"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("curve right radius 300.00 ft arc 150.00 ft"), std::string::npos);

  std::string bytes = ReadAll(survey);
  ShotTable table;
  TextDevice messages;
  ReadSurvey(bytes, table, messages);
  EXPECT_EQ(messages.Text(), "Data for TOLBERN0. from LOT7.TXT\r\n");
  EXPECT_EQ(table.RowCount, 6);
  EXPECT_NE(table.Remark[4].find("curve right"), std::string::npos);

  TractReading described = LoadTractFile(kData + "/LOT7.TXT");
  TractReading written = LoadTractFile(survey);
  ASSERT_FALSE(written.tracts.empty());
  ASSERT_EQ(written.tracts.front().calls.size(), described.tracts.front().calls.size());
  ASSERT_TRUE(written.tracts.front().declination);
  EXPECT_NEAR(written.tracts.front().declination->east, -2.5, 1e-6);
  for (std::size_t k = 0; k < described.tracts.front().calls.size(); ++k) {
    EXPECT_NEAR(written.tracts.front().calls[k].azimuth, described.tracts.front().calls[k].azimuth,
                1e-4);
    EXPECT_NEAR(written.tracts.front().calls[k].distance,
                described.tracts.front().calls[k].distance, 1e-4);
  }
  EXPECT_EQ(written.tracts.front().title, "Lot 7, Block C");
}

TEST_F(DeedTools, DeedRefusesToWriteOverItsInputOrPastTheShotTable) {
  Write("LOT.TXT", "thence N 10 E 10 ft;");
  std::string input = dir_ + "/LOT.TXT";
  ToolRun same = Tool("deed " + input + " -o " + dir_ + "/./LOT.TXT");
  EXPECT_EQ(same.status, 2);
  EXPECT_NE(same.err.find("is the description itself"), std::string::npos) << same.err;
  EXPECT_EQ(ReadAll(input), "thence N 10 E 10 ft;");

  std::string many;
  for (int k = 0; k < 99; ++k) many += "thence N 10 E 10 ft;\n";
  Write("MANY.TXT", many);
  ToolRun full = Tool("deed " + dir_ + "/MANY.TXT -o " + dir_ + "/MANY.QRB");
  EXPECT_EQ(full.status, 4);
  EXPECT_NE(full.err.find("at most 98 calls"), std::string::npos) << full.err;
  EXPECT_FALSE(std::ifstream(dir_ + "/MANY.QRB").good());
}

TEST_F(DeedTools, ARefusalNamesTheFileLineAndColumn) {
  Write("BAD.TXT", "Title: x\nthence N 45 E 200 feat;\n");
  ToolRun r = Tool("deed " + dir_ + "/BAD.TXT");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("BAD.TXT:2:19: expected a unit of length"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(DeedTools, ReduceInUnitsAndNotationsAsTextCsvAndJson) {
  ToolRun text = Tool("reduce " + kData + "/LOT7.TXT");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Declination 2°30'00\" W applied (Declination: line 3)"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("True bearing"), std::string::npos);

  ToolRun csv = Tool("reduce " + kData + "/LOT7.TXT --csv --units ch --angles azimuth");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n') + 1),
            "station,north,east,call,from,bearing,true_bearing,distance,remark,tract\r\n");
  EXPECT_NE(csv.out.find(",\"135°29'45\"\"\",\"132°59'45\"\"\",12.5000,"), std::string::npos)
      << csv.out;

  ToolRun json = Tool("reduce " + kData + "/LOT7.TXT --json --units m");
  ASSERT_EQ(json.status, 0) << json.err;
  nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["units"], "m");
  EXPECT_EQ(j["stations"].size(), 5u);
  EXPECT_EQ(j["calls"][1]["written"]["distance"], "12 chains 50 links");
  EXPECT_NEAR(j["calls"][1]["distance"].get<double>(), 825 * 1200.0 / 3937, 1e-9);
  EXPECT_TRUE(j["calls"][2]["curve"]["right"].get<bool>());
  EXPECT_DOUBLE_EQ(j["declination"]["east"].get<double>(), -2.5);

  EXPECT_EQ(Tool("reduce " + kData + "/LOT7.TXT --units furlongs").status, 2);
  EXPECT_EQ(Tool("reduce " + kData + "/LOT7.TXT --angles sideways").status, 2);
  EXPECT_EQ(Tool("reduce " + kData + "/LOT7.TXT --csv --json").status, 2);
  EXPECT_EQ(Tool("reduce " + dir_ + "/NONE.TXT").status, 3);
}

}  // namespace
}  // namespace q2::deed
