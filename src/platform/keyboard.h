// The keyboard buffer as a PC holds it: one character per entry; a key without a character
// is two entries, 0 and then its scan code (up 72, left 75, right 77, down 80, ...).
// The hot key (Ctrl-V with NumLock and CapsLock off) never enters the buffer: it is noted
// and taken by the program at its next step boundary.
#pragma once
#include <cstdint>
#include <deque>

namespace q2 {

constexpr std::uint8_t kHotKeyChar = 22;  // Ctrl-V

// Shift states the backend reports with a key; a terminal cannot tell them and says off.
struct LockState {
  bool numLock = false;
  bool capsLock = false;
  bool shiftOrAlt = false;  // Shift or Alt held with the key: Ctrl-V is then no hot key
};

namespace scan {
constexpr std::uint8_t kUp = 72;
constexpr std::uint8_t kDown = 80;
constexpr std::uint8_t kLeft = 75;
constexpr std::uint8_t kRight = 77;
constexpr std::uint8_t kHome = 71;
constexpr std::uint8_t kEnd = 79;
constexpr std::uint8_t kPageUp = 73;
constexpr std::uint8_t kPageDown = 81;
constexpr std::uint8_t kInsert = 82;
constexpr std::uint8_t kDelete = 83;
constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
}  // namespace scan

class Keyboard {
 public:
  // A key with a character; Ctrl-V with both locks off, and neither Shift nor Alt held,
  // becomes the pending hot key.
  void PushChar(std::uint8_t ch, LockState locks = {});
  // A key without a character: 0, then its scan code.
  void PushScan(std::uint8_t scanCode);

  bool Empty() const { return buffer_.empty(); }
  std::size_t Size() const { return buffer_.size(); }
  // The oldest character; the buffer must not be empty.
  std::uint8_t Pop();

  // True once after each hot key press.
  bool TakeHotKey();

 private:
  std::deque<std::uint8_t> buffer_;
  bool hotKeyPending_ = false;
};

}  // namespace q2
