// ReadSurvey on any bytes: the table never passes its last row, and whatever it takes in
// writes out as a file that reads back to the same table (names and texts alike, numbers to
// the seven digits a file holds) and then writes out byte for byte the same again.
#include <string>

#include "fuzz_support.h"
#include "model/number_text.h"
#include "model/output_device.h"
#include "model/survey_file.h"

namespace {

using q2::fuzz::Require;

bool SameFloat(float a, float b) {
  return q2::NumberText(a) == q2::NumberText(b);
}

bool SameRows(const q2::ShotTable& a, const q2::ShotTable& b) {
  if (a.RowCount != b.RowCount) return false;
  for (int r = 0; r < a.RowCount; ++r) {
    if (a.To[r] != b.To[r] || a.From[r] != b.From[r] || a.Data[r] != b.Data[r] ||
        a.Remark[r] != b.Remark[r])
      return false;
    const float* fa[] = {&a.Direction[r], &a.Distance[r], &a.NorthIncrement[r],
                         &a.EastInc[r],   &a.NorthSum[r], &a.EastSum[r]};
    const float* fb[] = {&b.Direction[r], &b.Distance[r], &b.NorthIncrement[r],
                         &b.EastInc[r],   &b.NorthSum[r], &b.EastSum[r]};
    for (int i = 0; i < 6; ++i)
      if (!SameFloat(*fa[i], *fb[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static q2::ShotTable table, again;
  table = q2::ShotTable{};
  q2::TextDevice messages;
  q2::ReadSurvey(q2::fuzz::AsText(data, size), table, messages);
  Require(table.RowCount >= 0 && table.RowCount <= q2::kRows, "rows within the table");
  if (table.RowCount == 0 || q2::LayoutOf(table.To[0]) == q2::SurveyLayout::kNone) return 0;

  q2::TextDevice written;
  Require(q2::WriteSurvey(table, written) != q2::SurveyLayout::kNone, "a dialect writes");
  again = q2::ShotTable{};
  q2::TextDevice messagesAgain;
  q2::ReadSurvey(written.Text(), again, messagesAgain);
  Require(SameRows(table, again), "a written survey reads back as the table it was");
  q2::TextDevice rewritten;
  q2::WriteSurvey(again, rewritten);
  Require(rewritten.Text() == written.Text(), "a survey read back writes out the same bytes");
  return 0;
}
