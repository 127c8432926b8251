#include "platform/disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace q2 {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class RealDiskTest : public test::TempDirTest {
 protected:
  RealDisk disk_;
};

TEST_F(RealDiskTest, ResolvesANameWithoutRegardToCaseAndByItsAlias) {
  WriteBytes("SURVEY.QRB", "s");
  WriteBytes("long name one.qrb", "l1");
  WriteBytes("long name two.qrb", "l2");
  std::filesystem::create_directory("sub");
  WriteBytes("sub/Inner.Dat", "i");
  struct Case {
    const char* typed;
    const char* resolved;
  };
  const Case cases[] = {
      {"SURVEY.QRB", "SURVEY.QRB"},
      {"survey.qrb", "SURVEY.QRB"},
      {"LONGNA~1.QRB", "long name one.qrb"},
      {"longna~2.qrb", "long name two.qrb"},
      {"SUB/INNER.DAT", "SUB/INNER.DAT"},
      {"sub/INNER.DAT", "sub/Inner.Dat"},
      {"nothing", "nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(disk_.Resolve(c.typed), c.resolved) << c.typed;
  std::string contents;
  EXPECT_EQ(disk_.ReadFile("LONGNA~2.QRB", contents), 0);
  EXPECT_EQ(contents, "l2");
}

TEST_F(RealDiskTest, ListsInShortFormsWithWildcards) {
  for (const char* name : {"b.qrb", "A.QRB", "notes.text", "x.y.qrb", ".hidden", "n\nl.qrb"})
    WriteBytes(name, "");
  std::filesystem::create_directory("DIR");
  std::vector<DirEntry> entries;
  ASSERT_EQ(disk_.List("", entries), 0);
  std::vector<std::string> shown;
  for (const auto& e : entries) shown.push_back(e.shownName + (e.directory ? "/" : ""));
  EXPECT_EQ(shown, (std::vector<std::string>{"../", "A.QRB", "DIR/", "b.qrb", "NL~1.QRB",
                                             "NOTES~1.TEX", "XY~1.QRB"}));
  ASSERT_EQ(disk_.List("*.qrb", entries), 0);
  EXPECT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[3].realName, "x.y.qrb");
  EXPECT_EQ(disk_.List("*.DAT", entries), 53);
  EXPECT_EQ(disk_.List("nodir/*", entries), 76);
}

TEST_F(RealDiskTest, FailuresBecomeTheProgramsErrorNumbers) {
  WriteBytes("afile", "");
  std::filesystem::create_directory("adir");
  std::string contents;
  struct Case {
    const char* name;
    int read;
    int write;
  };
  const Case cases[] = {
      {"missing.qrb", 53, 0}, {"nodir/x.qrb", 76, 76}, {"afile/x.qrb", 76, 76},
      {"adir", 75, 75},       {"/proc/x.qrb", 53, 53},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(disk_.ReadFile(c.name, contents), c.read) << c.name;
    EXPECT_EQ(disk_.CheckReadable(c.name), c.read) << c.name;
    EXPECT_EQ(disk_.WriteReplacing(c.name, "x"), c.write) << c.name;
  }
}

TEST_F(RealDiskTest, RefusesToReadAFileLargerThanTheLimit) {
  WriteBytes("HUGE.QRB", "");
  std::string contents = "left over";
  std::filesystem::resize_file("HUGE.QRB", kLargestReadableFile + 1);  // sparse: no disk used
  EXPECT_EQ(disk_.ReadFile("HUGE.QRB", contents), 75);
  EXPECT_EQ(contents, "");
  EXPECT_EQ(disk_.CheckReadable("HUGE.QRB"), 0);  // it exists: W still asks to overwrite it
  std::filesystem::resize_file("HUGE.QRB", kLargestReadableFile);
  EXPECT_EQ(disk_.ReadFile("HUGE.QRB", contents), 0);
  EXPECT_EQ(static_cast<long long>(contents.size()), kLargestReadableFile);
}

TEST_F(RealDiskTest, ReplacesAFileWholeKeepingItsPermissions) {
  WriteBytes("S.QRB", "old");
  ::chmod("S.QRB", 0640);
  EXPECT_EQ(disk_.WriteReplacing("s.qrb", "new"), 0);
  EXPECT_EQ(ReadBytes("S.QRB"), "new");
  struct stat st;
  ASSERT_EQ(::stat("S.QRB", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  int names = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++names;
  EXPECT_EQ(names, 1);
}

int NamesIn(const char* dir) {
  int names = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++names;
  return names;
}

TEST_F(RealDiskTest, SavesThroughASymbolicLinkAndKeepsTheLink) {
  std::filesystem::create_directory("real");
  WriteBytes("real/S.QRB", "old");
  ::chmod("real/S.QRB", 0604);
  std::filesystem::create_symlink("real/S.QRB", "LINK.QRB");
  std::filesystem::create_symlink("LINK.QRB", "CHAIN.QRB");
  std::filesystem::create_symlink(std::filesystem::absolute("real/NEW.QRB"), "NEW.QRB");
  struct Case {
    const char* typed;
    const char* link;
    const char* file;  // what the link points to at last
  };
  const Case cases[] = {{"LINK.QRB", "LINK.QRB", "real/S.QRB"},
                        {"chain.qrb", "CHAIN.QRB", "real/S.QRB"},
                        {"NEW.QRB", "NEW.QRB", "real/NEW.QRB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(disk_.WriteReplacing(c.typed, c.typed), 0);
    EXPECT_EQ(ReadBytes(c.file), c.typed);
    EXPECT_TRUE(std::filesystem::is_symlink(c.link));
  }
  struct stat st;
  ASSERT_EQ(::stat("real/S.QRB", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(NamesIn("."), 4);  // no temporary file beside the links
  EXPECT_EQ(NamesIn("real"), 2);
  std::filesystem::create_symlink("LOOP2", "LOOP1");
  std::filesystem::create_symlink("LOOP1", "LOOP2");
  EXPECT_EQ(disk_.WriteReplacing("LOOP1", "x"), 76);
  EXPECT_TRUE(std::filesystem::is_symlink("LOOP1"));
}

// A file the user may not write is refused with 70 and left as it is, by the superuser too.
TEST_F(RealDiskTest, RefusesAFileTheUserMayNotWrite) {
  struct Case {
    const char* what;
    mode_t mode;
    bool foreign;  // owned by another user (only the superuser can make one)
    int result;
  };
  const Case cases[] = {
      {"write-protected", 0444, false, 70},
      {"another user's, not writable for others", 0644, true, 70},
      {"another user's, writable for all", 0666, true, 0},
      {"the user's own", 0600, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.foreign && ::geteuid() != 0) continue;
    WriteBytes("S.QRB", "old");
    ASSERT_EQ(::chmod("S.QRB", c.mode), 0);
    if (c.foreign) {
      ASSERT_EQ(::chown("S.QRB", 4242, 4242), 0);
    }
    EXPECT_EQ(disk_.WriteReplacing("S.QRB", "new"), c.result);
    EXPECT_EQ(ReadBytes("S.QRB"), c.result == 0 ? "new" : "old");
    struct stat st;
    ASSERT_EQ(::stat("S.QRB", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
    EXPECT_EQ(NamesIn("."), 1);
    std::filesystem::remove("S.QRB");
  }
}

// A device or FIFO, or a link to one, is never unlinked or renamed over: W refuses it (75).
TEST_F(RealDiskTest, NeverReplacesAFifoOrADevice) {
  ASSERT_EQ(::mkfifo("PIPE.QRB", 0666), 0);
  std::filesystem::create_symlink("PIPE.QRB", "TOPIPE.QRB");
  std::filesystem::create_symlink("/dev/null", "NULL.QRB");
  for (const char* name : {"PIPE.QRB", "TOPIPE.QRB", "NULL.QRB"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(disk_.WriteReplacing(name, "new"), 75);
  }
  EXPECT_TRUE(std::filesystem::is_fifo("PIPE.QRB"));
  EXPECT_TRUE(std::filesystem::is_symlink("TOPIPE.QRB"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(NamesIn("."), 3);
}

}  // namespace
}  // namespace q2
