#include <gtest/gtest.h>

#include <string>

#include "deed/description_text.h"

namespace q2::deed {
namespace {

// A token far along its line, a word longer than most texts and the tokens of a long text
// keep their place, text and neighbours as any other token does.
TEST(DeedTokens, TokensFarAlongALineOrLongKeepTheirPlaces) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t token;
    int line;
    int column;
    std::size_t length;
    bool spaceBefore;
    bool lineBefore;
  };
  const std::string word(20000, 'b');
  std::string many;
  for (int k = 0; k < 10000; ++k) many += "w ";
  const Case cases[] = {
      {"a column past 65,535", std::string(70000, ' ') + "N 10 E", 1, 3, 70003, 2, true, false},
      {"after it on its line", std::string(70000, ' ') + "N 10 E", 2, 3, 70006, 1, true, false},
      {"a word of 20,000 letters", "a " + word + " c", 1, 3, 3, 20000, true, false},
      {"the token after it", "a " + word + " c", 2, 3, 20004, 1, true, false},
      {"a line after a far one", std::string(70000, ' ') + "x\r\n" + "y", 1, 4, 1, 1, true, true},
      {"°, two bytes, one column", std::string(70000, ' ') + "45°30'", 3, 3, 70006, 1, false,
       false},
      {"the last of 10,000 tokens", many, 9999, 3, 19999, 1, true, false},
  };
  for (const Case& c : cases) {
    Tokens t;
    ASSERT_FALSE(Tokenize(c.text, 0, c.text.size(), 3, 1, t)) << c.name;
    ASSERT_LT(c.token, t.size()) << c.name;
    Token token = t[c.token];
    EXPECT_EQ(token.line, c.line) << c.name;
    EXPECT_EQ(token.column, c.column) << c.name;
    EXPECT_EQ(token.text.size(), c.length) << c.name;
    EXPECT_EQ(token.spaceBefore, c.spaceBefore) << c.name;
    EXPECT_EQ(token.lineBefore, c.lineBefore) << c.name;
    Refusal refusal = t.RefuseAt(c.token, "x");
    EXPECT_EQ(refusal.line, c.line) << c.name;
    EXPECT_EQ(refusal.column, c.column) << c.name;
  }
}

}  // namespace
}  // namespace q2::deed
