#include "core/console_devices.h"

#include <string>

namespace q2 {

void ChannelDevice::Put(std::string_view bytes) {
  // Laid out as the screen lays it out: a character that finds the line full starts a new
  // line, and a line end right after a full line ends only that line.
  std::string laid;
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      column_ = 0;
    } else {
      if (width_ > 0 && column_ >= width_) {
        laid += "\r\n";
        column_ = 0;
      }
      ++column_;
    }
    laid += c;
  }
  if (error_ || !channel_) return;
  error_ = channel_->Write(laid);
}

int ChannelDevice::Close() {
  if (channel_) {
    int closing = channel_->Close();
    if (!error_) error_ = closing;
    channel_.reset();
  }
  return error_;
}

}  // namespace q2
