#include <string>

#include "model/print_layout.h"
#include "model/survey_file.h"

namespace q2 {
namespace {

void PrintQuoted(OutputDevice& out, const std::string& text) {
  PrintText(out, "\"" + text + "\"");
}

void WriteRecord(const ShotTable& t, int row, bool extended, OutputDevice& out) {
  PrintQuoted(out, t.To[row]);
  PrintText(out, ",");
  PrintQuoted(out, t.From[row]);
  PrintText(out, ",");
  PrintNumber(out, t.Direction[row]);
  PrintText(out, ",");
  PrintNumber(out, t.Distance[row]);
  if (extended) PrintText(out, ",0");
  PrintEnd(out);
  PrintText(out, t.Data[row]);
  PrintEnd(out);
  const float sums[] = {t.NorthIncrement[row], t.EastInc[row], t.NorthSum[row], t.EastSum[row]};
  for (std::size_t i = 0; i < std::size(sums); ++i) {
    if (i > 0) PrintText(out, ",");
    PrintNumber(out, sums[i]);
  }
  if (extended) PrintText(out, ",0,0");
  PrintEnd(out);
  PrintText(out, t.Remark[row]);
  PrintEnd(out);
}

}  // namespace

SurveyLayout WriteSurvey(const ShotTable& table, OutputDevice& file) {
  SurveyLayout layout = LayoutOf(table.To[0]);
  if (layout == SurveyLayout::kNone) return layout;
  for (int row = 0; row < table.RowCount && row < kRows; ++row)
    WriteRecord(table, row, layout == SurveyLayout::kExtended, file);
  return layout;
}

}  // namespace q2
