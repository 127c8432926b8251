#include "core/console_devices.h"

namespace q2 {

void ChannelDevice::Put(std::string_view bytes) {
  column_ = AdvanceColumn(column_, bytes);
  if (error_ || !channel_) return;
  error_ = channel_->Write(bytes);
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
