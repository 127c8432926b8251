#include "files/directory_listing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/error_trap.h"
#include "test_support.h"

namespace q2 {
namespace {

TEST(ListingField, PadsNameAndExtensionToEighteenColumns) {
  struct Case {
    const char* name;
    bool directory;
    const char* field;
  };
  const Case cases[] = {
      {"SURVEY.QRB", false, "SURVEY  .QRB      "}, {"..", true, "..          <DIR> "},
      {"README", false, "README            "},     {"A.B", false, "A       .B        "},
      {"DATA", true, "DATA        <DIR> "},        {"LONGNA~1.QRB", false, "LONGNA~1.QRB      "},
  };
  for (const auto& c : cases) EXPECT_EQ(ListingField(c.name, c.directory), c.field) << c.name;
}

class Listing : public test::TempDirTest {};

TEST_F(Listing, PrintsTheDirectoryFourNamesALineAndTheFreeSpace) {
  for (const char* name : {"A.QRB", "B.QRB", "C.DAT", "D", "longer name.qrb"})
    test::WriteBytes(name, "");
  std::filesystem::create_directory("SUB");
  test::TestProgram t("");
  t.LoadTables();
  EXPECT_EQ(PrintListing(t.P(), ""), 0);
  std::string screen = t.ScreenText();
  std::string first = screen.substr(0, screen.find('\n'));
  EXPECT_EQ(first, std::filesystem::current_path().string());
  EXPECT_NE(screen.find("\n..          <DIR> A       .QRB      B       .QRB      C       .DAT\n"
                        "D                 SUB         <DIR> LONGER~1.QRB\n "),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find(" Bytes free\n"), std::string::npos) << screen;
}

TEST_F(Listing, NothingMatchingPrintsTheFirstLineAndFailsWith53) {
  test::WriteBytes("A.DAT", "");
  test::TestProgram t("");
  t.LoadTables();
  Program& p = t.P();
  {
    TrapGuard trap(p);
    EXPECT_EQ(PrintListing(p, "*.QRB"), 53);
  }
  EXPECT_EQ(p.trap.ErrorNumber, 53);
  EXPECT_EQ(t.ScreenText(), std::filesystem::current_path().string() + "\n");
  EXPECT_THROW(PrintListing(p, "*.QRB"), UnhandledError);
}

}  // namespace
}  // namespace q2
