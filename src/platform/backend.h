// What the program needs from the machine it shows itself on: keys in, the screen out.
// One backend runs per process: headless (scripts and tests), terminal, or window.
#pragma once
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace q2 {

// Thrown when the program waits for a key and no key can ever come (headless input ended).
struct InputEnded {};

// Thrown when the user or the system asks the run to end while it waits for a key or polls
// (Ctrl-C, SIGTERM, a hang-up of the terminal): `signal` is the signal that asked.
struct RunInterrupted {
  int signal;
};

class Backend : public ScreenListener {
 public:
  // Moves keys into the buffer, one key event per call at most, so that a hot key is seen in
  // its place among the other keys. With `wait`, blocks until a key event arrived.
  // Returns false when the input has ended for good; throws RunInterrupted when the run has
  // been asked to end.
  virtual bool FetchKeys(Keyboard& keys, bool wait) = 0;
  // Called each time the program is about to wait for a key: the user must see this screen.
  virtual void Show(const TextScreen& text, const Graphics& graphics) = 0;
  // Called once when the program ends, by Q or because the input ended.
  virtual void Finish(const TextScreen& text) = 0;
  // Called after the screen mode changed (0 = text mode).
  virtual void ModeChanged(const Graphics&) {}
};

}  // namespace q2
