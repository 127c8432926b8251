#include "platform/keyboard.h"

namespace q2 {

void Keyboard::PushChar(std::uint8_t ch, LockState locks) {
  if (ch == kHotKeyChar && !locks.numLock && !locks.capsLock && !locks.shiftOrAlt) {
    hotKeyPending_ = true;
    return;
  }
  buffer_.push_back(ch);
}

void Keyboard::PushScan(std::uint8_t scanCode) {
  buffer_.push_back(0);
  buffer_.push_back(scanCode);
}

std::uint8_t Keyboard::Pop() {
  std::uint8_t ch = buffer_.front();
  buffer_.pop_front();
  return ch;
}

bool Keyboard::TakeHotKey() {
  bool pending = hotKeyPending_;
  hotKeyPending_ = false;
  return pending;
}

}  // namespace q2
