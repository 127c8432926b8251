// W under failing disks: each failure number at each disk call W makes, once or from that
// call on. A failed write shows the trap's line and W's own message, and leaves every file of
// the directory byte for byte as it was; a failed existence test only asks the overwrite
// question, and the write then goes through.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/program.h"
#include "fault_support.h"
#include "files/data_commands.h"
#include "model/number_text.h"
#include "model/survey_file.h"
#include "test_support.h"

namespace q2::test {
namespace {

constexpr int kFaults[] = {61, 70, 76, 68, 24, 27};

std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/" + name);
}

struct WriteOutcome {
  std::string log;
  std::vector<std::string> trace;
  bool saved = false;
  std::string presentFile;
  int dataChanged = 0;
};

// Runs W on the plain fixture survey (with unsaved changes) answering `keys`, under `plan`.
WriteOutcome RunWrite(FaultPlan plan, const std::string& keys) {
  RealDisk real;
  FaultDisk disk(real, plan);
  TestProgram t(keys, Adapter::kVga, &disk);
  t.LoadTables();
  Program& p = t.P();
  p.params.FileExtension = ".QRB";
  TextDevice messages;
  ReadSurvey(Fixture("plain.QRB"), p.shots, messages);
  p.DataChanged = 1;
  plan.armed = true;
  WriteOutcome out;
  out.saved = WriteSurveyFile(p);
  out.log = t.Log();
  out.trace = plan.trace;
  out.presentFile = p.PresentFile;
  out.dataChanged = p.DataChanged;
  return out;
}

bool Has(const std::string& log, const std::string& text) {
  return log.find(text) != std::string::npos;
}

struct Scenario {
  const char* what;
  const char* target;  // the file W writes
  bool exists;         // the target is there before
};

class WriteFaults : public TempDirTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    WriteBytes("paramtrs.plt", "not touched by W\r\n");
    WriteBytes("OTHER.QRB", Fixture("extended.QRB"));
    if (GetParam().exists) WriteBytes(GetParam().target, "the old survey\r\n");
    keys_ = std::string("SURVEY\rY");
  }
  std::string keys_;
};

TEST_P(WriteFaults, AFailedWriteSaysSoAndChangesNoFile) {
  const Scenario& s = GetParam();
  const std::map<std::string, std::string> before = DirectoryContents();
  WriteOutcome clean = RunWrite(FaultPlan{}, keys_);
  ASSERT_TRUE(clean.saved) << clean.log;
  const std::string written = ReadBytes(s.target);
  const std::size_t calls = clean.trace.size();
  ASSERT_GE(calls, 2u) << "the existence test and the write";

  for (bool lasting : {false, true}) {
    for (int error : kFaults) {
      for (std::size_t at = 1; at <= calls; ++at) {
        for (const auto& [name, bytes] : before) WriteBytes(name, bytes);
        if (!s.exists) std::remove(s.target);
        FaultPlan plan;
        plan.failAt = static_cast<int>(at);
        plan.error = error;
        plan.lasting = lasting;
        WriteOutcome out = RunWrite(plan, keys_);
        const std::string where = std::string(s.what) + ", error " + std::to_string(error) +
                                  " at call " + std::to_string(at) + " (" + clean.trace[at - 1] +
                                  (lasting ? ") and after" : ")");
        bool writeFailed = clean.trace[at - 1].rfind("WriteReplacing", 0) == 0 || lasting;
        if (!writeFailed) {
          // Only the existence test failed: W asks before it replaces, and the answer Y
          // lets the survey be written.
          EXPECT_TRUE(Has(out.log, std::string(s.target) + " already exists. Overwrite it? Y"))
              << where << "\n"
              << out.log;
          EXPECT_TRUE(out.saved) << where;
          EXPECT_EQ(ReadBytes(s.target), written) << where;
          continue;
        }
        const std::string trapLine = "Error" + IntegerText(error) + "  committed.";
        const std::string ownLine = error == 76 ? std::string("You appear to have lost the path.")
                                                : "Error " + IntegerText(error) + "  committed.";
        EXPECT_TRUE(Has(out.log, trapLine + "\n" + ownLine + "\n")) << where << "\n" << out.log;
        EXPECT_FALSE(out.saved) << where;
        EXPECT_EQ(out.presentFile, kNoFile) << where;
        EXPECT_EQ(out.dataChanged, 1) << where;
        EXPECT_EQ(DirectoryContents(), before) << where;
      }
    }
  }
}

constexpr Scenario kScenarios[] = {
    {"a new file", "SURVEY.QRB", false},
    {"over an old file", "SURVEY.QRB", true},
};

void PrintTo(const Scenario& s, std::ostream* os) {
  *os << s.what;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, WriteFaults, ::testing::ValuesIn(kScenarios),
                         [](const auto& scenario) {
                           return std::string(scenario.param.exists ? "OverAnOldFile" : "ANewFile");
                         });

}  // namespace
}  // namespace q2::test
