#include "core/error_trap.h"

#include "test_support.h"

namespace q2::test {
namespace {

TEST(ErrorTrap, TheErrorLineHasOneBlankBeforeTheNumberAndTwoAfter) {
  EXPECT_EQ(ErrorLine(5), "Error 5  committed.");
  EXPECT_EQ(ErrorLine(5).size(), 19u);
  EXPECT_EQ(ErrorLine(53).size(), 20u);
}

TEST(ErrorTrap, AnArmedTrapRecordsEveryFailureAndSpeaksUnlessQuiet) {
  TestProgram t("");
  Program& p = t.P();
  ArmTrap(p);
  EXPECT_EQ(Trapped(p, 53), 53);
  EXPECT_EQ(Trapped(p, 0), 0);
  EXPECT_EQ(p.trap.ErrorNumber, 53);
  p.trap.ErrorTrapQuiet = true;
  Trapped(p, 61);
  DisarmTrap(p);
  EXPECT_EQ(p.trap.ErrorNumber, 61);  // the last failure stays
  EXPECT_EQ(t.ScreenText(), "Error 53  committed.\n");
}

TEST(ErrorTrap, AFailureOutsideAnArmedTrapIsThrown) {
  TestProgram t("");
  try {
    Trapped(t.P(), 5);
    FAIL() << "not thrown";
  } catch (const UnhandledError& e) {
    EXPECT_EQ(e.Number(), 5);
  }
  TrapGuard guard(t.P());
  EXPECT_NO_THROW(Trapped(t.P(), 5));
}

}  // namespace
}  // namespace q2::test
