// The 80 x 25 text screen of code-page-437 cells, kept apart from any terminal or window.
// Printing follows the rules of a PC screen: wrap at column 80, scroll at row 25, and the
// control characters 7, 9, 10, 11, 12, 13 and 28 to 31 act instead of showing a glyph.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace q2 {

class TextScreen;

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

enum class CursorShape { kNormal, kBlock };

// Told by the screen what happens to it; the backends log or redraw from these calls.
class ScreenListener {
 public:
  virtual ~ScreenListener() = default;
  virtual void RowScrolledOff(std::string_view row) = 0;   // a row leaves the top, its 80 bytes
  virtual void BeforeClear(const TextScreen& screen) = 0;  // about to be cleared
  virtual void Beep() = 0;                                 // character 7 or an explicit beep
};

class TextScreen {
 public:
  void SetListener(ScreenListener* listener) { listener_ = listener; }

  // Prints CP437 bytes at the cursor, with the control characters acting as on a PC.
  void Print(std::string_view bytes);
  // Ends the line: the cursor goes to column 1 of the next row, scrolling at the bottom.
  void NewLine();
  // Blanks every cell and homes the cursor; the listener hears of it first.
  void Clear();
  void Beep();

  // Row 1..25, column 1..80; values outside are brought into range.
  void Locate(int row, int column);
  int Row() const { return row_; }
  int Column() const { return column_; }
  // Columns already used on the cursor's row, counted from 0 (80 after a full row).
  int OutputColumn() const { return pendingWrap_ ? kScreenColumns : column_ - 1; }
  void SetCursorShape(CursorShape shape) { shape_ = shape; }
  CursorShape Shape() const { return shape_; }

  // The byte in a cell (row 1..25, column 1..80); 0 when outside the screen.
  std::uint8_t CharAt(int row, int column) const;
  // The 80 bytes of a row, 1..25.
  std::string RowText(int row) const;
  // The last row holding anything but blanks, 0 for an empty screen.
  int LastUsedRow() const;

 private:
  void PutGlyph(std::uint8_t byte);
  void LineFeed();

  std::array<std::array<std::uint8_t, kScreenColumns>, kScreenRows> cells_ = Blank();
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;  // the last glyph filled column 80; the next one starts a new row
  CursorShape shape_ = CursorShape::kNormal;
  ScreenListener* listener_ = nullptr;

  static std::array<std::array<std::uint8_t, kScreenColumns>, kScreenRows> Blank();
};

}  // namespace q2
