#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace q2 {
namespace {

TEST(Cp437, BytesShowAsTheirPcGlyphsAndBack) {
  struct GlyphCase {
    std::uint8_t byte;
    char32_t code;
  };
  const GlyphCase cases[] = {
      {0x41, U'A'},      {0xF8, U'\u00B0'}, {0xE3, U'\u03C0'}, {0xF1, U'\u00B1'}, {0xA8, U'\u00BF'},
      {0x18, U'\u2191'}, {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x01, U'\u263A'}, {0x7F, U'\u2302'},
      {0x80, U'\u00C7'}, {0xB3, U'\u2502'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.code) << int(c.byte);
    EXPECT_EQ(UnicodeToCp437(c.code), c.byte) << int(c.byte);
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');  // 0 shows as a blank
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);
}

TEST(Cp437, EveryByteButZeroSurvivesTheRoundTrip) {
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
  }
}

TEST(Cp437, Utf8WithoutACp437GlyphBecomesAQuestionMark) {
  EXPECT_EQ(Cp437ToUtf8("Azimuth, 360\xF8"), "Azimuth, 360\u00b0");
  EXPECT_EQ(Utf8ToCp437("2\u03c0 rad \u00b1"), "2\xE3 rad \xF1");
  EXPECT_EQ(Utf8ToCp437("\u20ac5"), "?5");
  EXPECT_EQ(Utf8ToCp437("a\x80z"), "a?z");  // a stray continuation byte
}

}  // namespace
}  // namespace q2
