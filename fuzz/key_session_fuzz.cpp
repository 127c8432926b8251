// Whole runs of the program on any keys, the coverage-guided kin of the key-monkey: a run
// ends by Q or by the end of its keys, never otherwise, and every file it leaves on its disk
// (held in memory) reads back: the parameter file to its end, a survey without damage and
// whole, so that the rows read, written again, are the very bytes of the file.
#include <string>

#include "fuzz_support.h"
#include "model/output_device.h"
#include "model/parameter_set.h"
#include "model/survey_file.h"
#include "platform/devices.h"
#include "units/parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using q2::fuzz::Require;
  // Start-up to the menu with every default, then the fuzz input.
  std::string keys = std::string(" \r\r ") + std::string(q2::fuzz::AsText(data, size));
  q2::fuzz::FuzzRun run(keys);
  int status = run.Run();
  Require(status == 0 || status == 3, "a run ends by Q or by the end of its keys");
  for (const auto& [name, bytes] : run.disk.files) {
    if (name == q2::kParameterFile) {
      q2::ParameterSet set;
      Require(q2::ReadParameterFields(bytes, set) == 0 && q2::IsPrinterPort(set.PrinterPort),
              "the parameter file left reads to its end");
      continue;
    }
    if (bytes.empty()) continue;  // W of an empty table
    q2::ShotTable table;
    q2::TextDevice messages;
    q2::ReadSurvey(bytes, table, messages);
    Require(table.RowCount >= 1 && messages.Text() == table.To[0] + "\r\n",
            "a survey left reads back without damage");
    q2::TextDevice again;
    q2::WriteSurvey(table, again);
    Require(again.Text() == bytes, "a survey left reads back whole");
  }
  return 0;
}
