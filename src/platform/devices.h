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

class DeviceHub {
 public:
  virtual ~DeviceHub() = default;
  // Opens a port for one job. On failure returns nullptr and sets `error`.
  virtual std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) = 0;
};

// Ports of this machine, each mapped to a file or a command. A command that takes no bytes
// or does not end within `timeoutMs` of the end of its job is a device time-out (24) and is
// ended; one that ends with a status other than 0 is a device fault (25). A job's bytes reach
// the target in blocks of 4 KiB and the rest at Close; a failure shows at the Write that
// sends a block, or at Close.
class PortMap : public DeviceHub {
 public:
  static constexpr int kDeviceTimeoutMs = 30000;
  explicit PortMap(int timeoutMs = kDeviceTimeoutMs);
  // "LPT1:=FILE" or "LPT1:=|command args"; false when the text is not of that form.
  bool Configure(std::string_view assignment);
  std::string TargetOf(const std::string& port) const;
  std::unique_ptr<ByteChannel> OpenPort(const std::string& port, int& error) override;

 private:
  std::map<std::string, std::string> targets_;
  int timeoutMs_;
};

}  // namespace q2
