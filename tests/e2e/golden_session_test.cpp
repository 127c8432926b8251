// A whole session of the built program, headless, against the one recorded in
// tests/data/session/: start-up, R of a survey of 99 rows, D to the printer, L, C with the
// misclosure distributed and the area, M to the printer, W to GOLDEN and Q. The screen log,
// the printer's bytes and every file the session writes are the recorded ones byte for
// byte. A change that means to alter them records them anew: run the keys of
// tests/data/session/keys the same way and copy what the run leaves over the old files.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "test_support.h"

namespace q2::test {
namespace {

class GoldenSession : public TempDirTest {};

std::string Recorded(const std::string& name) {
  return ReadBytes(std::string(QUORBEL2_TEST_DATA) + "/session/" + name);
}

TEST_F(GoldenSession, ScreenPrinterAndFilesAreTheRecordedOnesByteForByte) {
  WriteBytes("SPIRAL99.QRB",
             ReadBytes(std::string(QUORBEL2_SOURCE_DIR) + "/bench/data/SPIRAL99.QRB"));
  WriteBytes("keys", Recorded("keys"));
  const std::string command =
      std::string("'") + QUORBEL2_BINARY + "' --headless < keys > screen.log 2> err";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(ReadBytes("err"), "");
  const std::pair<const char*, const char*> files[] = {
      {"screen.log", "screen.log"},
      {"LPT1.PRN", "LPT1.golden"},
      {"GOLDEN.QRB", "GOLDEN.QRB"},
      {"paramtrs.plt", "paramtrs.plt"},
  };
  for (const auto& [written, recorded] : files) {
    const std::string got = ReadBytes(written), want = Recorded(recorded);
    EXPECT_EQ(got.size(), want.size()) << written;
    EXPECT_TRUE(got == want) << written << " differs from tests/data/session/" << recorded;
  }
}

}  // namespace
}  // namespace q2::test
