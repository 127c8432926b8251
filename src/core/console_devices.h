// The output devices of the console: the text screen and the printer ports.
#pragma once
#include <memory>
#include <string_view>

#include "model/output_device.h"
#include "platform/devices.h"
#include "platform/text_screen.h"

namespace q2 {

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

// A printer port: the bytes of a report go to its channel as they are printed, laid out on
// lines of `width` columns exactly as the screen lays them out (a line that wraps on the
// screen wraps at the same place on paper, CR LF inserted). The first failure is kept; later
// bytes are dropped.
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
