#include "platform/text_screen.h"

#include <algorithm>

namespace q2 {

std::array<std::array<std::uint8_t, kScreenColumns>, kScreenRows> TextScreen::Blank() {
  std::array<std::array<std::uint8_t, kScreenColumns>, kScreenRows> cells{};
  for (auto& row : cells) row.fill(' ');
  return cells;
}

void TextScreen::LineFeed() {
  pendingWrap_ = false;
  column_ = 1;
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  if (listener_) {
    listener_->RowScrolledOff(
        std::string_view(reinterpret_cast<const char*>(cells_[0].data()), kScreenColumns));
  }
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(' ');
}

void TextScreen::NewLine() {
  LineFeed();
}

void TextScreen::PutGlyph(std::uint8_t byte) {
  if (pendingWrap_) LineFeed();
  cells_[row_ - 1][column_ - 1] = byte;
  if (column_ == kScreenColumns) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

void TextScreen::Print(std::string_view bytes) {
  for (char ch : bytes) {
    auto byte = static_cast<std::uint8_t>(ch);
    switch (byte) {
      case 7:
        Beep();
        break;
      case 9: {
        if (pendingWrap_) LineFeed();
        int next = ((column_ - 1) / 8 + 1) * 8 + 1;
        if (next > kScreenColumns) {
          LineFeed();
        } else {
          column_ = next;
        }
        break;
      }
      case 10:
      case 13:
        LineFeed();
        break;
      case 11:
        Locate(1, 1);
        break;
      case 12:
        Clear();
        break;
      case 28:
        Locate(row_, column_ + 1);
        break;
      case 29:
        Locate(row_, column_ - 1);
        break;
      case 30:
        Locate(row_ - 1, column_);
        break;
      case 31:
        Locate(row_ + 1, column_);
        break;
      default:
        PutGlyph(byte);
    }
  }
}

void TextScreen::Clear() {
  if (listener_) listener_->BeforeClear(*this);
  cells_ = Blank();
  row_ = 1;
  column_ = 1;
  pendingWrap_ = false;
}

void TextScreen::Beep() {
  if (listener_) listener_->Beep();
}

void TextScreen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, kScreenRows);
  column_ = std::clamp(column, 1, kScreenColumns);
  pendingWrap_ = false;
}

std::uint8_t TextScreen::CharAt(int row, int column) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return 0;
  return cells_[row - 1][column - 1];
}

std::string TextScreen::RowText(int row) const {
  if (row < 1 || row > kScreenRows) return std::string(kScreenColumns, ' ');
  return std::string(reinterpret_cast<const char*>(cells_[row - 1].data()), kScreenColumns);
}

int TextScreen::LastUsedRow() const {
  for (int r = kScreenRows; r >= 1; --r) {
    for (auto c : cells_[r - 1]) {
      if (c != ' ' && c != 0) return r;
    }
  }
  return 0;
}

}  // namespace q2
