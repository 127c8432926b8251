// The headless backend: keys are the bytes of an input stream (13 or 10 is Enter, 13 10
// counts once, 0 then a scan code is a key without a character, 22 is the hot key), and the
// screen is logged as UTF-8 text: every row that scrolls off the top; at each clear (and
// each change of screen mode) the rows down to the last non-blank one and a line holding a
// form feed; at the end the rows down to the last non-blank one. Trailing blanks are cut.
#pragma once
#include <cstdio>
#include <string>

#include "platform/backend.h"

namespace q2 {

// Makes the snapshot folder `dir` with its missing parents (an existing folder is fine).
// Returns false with a message in `error` when it cannot be made or is not a folder.
bool MakeSnapshotFolder(const std::string& dir, std::string& error);

class HeadlessBackend : public Backend {
 public:
  // Reads keys from file descriptor `inputFd`, writes the log to `log`. With a snapshot
  // directory, each wait for a key in a graphics mode saves DIR/screen-NNN.png, once.
  HeadlessBackend(int inputFd, std::FILE* log, std::string snapshotDir = {});

  bool FetchKeys(Keyboard& keys, bool wait) override;
  void Show(const TextScreen& text, const Graphics& graphics) override;
  void Finish(const TextScreen& text) override;
  void RowScrolledOff(std::string_view row) override;
  void BeforeClear(const TextScreen& screen) override;
  void Beep() override {}

 private:
  int NextByte();  // -1 at the end of input
  void LogRow(std::string_view row);
  void LogScreen(const TextScreen& text);

  int fd_;
  std::FILE* log_;
  std::string snapshotDir_;
  unsigned char buffer_[4096];
  int have_ = 0;
  int next_ = 0;
  bool lastWasCr_ = false;
  bool ended_ = false;
  int snapshots_ = 0;
  bool shown_ = false;  // this wait's snapshot is saved; a key delivered starts a new wait
};

}  // namespace q2
