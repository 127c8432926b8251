#include "model/output_device.h"

namespace q2 {
namespace {

int AdvanceColumn(int column, std::string_view bytes) {
  for (char c : bytes) column = (c == '\r' || c == '\n') ? 0 : column + 1;
  return column;
}

}  // namespace

void TextDevice::Put(std::string_view bytes) {
  text_ += bytes;
  column_ = AdvanceColumn(column_, bytes);
}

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
