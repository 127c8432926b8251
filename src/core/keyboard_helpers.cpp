#include "core/keyboard_helpers.h"

#include <cmath>
#include <cstdlib>

#include "core/program.h"
#include "core/screen_output.h"
#include "model/typed_text.h"

namespace q2 {
namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kBackspace = 8;

// Moves the cursor one cell back and blanks that cell.
void RubOut(TextScreen& screen) {
  int row = screen.Row(), column = screen.Column();
  if (screen.OutputColumn() == kScreenColumns) {
    column = kScreenColumns;
  } else if (column > 1) {
    --column;
  } else if (row > 1) {
    --row;
    column = kScreenColumns;
  }
  screen.Locate(row, column);
  screen.Print(" ");
  screen.Locate(row, column);
}

// A typed line with echo: Backspace takes back one character, Esc the whole line; keys
// without a character and other control keys are ignored. Enter ends it.
std::string TypeLine(Program& p) {
  TextScreen& screen = p.console.Screen();
  std::string line;
  for (;;) {
    std::uint8_t k = p.console.WaitKey();
    if (k == kEnter) break;
    if (k == 0) {
      p.console.WaitKey();
    } else if (k == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        RubOut(screen);
      }
    } else if (k == kEsc) {
      for (std::size_t i = 0; i < line.size(); ++i) RubOut(screen);
      line.clear();
    } else if (k >= 32) {
      line += static_cast<char>(k);
      screen.Print(std::string_view(reinterpret_cast<const char*>(&k), 1));
    }
  }
  StepBoundary(p);
  return line;
}

// The prompt, the typed line and its one item, asked again until the item is valid.
void TypedItem(Program& p, std::string_view prompt, PromptForm form, ItemKind kind,
               std::string& text, double& number) {
  for (;;) {
    Say(p, prompt);
    if (form.questionMark) Say(p, "? ");
    std::string line = TypeLine(p);
    if (SplitItem(line, kind, text, number)) {
      if (!form.stayOnLine) EndLine(p);
      return;
    }
    if (p.console.Screen().OutputColumn() != 0) EndLine(p);
    SayLine(p, "Redo from start");
  }
}

}  // namespace

void StepBoundary(Program& p) {
  if (p.console.Keys().TakeHotKey()) SayLine(p, "It won't work unless you turn NumLock ON.");
}

std::uint8_t ReadKey(Program& p) {
  std::uint8_t k = p.console.WaitKey();
  StepBoundary(p);
  return k;
}

std::uint8_t StrokeKey(Program& p) {
  Say(p, "Stroke my key ");
  std::uint8_t k = ReadKey(p);
  p.console.Screen().Print("\xA8");
  EndLine(p);
  return k;
}

std::uint8_t AnswerKey(Program& p) {
  TextScreen& screen = p.console.Screen();
  int c = screen.OutputColumn() + 1;
  if (c == 1) {
    screen.NewLine();
  } else {
    screen.Locate(screen.Row(), c - 1);
  }
  screen.SetCursorShape(CursorShape::kBlock);
  std::uint8_t k = p.console.WaitKey();
  k = static_cast<std::uint8_t>(UpperLetter(static_cast<char>(k)));
  screen.SetCursorShape(CursorShape::kNormal);
  StepBoundary(p);
  screen.Print(std::string_view(reinterpret_cast<const char*>(&k), 1));
  screen.NewLine();
  return k;
}

std::string TypedText(Program& p, std::string_view prompt, PromptForm form) {
  std::string text;
  double number;
  TypedItem(p, prompt, form, ItemKind::kText, text, number);
  return text;
}

float TypedSingle(Program& p, std::string_view prompt, PromptForm form) {
  std::string text;
  double number;
  TypedItem(p, prompt, form, ItemKind::kSingle, text, number);
  return static_cast<float>(number);
}

float TypedUnitLength(Program& p, std::string_view prompt, PromptForm form, float current) {
  for (;;) {
    std::string text;
    double number;
    TypedItem(p, prompt, form, ItemKind::kSingle, text, number);
    if (text.empty()) return current;
    const float length = static_cast<float>(number);
    if (length > 0) return length;
    if (p.console.Screen().OutputColumn() != 0) EndLine(p);
    SayLine(p, "A unit must be longer than 0 feet.");
  }
}

std::int16_t TypedInt16(Program& p, std::string_view prompt, PromptForm form) {
  std::string text;
  double number;
  TypedItem(p, prompt, form, ItemKind::kInt16, text, number);
  return static_cast<std::int16_t>(number);
}

std::int32_t TypedInt32(Program& p, std::string_view prompt, PromptForm form) {
  std::string text;
  double number;
  TypedItem(p, prompt, form, ItemKind::kInt32, text, number);
  return static_cast<std::int32_t>(number);
}

std::string LineEntry(Program& p, std::string_view prompt) {
  Say(p, prompt);
  std::string line = TypeLine(p);
  EndLine(p);
  return line;
}

std::string PointAndPick(Program& p) {
  TextScreen& screen = p.console.Screen();
  const int b = screen.Row() - 1;
  screen.Locate(b, 1);
  Say(p, std::string(79, ' '));
  EndLine(p);
  screen.Locate(1, 1);
  SayLine(p, "Arrow keys to point; Enter to select, Esc to abort");
  std::string result;
  while (result.empty()) {
    std::string keyText = "  ";
    int k = p.console.PollKey();
    if (k >= 0) {
      keyText[0] = static_cast<char>(k);
      if (k == 0) {
        int scanCode = p.console.PollKey();
        keyText[1] = static_cast<char>(scanCode < 0 ? ' ' : scanCode);
      }
    }
    StepBoundary(p);
    std::size_t end = keyText.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    char key = keyText[end];
    int row = screen.Row(), column = screen.Column();
    auto moveOrBeep = [&screen](bool allowed, int toRow, int toColumn) {
      if (allowed) {
        screen.Locate(toRow, toColumn);
      } else {
        screen.Beep();
      }
    };
    switch (key) {
      case 'H':
        moveOrBeep(row > 2, row - 1, column);
        break;
      case 'M':
        moveOrBeep(column < 50, row, column + 18);
        break;
      case 'P':
        moveOrBeep(row < b - 1, row + 1, column);
        break;
      case 'K':
        moveOrBeep(column > 10, row, column - 18);
        break;
      case kEnter:
        for (int c = column; c <= column + 12; ++c) {
          std::uint8_t ch = screen.CharAt(row, c);
          if (ch != ' ' && ch != 0) result += static_cast<char>(ch);
        }
        break;
      case kEsc:
        result = "\x1B ";
        break;
      default:
        screen.Beep();
    }
  }
  screen.Locate(b, 1);
  return result;
}

}  // namespace q2
