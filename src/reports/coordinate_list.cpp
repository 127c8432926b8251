#include "reports/coordinate_list.h"

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/output_format.h"
#include "model/print_layout.h"
#include "reports/report_device.h"

namespace q2 {
namespace {

void AskChoices(Program& p) {
  Say(p, "<LIST_EM>  Suppress remarks? Y");
  p.reports.suppressRemarks = AnswerKey(p) == 'N' ? 0 : -1;
  Say(p, "Send to the printer? N");
  p.reports.outputDevice =
      AnswerKey(p) == 'Y' ? p.params.PrinterPort : std::string(kScreenDeviceName);
}

void PrintHeading(Program& p, OutputDevice& out) {
  PrintText(out, "Distance unit is " + DistanceOutRow(p.params, p.units).name);
  PrintEnd(out);
  PrintTitles(out, {"TO", "NORTH", "EAST"});
}

void PrintRow(Program& p, OutputDevice& out, int r) {
  const ShotTable& t = p.shots;
  const std::string fields[] = {t.To[r], CoordinateText(p.params, p.units, t.NorthSum[r]),
                                CoordinateText(p.params, p.units, t.EastSum[r])};
  for (const auto& field : fields) {
    PrintText(out, field);
    PrintZone(out);
  }
  if (!p.reports.suppressRemarks) PrintText(out, t.Remark[r]);
  PrintEnd(out);
}

}  // namespace

void LIST_EM(Program& p) {
  AskChoices(p);
  ReportDevice device;
  if (int error = device.Open(p, p.reports.outputDevice)) {
    SayPrinterFailure(p, error);
    return;
  }
  PrintHeading(p, device.Out());
  SayLine(p, p.PresentFile + " is present file.");
  PrintTableRows(p, device, [&p](OutputDevice& out, int r) { PrintRow(p, out, r); });
  // A printer's job is ended, and its failure known, before the list is called done.
  if (int error = device.Close()) {
    SayPrinterFailure(p, error);
    return;
  }
  TypedText(p, "All done, enter to exit", kPlain);
}

}  // namespace q2
