#include "reports/report_device.h"

#include <algorithm>

#include "core/keyboard_helpers.h"
#include "core/program.h"
#include "core/screen_output.h"
#include "model/number_text.h"
#include "model/print_layout.h"

namespace q2 {

int ReportDevice::Open(Program& p, const std::string& name) {
  if (name == kScreenDeviceName) {
    out_ = &p.screen;
    onScreen_ = true;
    return 0;
  }
  int error = 0;
  std::unique_ptr<ByteChannel> channel = p.console.Devices().OpenPort(name, error);
  if (!channel) return error != 0 ? error : 68;
  port_ = std::make_unique<ChannelDevice>(std::move(channel));
  out_ = port_.get();
  return 0;
}

int ReportDevice::Close() {
  if (!port_) return 0;
  int error = port_->Close();
  out_ = nullptr;
  port_.reset();
  return error;
}

void PrintTableRows(Program& p, ReportDevice& device,
                    const std::function<void(OutputDevice&, int)>& printRow) {
  const int rows = std::min<int>(p.shots.RowCount, kRows);
  for (int r = 1; r < rows && !device.Failed(); ++r) {
    printRow(device.Out(), r);
    if (device.OnScreen()) ReadKey(p);
  }
}

void PrintTitles(OutputDevice& out, std::initializer_list<const char*> titles) {
  bool first = true;
  for (const char* title : titles) {
    if (!first) PrintZone(out);
    PrintText(out, title);
    first = false;
  }
  PrintEnd(out);
}

void SayPrinterFailure(Program& p, int error) {
  if (p.console.Screen().OutputColumn() != 0) EndLine(p);
  SayLine(p, kPrinterErrorMessage + IntegerText(error));
}

}  // namespace q2
