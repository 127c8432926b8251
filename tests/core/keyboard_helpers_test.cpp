// The keyboard functions, each fed a key script on a headless screen.
#include "core/keyboard_helpers.h"

#include <string>

#include "core/screen_output.h"
#include "platform/cp437.h"
#include "test_support.h"

namespace q2::test {
namespace {

std::string Arrow(char scanCode) {
  return std::string(1, '\0') + scanCode;
}

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

struct TextCase {
  std::string keys;
  std::string item;
  int redos;
};

TEST(TypedItemEntry, TextItemsSplitAtCommasOutsideQuotes) {
  const TextCase cases[] = {
      {"FARM.QRB\r", "FARM.QRB", 0},
      {"  spaced out  \r", "spaced out", 0},
      {"\r", "", 0},
      {"ONE.QRB,TWO.QRB\r\"ONE.QRB,TWO.QRB\"\r", "ONE.QRB,TWO.QRB", 1},
      {"a,b\rc,d\re\r", "e", 2},
      {"\"quoted\"\r", "quoted", 0},
  };
  for (const auto& c : cases) {
    TestProgram t(c.keys);
    EXPECT_EQ(TypedText(t.P(), "File name", kAsk), c.item) << c.keys;
    EXPECT_EQ(Count(t.ScreenText(), "Redo from start\n"), c.redos) << c.keys;
    EXPECT_EQ(Count(t.ScreenText(), "File name?"), c.redos + 1) << c.keys;
  }
}

struct NumberCase {
  ItemKind kind;
  std::string keys;
  double value;
  int redos;
};

TEST(TypedItemEntry, NumberItemsAreZeroWhenEmptyAndMustFitTheirKind) {
  const NumberCase cases[] = {
      {ItemKind::kInt16, "\r", 0, 0},
      {ItemKind::kInt16, "-32768\r", -32768, 0},
      {ItemKind::kInt16, "32767\r", 32767, 0},
      {ItemKind::kInt16, "40000\r7\r", 7, 1},
      {ItemKind::kInt16, "-32769\r12\r", 12, 1},
      {ItemKind::kInt16, "abc\r3\r", 3, 1},
      {ItemKind::kInt16, "1,2\r4\r", 4, 1},
      {ItemKind::kInt32, "70000\r", 70000, 0},
      {ItemKind::kSingle, "\r", 0, 0},
      {ItemKind::kSingle, "1.5E3\r", 1500, 0},
      {ItemKind::kSingle, "-.25\r", -0.25, 0},
      {ItemKind::kSingle, " +2 \r", 2, 0},
      {ItemKind::kSingle, "1e\r1.\r", 1, 1},
  };
  for (const auto& c : cases) {
    TestProgram t(c.keys);
    double value = 0;
    switch (c.kind) {
      case ItemKind::kInt16:
        value = TypedInt16(t.P(), "Count", kAsk);
        break;
      case ItemKind::kInt32:
        value = TypedInt32(t.P(), "Count", kAsk);
        break;
      default:
        value = TypedSingle(t.P(), "Count", kAsk);
        break;
    }
    EXPECT_EQ(value, c.value) << c.keys;
    EXPECT_EQ(Count(t.ScreenText(), "Redo from start\n"), c.redos) << c.keys;
  }
}

TEST(TypedItemEntry, ThePromptFormDecidesTheQuestionMarkAndTheLineEnd) {
  struct FormCase {
    PromptForm form;
    const char* row;
    int cursorRow;
  };
  const FormCase cases[] = {
      {kAsk, "Name? abc", 2},
      {kPlain, "Nameabc", 2},
      {kAskStay, "Name? abc", 1},
      {kPlainStay, "Nameabc", 1},
  };
  for (const auto& c : cases) {
    TestProgram t("abc\r");
    TypedText(t.P(), "Name", c.form);
    EXPECT_EQ(t.ScreenText(), std::string(c.row) + "\n");
    EXPECT_EQ(t.P().console.Screen().Row(), c.cursorRow) << c.row;
  }
}

TEST(LineEntry, EchoesTakesBackspaceAndEscAndKeepsCommasAndQuotes) {
  struct LineCase {
    std::string keys;
    std::string line;
  };
  const LineCase cases[] = {
      {"ab\bc, \"d\"\r", "ac, \"d\""},
      {"abc\x1bxy\r", "xy"},
      {"\b\bok\r", "ok"},
      {"a" + Arrow('H') + "b\r", "ab"},
  };
  for (const auto& c : cases) {
    TestProgram t(c.keys);
    EXPECT_EQ(LineEntry(t.P(), "Remark: "), c.line);
    EXPECT_EQ(t.ScreenText(), "Remark: " + c.line + "\n");
    EXPECT_EQ(t.P().console.Screen().Row(), 2);
  }
}

TEST(AnswerKey, EveryKeyButTheOtherLetterLeavesTheDefault) {
  struct AnswerCase {
    std::string keys;
    std::uint8_t key;
    std::string screen;
  };
  const AnswerCase cases[] = {
      {"y", 'Y', "Save it first? Y\n"},        {"Y", 'Y', "Save it first? Y\n"},
      {"\r", 13, "Save it first? Y\n"},  // Enter ends the line where it is printed
      {"\x1b", 27, "Save it first? \u2190\n"}, {" ", ' ', "Save it first?\n"},
      {"n", 'N', "Save it first? N\n"},
  };
  for (const auto& c : cases) {
    TestProgram t(c.keys);
    Say(t.P(), "Save it first? Y");
    std::uint8_t key = AnswerKey(t.P());
    EXPECT_EQ(key, c.key) << c.keys;
    EXPECT_EQ(key == 'N', c.key == 'N');
    EXPECT_EQ(t.ScreenText(), c.screen) << c.keys;
    EXPECT_EQ(t.P().console.Screen().Shape(), CursorShape::kNormal);
  }
}

TEST(AnswerKey, EnterLeavesAnEmptyLineBelowTheQuestion) {
  TestProgram t("\r");
  Say(t.P(), "Throw out the data? Y");
  AnswerKey(t.P());
  EXPECT_EQ(t.P().console.Screen().Row(), 3);
}

TEST(AnswerKey, InColumnOneTheAnswerGoesOnTheNextLine) {
  TestProgram t("x");
  SayLine(t.P(), "Pick one");
  EXPECT_EQ(AnswerKey(t.P()), 'X');
  EXPECT_EQ(t.ScreenText(), "Pick one\n\nX\n");
}

TEST(AnswerKey, AnArrowGivesZeroAndLeavesItsScanCodeForTheNextRead) {
  TestProgram t(Arrow('H'));
  Say(t.P(), "Go? Y");
  EXPECT_EQ(AnswerKey(t.P()), 0);
  EXPECT_EQ(t.P().console.Keys().Size(), 1u);
  EXPECT_EQ(ReadKey(t.P()), 'H');
}

TEST(StrokeKey, NeitherUpperCasesNorEchoes) {
  TestProgram t("a");
  EXPECT_EQ(StrokeKey(t.P()), 'a');
  EXPECT_EQ(t.ScreenText(), "Stroke my key \u00bf\n");
  EXPECT_EQ(t.P().console.Screen().Row(), 2);
}

TEST(StrokeKey, ThePendingHotKeyLineComesAfterTheKey) {
  TestProgram t("\x16q");
  EXPECT_EQ(StrokeKey(t.P()), 'q');
  EXPECT_EQ(t.ScreenText(), "Stroke my key It won't work unless you turn NumLock ON.\n\u00bf\n");
}

// Counts beeps instead of logging.
struct BeepCounter : ScreenListener {
  void RowScrolledOff(std::string_view) override {}
  void BeforeClear(const TextScreen&) override {}
  void Beep() override { ++beeps; }
  int beeps = 0;
};

// A listing as the directory listing lays it out: the directory on row 1, names in fields of
// 18 columns from columns 1, 19, 37 and 55, the free-space line on row 5, the cursor below.
void LayListing(TextScreen& screen) {
  screen.Print("C:\\SURVEYS\r");
  screen.Print("FARM    .QRB      ROAD    .QRB      A       .QRB      LONGNA~1.QRB\r");
  screen.Print("CREEK   .QRB      B       .\r");
  screen.Print("                  WEST    .PLT\r");
  screen.Print(" 1234567 Bytes free\r");
}

struct PickCase {
  std::string keys;
  std::string result;
  int beeps;
};

TEST(PointAndPick, MovesOverTheListingAndReturnsTheNameUnderThePointer) {
  const PickCase cases[] = {
      {"\r", "FARM.QRB", 0},
      {Arrow('M') + "\r", "ROAD.QRB", 0},
      {Arrow('M') + Arrow('M') + "\r", "A.QRB", 0},
      {Arrow('M') + Arrow('M') + Arrow('M') + "\r", "LONGNA~1.QRB", 0},
      {Arrow('M') + Arrow('M') + Arrow('M') + Arrow('M') + Arrow('K') + "\r", "A.QRB", 1},
      {Arrow('P') + "\r", "CREEK.QRB", 0},
      {Arrow('P') + Arrow('M') + "\r", "B.", 0},
      {Arrow('P') + Arrow('P') + Arrow('M') + "\r", "WEST.PLT", 0},
      {Arrow('P') + Arrow('P') + Arrow('P') + Arrow('H') + "\r", "CREEK.QRB", 1},
      {Arrow('H') + Arrow('K') + "\r", "FARM.QRB", 2},
      {"M\r", "ROAD.QRB", 0},  // typed capitals move like the arrows
      {"PH\r", "FARM.QRB", 0},
      {"MK\r", "FARM.QRB", 0},
      {"hmpk\r", "FARM.QRB", 4},  // lower case beeps
      {"  x\r", "FARM.QRB", 1},   // the space bar is no key; x beeps
      {Arrow('P') + Arrow('P') + "\r" + Arrow('M') + "\r", "WEST.PLT", 0},  // blank cells
      {"\x1b", "\x1b ", 0},
      {Arrow('P') + Arrow('P') + "\r\x1b", "\x1b ", 0},
  };
  for (const auto& c : cases) {
    TestProgram t(c.keys);
    TextScreen& screen = t.P().console.Screen();
    BeepCounter counter;
    screen.SetListener(&counter);
    LayListing(screen);
    EXPECT_EQ(PointAndPick(t.P()), c.result) << Cp437ToUtf8(c.keys);
    EXPECT_EQ(counter.beeps, c.beeps) << Cp437ToUtf8(c.keys);
    EXPECT_EQ(screen.Row(), 5);
    EXPECT_EQ(screen.Column(), 1);
    EXPECT_EQ(screen.RowText(1).substr(0, 50),
              "Arrow keys to point; Enter to select, Esc to abort");
    EXPECT_EQ(screen.RowText(5), std::string(80, ' '));  // the free-space row is blanked
  }
}

TEST(PointAndPick, KeysRunningOutWhileItPollsEndTheRun) {
  TestProgram t("\r" + Arrow('P'));
  TextScreen& screen = t.P().console.Screen();
  screen.Print("DIR\r\r");  // only blank cells under the pointer
  EXPECT_THROW(PointAndPick(t.P()), InputEnded);
}

}  // namespace
}  // namespace q2::test
