#include "platform/tool_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "platform/tool_streams.h"
#include "test_support.h"

namespace q2::test {
namespace {

class ToolFilesTest : public TempDirTest {};

TEST_F(ToolFilesTest, TheSameFileHoweverItsPathIsSpelled) {
  WriteBytes("lot.txt", "a");
  WriteBytes("other.txt", "a");
  ASSERT_EQ(::symlink("lot.txt", "link.txt"), 0);
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  EXPECT_TRUE(IsSameFile("lot.txt", "./lot.txt"));
  EXPECT_TRUE(IsSameFile("lot.txt", "link.txt"));
  EXPECT_TRUE(IsSameFile("lot.txt", "sub/../lot.txt"));
  EXPECT_FALSE(IsSameFile("lot.txt", "other.txt"));
  EXPECT_FALSE(IsSameFile("lot.txt", "missing.txt"));
  EXPECT_FALSE(IsSameFile("missing.txt", "missing.txt"));
}

// What a tool prints passes through in pieces of any size, and only the controls change.
TEST(VisibleControlsBufferTest, ShowsEveryControlButTheLineEndAsItsEscape) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"plain \xc2\xb0 text\n", "plain \xc2\xb0 text\n"},
      {"a\x1b[2Jb", "a\\u001b[2Jb"},
      {"bell\a tab\t del\x7f", "bell\\u0007 tab\\u0009 del\\u007f"},
      {"csv\r\nline\r", "csv\r\nline\\u000d"},
      {"\r\r\n", "\\u000d\r\n"},
      {"c1 \xc2\x9b"
       "31m \xc2\x85",
       "c1 \\u009b31m \\u0085"},
      {"\xc2", "\xc2"},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{100}}) {
      SCOPED_TRACE(std::string(c.text) + " in pieces of " + std::to_string(piece));
      std::stringbuf target;
      VisibleControlsBuffer visible(target);
      std::ostream out(&visible);
      std::string text = c.text;
      for (std::size_t at = 0; at < text.size(); at += piece) out << text.substr(at, piece);
      EXPECT_TRUE(visible.Finish());
      EXPECT_EQ(target.str(), c.shown);
    }
  }
}

}  // namespace
}  // namespace q2::test
