// How the terminal backend turns what ncurses reports into DOS keys.
#include <curses.h>
#include <gtest/gtest.h>

#include "platform/terminal_backend.h"

namespace q2 {
namespace {

TEST(TerminalKeys, KeysWithoutACharacterBecomeTheirScanCodes) {
  struct KeyCase {
    int keyCode;
    bool scan;
    int code;
  };
  const KeyCase cases[] = {
      {KEY_UP, true, 72},     {KEY_DOWN, true, 80},      {KEY_LEFT, true, 75},
      {KEY_RIGHT, true, 77},  {KEY_HOME, true, 71},      {KEY_END, true, 79},
      {KEY_PPAGE, true, 73},  {KEY_NPAGE, true, 81},     {KEY_IC, true, 82},
      {KEY_DC, true, 83},     {KEY_A1, true, 71},        {KEY_A3, true, 73},
      {KEY_C1, true, 79},     {KEY_C3, true, 81},        {KEY_B2, true, 76},
      {KEY_F(1), true, 59},   {KEY_F(10), true, 68},     {KEY_F(12), true, 134},
      {KEY_ENTER, false, 13}, {KEY_BACKSPACE, false, 8},
  };
  for (const auto& c : cases) {
    DosKey key;
    ASSERT_TRUE(DosKeyOfTerminalKey(c.keyCode, key)) << c.keyCode;
    EXPECT_EQ(key.scan, c.scan) << c.keyCode;
    EXPECT_EQ(key.code, c.code) << c.keyCode;
  }
  DosKey key;
  EXPECT_FALSE(DosKeyOfTerminalKey(KEY_MOUSE, key));
}

TEST(TerminalKeys, TypedCharactersBecomeDosCharacters) {
  struct CharCase {
    char32_t code;
    int dos;  // -1: no key
  };
  const CharCase cases[] = {
      {U'a', 'a'}, {13, 13}, {10, 13},          {127, 8},          {8, 8},
      {27, 27},    {22, 22}, {U'\u00b0', 0xF8}, {U'\u00e9', 0x82}, {U'\u20ac', -1},
  };
  for (const auto& c : cases) {
    DosKey key;
    bool known = DosKeyOfTerminalChar(c.code, key);
    EXPECT_EQ(known, c.dos >= 0) << int(c.code);
    if (known) {
      EXPECT_FALSE(key.scan);
      EXPECT_EQ(key.code, c.dos) << int(c.code);
    }
  }
}

}  // namespace
}  // namespace q2
