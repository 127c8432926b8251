// The terminal backend: the 80 x 25 screen drawn at the top left of a terminal through
// ncursesw, code page 437 shown as Unicode, keys decoded into DOS keyboard characters.
// While the terminal is smaller than 80 x 25 a message asking for a larger one stays up
// instead of the screen. The terminal is given back as it was on every way out: Finish, the
// destructor (so an exception that unwinds), and a signal. SIGINT (Ctrl-C), SIGTERM and
// SIGHUP, and a terminal that has hung up, ask the run to end: FetchKeys throws
// RunInterrupted at the next wait for a key, so that the run can end in order (the caller
// then ends the process by that signal). SIGQUIT, SIGABRT, SIGSEGV, SIGBUS and SIGFPE give the
// terminal back at once and end the process as they would have. A terminal cannot tell
// NumLock, so it counts as off: Ctrl-V is always the hot key.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/backend.h"
#include "platform/graphics_window.h"

namespace q2 {

// The terminal cannot be driven (its type is unknown to the terminal database, ...).
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One key as a DOS keyboard gives it: a character, or a key without one (the buffer then
// holds 0 and the scan code).
struct DosKey {
  bool scan = false;
  std::uint8_t code = 0;
};

// The DOS key of an ncurses key code: the arrows, Home, End, PgUp, PgDn, Ins, Del and the
// keypad corners and centre (NumLock off) as their scan codes (up 72, down 80, left 75,
// right 77, Home 71, End 79, PgUp 73, PgDn 81, Ins 82, Del 83, centre 76), F1..F10 as
// 59..68, F11 133, F12 134, Shift-Tab 15; keypad Enter is 13 and Backspace 8.
// False for every other code.
bool DosKeyOfTerminalKey(int keyCode, DosKey& key);

// The DOS key of a typed character (a Unicode code point): 10 and 13 are Enter (13), DEL
// (127) is Backspace (8), other codes below 128 are themselves, the rest their CP437 byte.
// False when code page 437 has no such character.
bool DosKeyOfTerminalChar(char32_t code, DosKey& key);

// One process has at most one terminal backend at a time.
class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output (keys unbuffered and unechoed, the
  // alternate screen). `window`, which may be nullptr, shows the graphics screen while a
  // graphics mode is on and delivers the keys typed in it; it must outlive the backend.
  // Throws TerminalUnavailable when the terminal cannot be driven.
  explicit TerminalBackend(GraphicsWindow* window = nullptr);
  // Gives the terminal back when Finish has not.
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // One key event at most per call. With `wait`, blocks until one came; without, waits a few
  // milliseconds at most. Throws RunInterrupted once SIGINT, SIGTERM or SIGHUP came or the
  // terminal has gone (hung up: SIGHUP).
  bool FetchKeys(Keyboard& keys, bool wait) override;
  // Draws the text screen (or the size message) and the cursor; a graphics mode goes to the
  // window when there is one.
  void Show(const TextScreen& text, const Graphics& graphics) override;
  // Gives the terminal back.
  void Finish(const TextScreen& text) override;
  void ModeChanged(const Graphics& graphics) override;
  void RowScrolledOff(std::string_view) override {}
  void BeforeClear(const TextScreen&) override {}
  void Beep() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace q2
