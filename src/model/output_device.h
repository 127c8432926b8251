// Where printed items go: the screen, a printer port, or a file being written. Each keeps
// the output column that the print-zone rules need.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/text_screen.h"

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

// The text screen, 80 columns.
class ScreenDevice : public OutputDevice {
 public:
  explicit ScreenDevice(TextScreen& screen) : screen_(screen) {}
  void Put(std::string_view bytes) override { screen_.Print(bytes); }
  int Column() const override { return screen_.OutputColumn(); }
  int Width() const override { return kScreenColumns; }
  void EndLine() override { screen_.NewLine(); }

 private:
  TextScreen& screen_;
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

// A printer port: the bytes of a report go to its channel as they are printed, 80 columns.
// The first failure is kept; later bytes are dropped.
class ChannelDevice : public OutputDevice {
 public:
  explicit ChannelDevice(std::unique_ptr<ByteChannel> channel, int width = kScreenColumns)
      : channel_(std::move(channel)), width_(width) {}
  void Put(std::string_view bytes) override;
  int Column() const override { return column_; }
  int Width() const override { return width_; }
  int Error() const override { return error_; }
  // Ends the job; returns the first error of the whole job, 0 if none.
  int Close();

 private:
  std::unique_ptr<ByteChannel> channel_;
  int column_ = 0;
  int width_;
  int error_ = 0;
};

}  // namespace q2
