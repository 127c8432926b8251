#include "platform/tool_files.h"

#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace
}  // namespace q2::test
