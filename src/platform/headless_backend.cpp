#include "platform/headless_backend.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/cp437.h"
#include "platform/png_file.h"

namespace q2 {

bool MakeSnapshotFolder(const std::string& dir, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(dir, failure);
  if (!failure && std::filesystem::is_directory(dir, failure)) return true;
  error = "cannot make the snapshot folder " + dir +
          (failure ? ": " + failure.message() : std::string(": not a folder"));
  return false;
}

HeadlessBackend::HeadlessBackend(int inputFd, std::FILE* log, std::string snapshotDir)
    : fd_(inputFd), log_(log), snapshotDir_(std::move(snapshotDir)) {}

int HeadlessBackend::NextByte() {
  if (next_ == have_) {
    if (ended_) return -1;
    ssize_t n;
    do {
      n = ::read(fd_, buffer_, sizeof buffer_);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
      ended_ = true;
      return -1;
    }
    have_ = static_cast<int>(n);
    next_ = 0;
  }
  return buffer_[next_++];
}

bool HeadlessBackend::FetchKeys(Keyboard& keys, bool /*wait*/) {
  for (;;) {
    int b = NextByte();
    if (b < 0) return false;
    bool wasCr = lastWasCr_;
    lastWasCr_ = b == 13;
    if (b == 10) {
      if (wasCr) continue;
      keys.PushChar(13);
    } else if (b == 0) {
      int scanCode = NextByte();
      if (scanCode < 0) return false;
      keys.PushScan(static_cast<std::uint8_t>(scanCode));
    } else {
      keys.PushChar(static_cast<std::uint8_t>(b));
    }
    // A hot key leaves the buffer empty: the same wait goes on, and is not shown again.
    if (!keys.Empty()) shown_ = false;
    return true;
  }
}

void HeadlessBackend::LogRow(std::string_view row) {
  std::size_t end = row.size();
  while (end > 0 && (row[end - 1] == ' ' || row[end - 1] == '\0')) --end;
  std::string line = Cp437ToUtf8(row.substr(0, end));
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), log_);
}

void HeadlessBackend::LogScreen(const TextScreen& text) {
  int last = text.LastUsedRow();
  for (int r = 1; r <= last; ++r) LogRow(text.RowText(r));
}

void HeadlessBackend::RowScrolledOff(std::string_view row) {
  LogRow(row);
}

void HeadlessBackend::BeforeClear(const TextScreen& screen) {
  LogScreen(screen);
  std::fputs("\f\n", log_);
}

void HeadlessBackend::Show(const TextScreen& /*text*/, const Graphics& graphics) {
  if (snapshotDir_.empty() || graphics.Mode() == 0 || shown_) return;
  shown_ = true;
  char name[32];
  std::snprintf(name, sizeof name, "/screen-%03d.png", ++snapshots_);
  WriteGraphicsPng(graphics, snapshotDir_ + name);
}

void HeadlessBackend::Finish(const TextScreen& text) {
  LogScreen(text);
  std::fflush(log_);
}

}  // namespace q2
