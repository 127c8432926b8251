// JSON written as it is made, in the form nlohmann::json's dump(2) gives a whole document
// (an object's members in the order of their names, two blanks a level) or, written at the
// depth kCompact, the form dump() gives (no white space between tokens), so that the long
// arrays of a long tract are never held as JSON, only one element at a time.
#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace q2::tract {

// The depth at which a value is written compact, as dump() writes it, and every value within
// it likewise; every other depth is 0 or more.
inline constexpr int kCompact = -1;

// Writes a value `depth` levels in: its first line where the stream stands, every other line
// indented by 2 * depth blanks more than dump(2) indents it; at kCompact, on one line.
using JsonWrite = std::function<void(std::ostream& out, int depth)>;

struct JsonMember {
  std::string key;  // ASCII
  JsonWrite write;
};

// `value` as dump(2) writes it, `depth` levels in; text that is not UTF-8 is replaced (U+FFFD),
// never a failure.
void WriteJson(std::ostream& out, const nlohmann::json& value, int depth);

// A member whose value is made whole, before it is written.
JsonMember JsonValue(std::string key, nlohmann::json value);

// The object of `members` in the order of their keys, "{}" for none. Two members of one key
// are a fault of the caller.
void WriteJsonObject(std::ostream& out, std::vector<JsonMember> members, int depth);

// The array of `count` elements, each written by element(out, i, depth of the element) as it
// is made; "[]" for none.
void WriteJsonArray(std::ostream& out, std::size_t count, int depth,
                    const std::function<void(std::ostream&, std::size_t, int)>& element);

}  // namespace q2::tract
