// The monuments that mark the corners of a tract as its calls name them: "to an iron pin",
// "to a stone", "to a stake", "to a white oak", read from the words of a call's remark.
#pragma once
#include <string_view>

#include "tract/tract.h"

namespace q2::plat {

enum class Monument {
  kNone,  // the call names no monument ("to a point", "to the point of beginning", nothing)
  kIronPin,
  kStone,
  kStake,
  kTree,
};

// The first monument `words` name, by whole words, in any case ("an iron pipe", "a stone
// pile", "a post oak"); kNone when they name none.
Monument MonumentNamed(std::string_view words);

// The monument of the corner `call` ends at: the words after the last " to " of its remark
// that follows its last "thence" ("... along the south line of Mill Road to an iron pin"), up
// to a comma, a semicolon or its witnesses ("to a stake, from which a white oak bears ...").
Monument EndMonument(const tract::Call& call);

// The monument of the beginning corner, from the first call's remark: the words after
// "beginning at" up to a comma, a semicolon, its witnesses or "thence" ("Beginning at an iron
// pin at the corner of Mill Road and Creek Lane; thence ...").
Monument BeginningMonument(const tract::Call& first);

// What the legend calls it: "Iron pin", "Stone", "Stake", "Tree", "Corner".
const char* MonumentName(Monument monument);

}  // namespace q2::plat
