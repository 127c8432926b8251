#include "plat/monuments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace q2::plat {
namespace {

struct MonumentWord {
  const char* word;
  Monument monument;
};

// Whole words, lower case; the earliest in a phrase names its monument.
// clang-format off
constexpr std::array<MonumentWord, 27> kWords = {{
    {"iron", Monument::kIronPin},   {"pin", Monument::kIronPin},     {"pipe", Monument::kIronPin},
    {"rebar", Monument::kIronPin},  {"rod", Monument::kIronPin},
    {"stone", Monument::kStone},    {"stones", Monument::kStone},    {"rock", Monument::kStone},
    {"stake", Monument::kStake},    {"post", Monument::kStake},
    {"tree", Monument::kTree},      {"oak", Monument::kTree},        {"hickory", Monument::kTree},
    {"pine", Monument::kTree},      {"maple", Monument::kTree},      {"elm", Monument::kTree},
    {"ash", Monument::kTree},       {"beech", Monument::kTree},      {"poplar", Monument::kTree},
    {"gum", Monument::kTree},       {"walnut", Monument::kTree},     {"cedar", Monument::kTree},
    {"chestnut", Monument::kTree},  {"sycamore", Monument::kTree},   {"birch", Monument::kTree},
    {"dogwood", Monument::kTree},   {"locust", Monument::kTree},
}};
// clang-format on

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool Letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// `words` up to what follows the corner itself: a comma, a semicolon, or the witnesses'
// "from which" and "whence".
std::string_view Phrase(std::string_view words) {
  std::size_t end = words.size();
  for (const char* stop : {",", ";", " from ", " whence "}) end = std::min(end, words.find(stop));
  return words.substr(0, end);
}

}  // namespace

Monument MonumentNamed(std::string_view words) {
  std::string text = Lower(words);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!Letter(text[i]) || (i > 0 && Letter(text[i - 1]))) continue;
    std::size_t end = i;
    while (end < text.size() && Letter(text[end])) ++end;
    std::string_view word(text.data() + i, end - i);
    for (const MonumentWord& known : kWords)
      if (word == known.word) return known.monument;
    i = end;
  }
  return Monument::kNone;
}

Monument EndMonument(const tract::Call& call) {
  std::string text = Lower(call.remark);
  std::size_t thence = text.rfind("thence");
  std::size_t to = text.rfind(" to ");
  if (to == std::string::npos || (thence != std::string::npos && to < thence))
    return Monument::kNone;
  return MonumentNamed(Phrase(std::string_view(text).substr(to + 4)));
}

Monument BeginningMonument(const tract::Call& first) {
  std::string text = Lower(first.remark);
  std::size_t at = text.find("beginning at");
  if (at == std::string::npos) return Monument::kNone;
  std::size_t end = std::min(text.find("thence", at), text.size());
  return MonumentNamed(Phrase(std::string_view(text).substr(at + 12, end - at - 12)));
}

const char* MonumentName(Monument monument) {
  switch (monument) {
    case Monument::kIronPin:
      return "Iron pin";
    case Monument::kStone:
      return "Stone";
    case Monument::kStake:
      return "Stake";
    case Monument::kTree:
      return "Tree";
    case Monument::kNone:
      break;
  }
  return "Corner";
}

}  // namespace q2::plat
