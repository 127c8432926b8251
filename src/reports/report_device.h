// The output device of a report: the screen ("SCRN:") or a printer port, opened for one
// report and closed before the command ends. Both lay out printed items by the same print
// zones; a port keeps the first error of its job.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/console_devices.h"

namespace q2 {

struct Program;

inline constexpr const char* kScreenDeviceName = "SCRN:";

class ReportDevice {
 public:
  // Opens `name`: "SCRN:" is the screen, anything else a port of the console's device hub
  // ("LPT1:", ...). Returns 0, or the error number when the port cannot be opened.
  int Open(Program& p, const std::string& name);
  OutputDevice& Out() { return *out_; }
  bool OnScreen() const { return onScreen_; }  // the screen was opened, not a port
  // True once a port has failed during the job; nothing more reaches it.
  bool Failed() const { return out_ && out_->Error() != 0; }
  // Ends the job on a port and returns its first error, 0 if none; 0 for the screen.
  int Close();

 private:
  OutputDevice* out_ = nullptr;
  std::unique_ptr<ChannelDevice> port_;
  bool onScreen_ = false;
};

// Prints rows 1 to RowCount - 1 of the shot table with `printRow`, in order, and on the
// screen waits for one key after each (the key is discarded). Stops when the port fails.
void PrintTableRows(Program& p, ReportDevice& device,
                    const std::function<void(OutputDevice&, int)>& printRow);

// A heading line: the titles in the print zones, one after another, and the line end right
// after the last title (no zone follows it).
void PrintTitles(OutputDevice& out, std::initializer_list<const char*> titles);

// The one line for a printer port that failed: "Catatonic printer error" and the error number.
// Starts on a fresh line of the screen.
void SayPrinterFailure(Program& p, int error);

}  // namespace q2
