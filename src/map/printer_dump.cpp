#include "map/printer_dump.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "core/error_trap.h"
#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "map/map_scale.h"
#include "model/number_text.h"
#include "model/output_format.h"
#include "platform/dos_errors.h"

namespace q2 {
namespace {

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string ResetCommand(CommandSet set) {
  return set == CommandSet::kIbm ? Bytes({27, 91, 75, 1, 0, 0}) : Bytes({27, 64});
}

// Sent after ESC "A" 8.
std::string SpacingTakesEffect(CommandSet set) {
  return set == CommandSet::kIbm ? Bytes({27, 50, 13, 10}) : std::string();
}

constexpr int kHerculesWidth = 720;
constexpr int kNinetyDotDensity = 90;

bool PrinterFailed(const Program& p) {
  int e = p.trap.ErrorNumber;
  return e == kDeviceTimeout || e == kDeviceFault || e == kOutOfPaper;
}

// One print job on an open channel, under the armed trap.
class Job {
 public:
  Job(Program& p, ByteChannel& channel) : p_(p), channel_(channel) {}

  // Sends bytes; false when the printer failed (now or before). A port that failed in any
  // other way takes no more bytes, so its failure is reported once, not once per dot byte.
  bool Send(const std::string& bytes) {
    if (firstError_ == 0) firstError_ = Trapped(p_, channel_.Write(bytes));
    return !PrinterFailed(p_);
  }

  // The first failure of the job's bytes, 0 when every byte went out.
  int FirstError() const { return firstError_; }

  // The whole picture; it stops early when the reset failed or the printer failed.
  void SendPicture(const PrinterRow& row, CommandSet set) {
    const std::string reset = ResetCommand(set);
    Send(reset);
    if (p_.trap.ErrorNumber != 0) return;
    Send(Bytes({27, 65, 8}));
    Send(SpacingTakesEffect(set));
    const Graphics& gfx = p_.console.Gfx();
    if (gfx.Width() == kHerculesWidth) Send(Bytes({27, 67, 0, 14}));
    const bool twice = row.PrinterDensity < 0;
    const int count = twice ? 2 * gfx.Height() : gfx.Height();
    std::string head = "\r\n";
    head +=
        std::abs(row.PrinterDensity) == kNinetyDotDensity ? Bytes({27, 42, 6}) : Bytes({27, 75});
    head += static_cast<char>(count % 256);
    head += static_cast<char>(count / 256);
    for (int x = gfx.Width() - 1; x >= 7; x -= 8) {
      if (!Send(head) || !SendBand(x, twice)) return;
    }
    Send("\r\n");
    Send(reset);
    Send("\f");
  }

 private:
  // Pixel columns x (top pin) down to x - 7 (bottom pin), for every row from the top.
  bool SendBand(int x, bool twice) {
    const Graphics& gfx = p_.console.Gfx();
    for (int y = 0; y < gfx.Height(); ++y) {
      int dots = 0;
      for (int k = 0; k < 8; ++k) dots += gfx.Pixel(x - k, y) << (7 - k);
      std::string byte(1, static_cast<char>(dots));
      p_.trap.ErrorTrapQuiet = false;
      if (!Send(byte)) return false;
      if (twice && !Send(byte)) return false;
    }
    return true;
  }

  Program& p_;
  ByteChannel& channel_;
  int firstError_ = 0;
};

// Ground units that one inch (or millimetre) of the printed line shows.
void ScaleLegend(Program& p) {
  std::int16_t printerDensity = p.printers.Row(p.params.PrinterIndex).PrinterDensity;
  float density = printerDensity;
  if (printerDensity < 0) density = std::nearbyint(printerDensity / -2.0f);
  const float h = p.graphics.GraphicsHeight;
  if (p.params.DistanceOutUnit == kMetresUnit) {
    SayNumber(p, density / h * p.map.windowHeight * 0.012f);
    SayLine(p, " metres per millimetre");
    return;
  }
  const UnitRow& unit = DistanceOutRow(p.params, p.units);
  SayNumber(p, density / (h * OutputUnitLength(p.params, p.units)) * p.map.windowHeight);
  Say(p, unit.name);
  SayLine(p, " per inch");
}

}  // namespace

void PrinterDump(Program& p) {
  p.console.Gfx().ResetWindow();
  ArmTrap(p);
  int error = 0;
  const PrinterRow& row = p.printers.Row(p.params.PrinterIndex);
  const CommandSet set = p.printers.Row(p.params.PrinterIndex).commands;
  p.console.Devices().DescribePrinter(
      {set == CommandSet::kIbm ? PrinterLanguage::kProprinter : PrinterLanguage::kEscP,
       row.PrinterVerticalDensity});
  std::unique_ptr<ByteChannel> channel = p.console.Devices().OpenPort(p.params.PrinterPort, error);
  int failure = Trapped(p, channel ? 0 : (error != 0 ? error : 68));
  if (channel) {
    Job job(p, *channel);
    job.SendPicture(row, set);
    int closed = Trapped(p, channel->Close());
    failure = job.FirstError() != 0 ? job.FirstError() : closed;
  }
  DisarmTrap(p);
  p.console.SetScreenMode(0);
  // A job that lost bytes, or never reached the printer, printed no map: no legend for it.
  if (failure != 0) {
    SayLine(p, kPrinterErrorMessage + IntegerText(failure));
  } else {
    ScaleLegend(p);
  }
  StrokeKey(p);
}

}  // namespace q2
