// The printer ports "LPT1:", "LPT2:", "COM1:" and "COM2:" as byte channels. A port maps to a
// target: a file (by default LPT1.PRN and so on in the working directory, each job appended)
// or a command run without a shell that receives the job on its standard input.
// Every byte passes unchanged. Failures are the program's error numbers (24 device timeout,
// 25 device fault, 27 out of paper, 57 device I/O error, 68 device unavailable, ...).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace q2 {

// True for exactly the four port names.
bool IsPrinterPort(std::string_view name);

class ByteChannel {
 public:
  virtual ~ByteChannel() = default;
  // Sends bytes; returns 0 or an error number.
  virtual int Write(std::string_view bytes) = 0;
  // Ends the job; returns 0 or an error number. Called once.
  virtual int Close() = 0;
};

// The two printer languages of the printer table.
enum class PrinterLanguage {
  kEscP,        // Epson ESC/P
  kProprinter,  // the IBM Proprinter command set
};

// The printer that the settings say is attached: what an emulated printer prints as.
struct PrinterModel {
  PrinterLanguage language = PrinterLanguage::kEscP;
  int verticalDensity = 72;  // dots per inch down the paper (72 9-pin, 60 24-pin style)
};

class DeviceHub {
 public:
  virtual ~DeviceHub() = default;
  // Opens a port for one job. On failure returns nullptr and sets `error`.
  virtual std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) = 0;
  // Tells the hub which printer the next jobs are meant for. Real ports pass bytes whatever
  // the printer; an emulated printer prints them as this one would.
  virtual void DescribePrinter(const PrinterModel& model) { (void)model; }
};

// A printer emulated in software, which prints whole jobs into a file of its own kind (a
// PDF or PNG page) instead of passing the bytes on.
class PrinterEmulator {
 public:
  virtual ~PrinterEmulator() = default;
  // True when a port mapped to `target` is printed by this emulator.
  virtual bool Emulates(const std::string& target) const = 0;
  // Prints one whole job into `target` as `model` would; returns 0 or an error number (25
  // device fault for a command that printer does not know, 57 when the file cannot be
  // written, 68 when the emulator cannot run here).
  virtual int PrintJob(std::string_view job, const PrinterModel& model,
                       const std::string& target) = 0;
};

// Ports of this machine, each mapped to a target of one of three kinds (one class each in
// devices.cpp):
// - a file, each job appended. Opening and writing never block: a FIFO that nobody reads, or
//   a device that takes nothing, is a device time-out (24) after `timeoutMs`. A file in a
//   folder that does not exist is a lost path (76); the file-size limit of the process is a
//   full disk (61); a full device (/dev/full) is out of paper (27).
// - a command, run without a shell, the job on its standard input. One that takes no bytes
//   or does not end within `timeoutMs` of the end of its job is a device time-out (24) and
//   is ended; one that ends before it has read the whole job, or with a status other than 0,
//   is a device fault (25).
// - an emulated printer (SetEmulator), which prints each whole job into its target file.
// A job's bytes reach the target in blocks of 4 KiB and the rest at Close; a failure shows at
// the Write that sends a block, or at Close. Making a PortMap stops SIGPIPE and SIGXFSZ from
// ending the process (KeepRunningOnWriteFailures), since its channels report those failures.
class PortMap : public DeviceHub {
 public:
  static constexpr int kDeviceTimeoutMs = 30000;
  explicit PortMap(int timeoutMs = kDeviceTimeoutMs);
  // "LPT1:=FILE" or "LPT1:=|command args"; false when the text is not of that form.
  bool Configure(std::string_view assignment);
  std::string TargetOf(const std::string& port) const;
  std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) override;
  void DescribePrinter(const PrinterModel& model) override { model_ = model; }
  // Ports mapped to a target that `emulator` emulates print through it (nullptr: none). The
  // emulator must outlive the map.
  void SetEmulator(PrinterEmulator* emulator) { emulator_ = emulator; }

 private:
  std::map<std::string, std::string> targets_;
  PrinterEmulator* emulator_ = nullptr;
  PrinterModel model_;
  int timeoutMs_;
};

}  // namespace q2
