#include "reports/data_display.h"

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/output_format.h"
#include "model/print_layout.h"
#include "model/traverse.h"
#include "reports/report_device.h"

namespace q2 {
namespace {

// A one-key question whose default is N: true when the answer is Y.
bool AskYes(Program& p, const char* question) {
  Say(p, question);
  return AnswerKey(p) == 'Y';
}

void AskChoices(Program& p) {
  ReportChoices& c = p.reports;
  c.showData = AskYes(p, "<DISPLAY> original data? N") ? -1 : 0;
  c.directionOffset =
      AskYes(p, "Display directions corrected for declination? N") ? p.params.Declination : 0;
  c.showRemarks = AskYes(p, "Display remarks? N") ? -1 : 0;
  c.outputDevice = AskYes(p, "Send it to the printer? N") ? p.params.PrinterPort
                                                          : std::string(kScreenDeviceName);
}

void PrintHeading(Program& p, OutputDevice& out) {
  PrintTitles(out, {"TO", "FROM", "DIRECTION", "DISTANCE"});
  PrintText(out, p.units.direction.at(p.params.DirectionOutUnit).name);
  PrintEnd(out);
  PrintText(out, DistanceOutRow(p.params, p.units).name);
  PrintEnd(out);
}

void PrintRow(Program& p, OutputDevice& out, int r) {
  const ShotTable& t = p.shots;
  const std::string fields[] = {
      t.To[r], t.From[r],
      DirectionText(p.params, p.units, t.Direction[r], p.reports.directionOffset),
      DistanceText(p.params, p.units, t.Distance[r])};
  for (const auto& field : fields) {
    PrintText(out, field);
    PrintZone(out);
  }
  if (p.reports.showData) {
    PrintText(out, t.Data[r]);
    PrintZone(out);
  }
  if (p.reports.showRemarks) PrintText(out, t.Remark[r]);
  PrintEnd(out);
}

// After a listing on the screen: "Enter to continue", then the offer to reduce every row
// again with the present declination. A recalculation is no change of the data.
void OfferRecalculation(Program& p) {
  TypedText(p, "Enter to continue", kPlain);
  if (AskYes(p, "Recalculate? N") && !Recalculate(p.shots, p.params.Declination))
    SayLine(p, kOutOfRangeMessage);  // a row beyond the single range kept its coordinates
}

}  // namespace

void DISPLAY(Program& p) {
  AskChoices(p);
  ReportDevice device;
  if (int error = device.Open(p, p.reports.outputDevice)) {
    SayPrinterFailure(p, error);
    return;
  }
  SayLine(p, p.PresentFile + " is present file.");
  PrintHeading(p, device.Out());
  PrintTableRows(p, device, [&p](OutputDevice& out, int r) { PrintRow(p, out, r); });
  if (int error = device.Close()) {
    SayPrinterFailure(p, error);
    return;
  }
  if (device.OnScreen()) OfferRecalculation(p);
}

}  // namespace q2
