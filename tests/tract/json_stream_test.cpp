#include "tract/json_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

namespace q2::tract {
namespace {

using nlohmann::json;

// Writes `value` with every object and array streamed, down to its scalars, the members of
// each object given in the reverse of their order.
void Streamed(std::ostream& out, const json& value, int depth) {
  if (value.is_object()) {
    std::vector<JsonMember> members;
    for (const auto& [key, member] : value.items())
      members.push_back({key, [&member](std::ostream& o, int d) { Streamed(o, member, d); }});
    std::reverse(members.begin(), members.end());
    WriteJsonObject(out, std::move(members), depth);
  } else if (value.is_array()) {
    WriteJsonArray(out, value.size(), depth,
                   [&](std::ostream& o, std::size_t i, int d) { Streamed(o, value[i], d); });
  } else {
    WriteJson(out, value, depth);
  }
}

// A document written as it is made reads as dump(2) writes it whole, and at kCompact as
// dump() does.
TEST(JsonStream, WritesWhatTheWholeDocumentDumps) {
  const json cases[] = {
      json::object(),
      json::array(),
      json(nullptr),
      json(2.5),
      json{{"b", 1}, {"a", json::array()}, {"c", json::object()}},
      json{{"stations", {{{"name", "1"}, {"north", 0.0}}, {{"name", "2"}, {"north", -12.25}}}},
           {"loop", {{"calls", {1, 2, 3}}, {"to", "1"}, {"from", "1"}}},
           {"title", "Lot 7 \u00b0 \"a: b, c\" \n"},
           {"nested", {{{1, 2}, json::array(), {{"z", nullptr}}}}}},
      json{{"not UTF-8", std::string("a\xF8z")}},
  };
  const std::pair<int, int> forms[] = {{0, 2}, {kCompact, -1}};  // depth, dump's indent
  for (const auto& [depth, indent] : forms) {
    for (const json& value : cases) {
      std::ostringstream out;
      Streamed(out, value, depth);
      EXPECT_EQ(out.str(), value.dump(indent, ' ', false, json::error_handler_t::replace));
    }
    // Written a level in, as the member of an object.
    json inner = {{"k", {1, 2}}, {"e", json::array()}};
    std::ostringstream out;
    WriteJsonObject(out, {{"outer", [&](std::ostream& o, int d) { Streamed(o, inner, d); }}},
                    depth);
    json whole = {{"outer", inner}};
    EXPECT_EQ(out.str(), whole.dump(indent));
  }
}

}  // namespace
}  // namespace q2::tract
