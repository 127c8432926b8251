// Where printed items go: the screen, a printer port (core/console_devices.h), or a file
// being written. Each keeps the output column that the print-zone rules need.
#pragma once
#include <string>
#include <string_view>

namespace q2 {

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  virtual void Put(std::string_view bytes) = 0;  // raw bytes, no layout rules
  virtual int Column() const = 0;                // columns used on this line, from 0
  virtual int Width() const = 0;                 // line width; 0 means unlimited
  virtual int Error() const { return 0; }        // first error of the channel, 0 if none
  virtual void EndLine() { Put("\r\n"); }        // a line end: CR LF
};

// Bytes collected in memory (a file being written, a report under test), unlimited width
// unless one is given. Line ends are CR LF.
class TextDevice : public OutputDevice {
 public:
  explicit TextDevice(int width = 0) : width_(width) {}
  void Put(std::string_view bytes) override;
  int Column() const override { return column_; }
  int Width() const override { return width_; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int column_ = 0;
  int width_;
};

// The output column after `bytes` are put at `column`: CR and LF go back to column 0, every
// other byte moves one column on.
int AdvanceColumn(int column, std::string_view bytes);

}  // namespace q2
