// The parameter save under failing disks: each failure number at each disk call of the save,
// once or from that call on, shows the save's message, reports the save as failed and leaves
// every file of the directory, the old parameter file first, byte for byte as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/program.h"
#include "fault_support.h"
#include "model/number_text.h"
#include "test_support.h"
#include "units/parameter_file.h"

namespace q2::test {
namespace {

struct SaveFault {
  int error;
  const char* message;  // the line the save prints; empty: "Unprintable error.  " and the number
};

constexpr SaveFault kFaults[] = {
    {61, "The disk is full. Parameters not saved."},
    {70, "The disk is write protected. Remove write-protect and try again."},
    {76, ""},
    {68, ""},
    {24, ""},
    {27, ""},
};

struct SaveOutcome {
  bool saved = false;
  std::string log;
  std::vector<std::string> trace;
};

SaveOutcome RunSave(FaultPlan plan) {
  RealDisk real;
  FaultDisk disk(real, plan);
  TestProgram t("", Adapter::kVga, &disk);
  t.LoadTables();
  Program& p = t.P();
  p.params.DirectionInUnit = 2;
  p.params.Declination = -5.5f;
  p.params.PrinterPort = "LPT2:";
  p.params.PrinterIndex = 3;
  plan.armed = true;
  SaveOutcome out;
  out.saved = SaveParameters(p);
  out.log = t.Log();
  out.trace = plan.trace;
  return out;
}

class ParameterSaveFaults : public TempDirTest {};

TEST_F(ParameterSaveFaults, AFailedSaveSaysSoAndChangesNoFile) {
  const std::string oldFile =
      " 3 , 5 \r\n-2.5 \r\n 2 , 7 \r\n\".DAT\"\r\n .5 ,\"User rekalibrated\"\r\n 12 \r\n"
      " 5 ,\"COM2:\", 1.5 ,\"Printer aspect calibrated.\"\r\n";
  WriteBytes(kParameterFile, oldFile);
  WriteBytes("SURVEY.QRB", "a survey\r\n");
  const std::map<std::string, std::string> before = DirectoryContents();

  SaveOutcome clean = RunSave(FaultPlan{});
  ASSERT_TRUE(clean.saved) << clean.log;
  ASSERT_NE(ReadBytes(kParameterFile), oldFile);
  const std::size_t calls = clean.trace.size();
  ASSERT_GE(calls, 1u);

  for (bool lasting : {false, true}) {
    for (const SaveFault& f : kFaults) {
      for (std::size_t at = 1; at <= calls; ++at) {
        for (const auto& [name, bytes] : before) WriteBytes(name, bytes);
        FaultPlan plan;
        plan.failAt = static_cast<int>(at);
        plan.error = f.error;
        plan.lasting = lasting;
        SaveOutcome out = RunSave(plan);
        const std::string where = "error " + std::to_string(f.error) + " at call " +
                                  std::to_string(at) + " (" + clean.trace[at - 1] + ")";
        const std::string message =
            *f.message ? std::string(f.message) : "Unprintable error.  " + IntegerText(f.error);
        EXPECT_FALSE(out.saved) << where;
        EXPECT_NE(out.log.find(message + "\n"), std::string::npos) << where << "\n" << out.log;
        EXPECT_EQ(DirectoryContents(), before) << where;
      }
    }
  }
}

}  // namespace
}  // namespace q2::test
