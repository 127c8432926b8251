// The headless contract that scripts rely on: keys from the input bytes, the screen log.
#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace q2 {
namespace {

// A headless backend reading `input` and logging into memory, with a screen attached.
class Headless {
 public:
  explicit Headless(std::string_view input) {
    in_ = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in_);
    std::rewind(in_);
    log_ = ::open_memstream(&buffer_, &size_);
    backend_ = std::make_unique<HeadlessBackend>(::fileno(in_), log_);
    screen.SetListener(backend_.get());
  }
  ~Headless() {
    backend_.reset();
    std::fclose(log_);
    std::free(buffer_);
    std::fclose(in_);
  }
  HeadlessBackend& Backend() { return *backend_; }
  std::string Log() {
    std::fflush(log_);
    return std::string(buffer_, size_);
  }
  // Every key the input gives, as the keyboard buffer holds them; -1 marks a hot key.
  std::vector<int> AllKeys() {
    std::vector<int> got;
    while (backend_->FetchKeys(keys, true)) {
      if (keys.TakeHotKey()) got.push_back(-1);
      while (!keys.Empty()) got.push_back(keys.Pop());
    }
    return got;
  }

  TextScreen screen;
  Keyboard keys;

 private:
  std::FILE* in_;
  std::FILE* log_;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::unique_ptr<HeadlessBackend> backend_;
};

TEST(HeadlessBackend, InputBytesAreKeysWithEnterCountedOnceAndScanCodesAfterZero) {
  Headless h(std::string("a\r\nb\n\rc\x1b\b\x16") + std::string("\0H\0\x3b", 4) + "\r");
  EXPECT_EQ(h.AllKeys(),
            (std::vector<int>{'a', 13, 'b', 13, 13, 'c', 27, 8, -1, 0, 72, 0, 59, 13}));
}

TEST(HeadlessBackend, AZeroWithoutItsScanCodeIsTheEndOfInput) {
  Headless h(std::string("x\0", 2));
  EXPECT_EQ(h.AllKeys(), std::vector<int>{'x'});
}

TEST(HeadlessBackend, LogsScrolledRowsEachClearAndTheFinalScreen) {
  Headless h("");
  for (int i = 1; i <= 27; ++i) h.screen.Print("row " + std::to_string(i) + "   \r");
  h.screen.Print("last \xF8 ");  // CP437 degree sign, trailing blanks cut
  h.screen.Clear();
  h.screen.Clear();  // an empty screen still gives its form feed
  h.screen.Locate(3, 5);
  h.screen.Print("\xE3\xF1");
  h.Backend().Finish(h.screen);
  std::string expected;
  for (int i = 1; i <= 3; ++i) expected += "row " + std::to_string(i) + "\n";  // scrolled off
  for (int i = 4; i <= 27; ++i) expected += "row " + std::to_string(i) + "\n";
  expected += "last \u00b0\n\f\n\f\n\n\n    \u03c0\u00b1\n";
  EXPECT_EQ(h.Log(), expected);
}

}  // namespace
}  // namespace q2
