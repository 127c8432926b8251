#include "platform/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>

#include "platform/cp437.h"

namespace q2 {
namespace {

constexpr int kWaitSliceMs = 100;   // a blocking wait looks at hang-ups this often
constexpr int kWindowSliceMs = 20;  // and at the graphics window's keys this often
constexpr int kPollMs = 5;          // a poll waits this long so that loops do not spin
constexpr int kEscapeDelayMs = 25;  // Esc alone, told apart from an escape sequence

struct KeyRow {
  int keyCode;
  DosKey key;
};

constexpr KeyRow kKeys[] = {
    {KEY_UP, {true, scan::kUp}},
    {KEY_DOWN, {true, scan::kDown}},
    {KEY_LEFT, {true, scan::kLeft}},
    {KEY_RIGHT, {true, scan::kRight}},
    {KEY_HOME, {true, scan::kHome}},
    {KEY_END, {true, scan::kEnd}},
    {KEY_PPAGE, {true, scan::kPageUp}},
    {KEY_NPAGE, {true, scan::kPageDown}},
    {KEY_IC, {true, scan::kInsert}},
    {KEY_DC, {true, scan::kDelete}},
    {KEY_A1, {true, scan::kHome}},
    {KEY_A3, {true, scan::kPageUp}},
    {KEY_B2, {true, 76}},
    {KEY_C1, {true, scan::kEnd}},
    {KEY_C3, {true, scan::kPageDown}},
    {KEY_BEG, {true, 76}},
    {KEY_F(1), {true, 59}},
    {KEY_F(2), {true, 60}},
    {KEY_F(3), {true, 61}},
    {KEY_F(4), {true, 62}},
    {KEY_F(5), {true, 63}},
    {KEY_F(6), {true, 64}},
    {KEY_F(7), {true, 65}},
    {KEY_F(8), {true, 66}},
    {KEY_F(9), {true, 67}},
    {KEY_F(10), {true, 68}},
    {KEY_F(11), {true, 133}},
    {KEY_F(12), {true, 134}},
    {KEY_BTAB, {true, 15}},
    {KEY_ENTER, {false, 13}},
    {KEY_BACKSPACE, {false, 8}},
};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE};
// The signals that ask the run to end: they are only noted, and the run ends at its next
// wait for a key (RunInterrupted), so that unsaved changes can still go to a rescue file.
// The others give the terminal back at once and end the process.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool AsksToEnd(int signal) {
  for (int s : kEndingSignals)
    if (s == signal) return true;
  return false;
}

// What a signal handler needs to give the terminal back: only async-signal-safe calls can
// use it, so it is made ready beforehand. It is process-wide because a signal handler has
// no other way to reach it; one terminal backend at a time owns it.
struct SignalRestore {
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t endingSignal = 0;  // the first of kEndingSignals that came, or 0
  int fd = STDOUT_FILENO;
  termios saved{};
  char reset[256] = {};
  std::size_t resetLength = 0;
  struct sigaction previous[std::size(kSignals)] = {};
};

SignalRestore& Restore() {
  static SignalRestore restore;
  return restore;
}

void NoteEndingSignal(int signal) {
  SignalRestore& r = Restore();
  if (r.endingSignal == 0) r.endingSignal = signal;
}

void RestoreFromSignal(int signal) {
  SignalRestore& r = Restore();
  if (r.active) {
    r.active = 0;
    ssize_t ignored = ::write(r.fd, r.reset, r.resetLength);
    (void)ignored;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &r.saved);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void AppendCapability(SignalRestore& r, const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  std::size_t length = std::strlen(value);
  if (r.resetLength + length >= sizeof r.reset) return;
  std::memcpy(r.reset + r.resetLength, value, length);
  r.resetLength += length;
}

// The character set of the user's locale, or C.UTF-8 when that one cannot show Unicode.
// Only the character set: numbers are read and written with a point whatever the locale.
void UseUnicodeLocale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  if (a.Row() != b.Row() || a.Column() != b.Column() || a.Shape() != b.Shape()) return false;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      if (a.CharAt(r, c) != b.CharAt(r, c)) return false;
    }
  }
  return true;
}

bool TerminalGone() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

bool DosKeyOfTerminalKey(int keyCode, DosKey& key) {
  for (const auto& row : kKeys) {
    if (row.keyCode == keyCode) {
      key = row.key;
      return true;
    }
  }
  return false;
}

bool DosKeyOfTerminalChar(char32_t code, DosKey& key) {
  int ch = code == 10    ? 13
           : code == 127 ? 8
           : code < 128  ? static_cast<int>(code)
                         : UnicodeToCp437(code);
  if (ch < 0) return false;
  key = {false, static_cast<std::uint8_t>(ch)};
  return true;
}

struct TerminalBackend::State {
  GraphicsWindow* window = nullptr;
  SCREEN* screen = nullptr;
  std::array<wchar_t, 256> glyphs{};  // what each CP437 byte shows as in this terminal
  TextScreen shown;                   // the screen as last shown, redrawn on a resize
  bool drawn = false;                 // the terminal shows `shown`
  std::deque<DosKey> typed;           // keys read and not yet given to the program

  bool TooSmall() const;
  void Draw();
  void DrawSizeMessage(int rows, int columns);
  void GiveBack();
};

void TerminalBackend::State::DrawSizeMessage(int rows, int columns) {
  erase();
  const std::string lines[] = {
      "QUORBEL2 needs a terminal of at least 80 x 25 characters.",
      "This one is " + std::to_string(columns) + " x " + std::to_string(rows) +
          ": please make it larger.",
  };
  for (int i = 0; i < 2 && i < rows; ++i) mvaddnstr(i, 0, lines[i].c_str(), columns);
  curs_set(0);
}

bool TerminalBackend::State::TooSmall() const {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  return rows < kScreenRows || columns < kScreenColumns;
}

void TerminalBackend::State::Draw() {
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (TooSmall()) {
    DrawSizeMessage(rows, columns);
    refresh();
    return;
  }
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      wchar_t glyph[2] = {glyphs[shown.CharAt(r, c)], L'\0'};
      cchar_t cell;
      setcchar(&cell, glyph, A_NORMAL, 0, nullptr);
      mvadd_wch(r - 1, c - 1, &cell);
    }
  }
  move(shown.Row() - 1, shown.Column() - 1);
  curs_set(shown.Shape() == CursorShape::kBlock ? 2 : 1);
  refresh();
}

void TerminalBackend::State::GiveBack() {
  SignalRestore& r = Restore();
  if (!r.active) return;
  // A signal now would find the terminal half given back: it waits until this is done.
  sigset_t signals, before;
  sigemptyset(&signals);
  for (int signal : kSignals) sigaddset(&signals, signal);
  ::sigprocmask(SIG_BLOCK, &signals, &before);
  r.active = 0;
  curs_set(1);
  endwin();
  delscreen(screen);
  screen = nullptr;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &r.previous[i], nullptr);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &r.saved);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

TerminalBackend::TerminalBackend(GraphicsWindow* window) : state_(std::make_unique<State>()) {
  SignalRestore& r = Restore();
  if (r.active) throw TerminalUnavailable("the terminal is already in use");
  state_->window = window;
  UseUnicodeLocale();
  if (::tcgetattr(STDIN_FILENO, &r.saved) != 0)
    throw TerminalUnavailable("standard input is not a terminal");
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr)
    throw TerminalUnavailable("the terminal type is unknown; try --headless");
  set_term(state_->screen);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  for (int b = 0; b < 256; ++b) {
    char32_t code = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    state_->glyphs[b] =
        ::wcwidth(static_cast<wchar_t>(code)) == 1 ? static_cast<wchar_t>(code) : L'?';
  }
  r.resetLength = 0;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) AppendCapability(r, cap);
  r.active = 1;
  r.endingSignal = 0;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = AsksToEnd(kSignals[i]) ? NoteEndingSignal : RestoreFromSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(kSignals[i], &action, &r.previous[i]);
  }
}

TerminalBackend::~TerminalBackend() {
  state_->GiveBack();
}

// Keys typed while the terminal is too small to show the screen wait until it shows it: the
// program takes none that the user could not see the answer to.
bool TerminalBackend::FetchKeys(Keyboard& keys, bool wait) {
  GraphicsWindow* window = state_->window;
  std::deque<DosKey>& typed = state_->typed;
  for (;;) {
    if (int signal = Restore().endingSignal) throw RunInterrupted{signal};
    if (!typed.empty() && !state_->TooSmall()) {
      if (typed.front().scan) {
        keys.PushScan(typed.front().code);
      } else {
        keys.PushChar(typed.front().code, LockState{});
      }
      typed.pop_front();
      return true;
    }
    if (window && window->PumpKeys(keys)) return true;
    timeout(!wait ? kPollMs : window ? kWindowSliceMs : kWaitSliceMs);
    wint_t ch = 0;
    int kind = get_wch(&ch);
    DosKey key;
    if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
      state_->Draw();
    } else if ((kind == KEY_CODE_YES && DosKeyOfTerminalKey(static_cast<int>(ch), key)) ||
               (kind == OK && DosKeyOfTerminalChar(static_cast<char32_t>(ch), key))) {
      typed.push_back(key);
      continue;  // given at the top, once the screen can be seen
    } else if (kind == ERR && TerminalGone()) {
      throw RunInterrupted{SIGHUP};  // hung up, whether or not the signal came
    }
    if (!wait) return true;
  }
}

void TerminalBackend::Show(const TextScreen& text, const Graphics& graphics) {
  if (state_->window && graphics.Mode() != 0) state_->window->Show(graphics);
  // Polling loops show the same screen again and again: it is drawn once.
  if (!Restore().active || (state_->drawn && SameScreen(text, state_->shown))) return;
  state_->shown = text;
  state_->shown.SetListener(nullptr);
  state_->Draw();
  state_->drawn = true;
}

void TerminalBackend::ModeChanged(const Graphics& graphics) {
  if (!state_->window) return;
  if (graphics.Mode() != 0) {
    state_->window->Show(graphics);
  } else {
    state_->window->Hide();
  }
}

void TerminalBackend::Finish(const TextScreen&) {
  state_->GiveBack();
}

void TerminalBackend::Beep() {
  if (Restore().active) beep();
}

}  // namespace q2
