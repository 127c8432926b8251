// The desk's JSON writer writes what nlohmann::json writes for the same values: strings byte
// for byte (a byte that is not UTF-8 as U+FFFD), numbers that read back as the same double.
#include "serve/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace q2::serve {
namespace {

using nlohmann::json;

TEST(DeskJsonText, WritesStringsAsTheJsonLibraryDoes) {
  const std::string kStrings[] = {
      "",
      "N 10°00'00\" E  100.00 ft",
      "back\\slash, tab\t, new line\n, carriage\r, bell\a, escape\x1b, delete\x7f",
      "Ήπειρος, 東京, 𝄞",
      std::string("a NUL \0 inside", 14),
      "a stray byte \xFF and a cut sequence \xC3",
      "an overlong \xC0\xAF and a surrogate \xED\xA0\x80",
  };
  for (const std::string& text : kStrings) {
    JsonText out;
    out.Text(text);
    EXPECT_EQ(out.Take(), json(text).dump(-1, ' ', false, json::error_handler_t::replace)) << text;
  }
}

TEST(DeskJsonText, WritesNumbersThatReadBackTheSame) {
  const double kNumbers[] = {
      0, -0.0, 100, 100.5, 0.1, 1.0 / 3, 1e-7, 1e21, -2.5e-300, 17.408121551647387, 1e300 * 10};
  for (double number : kNumbers) {
    JsonText out;
    out.BeginArray();
    out.Number(number);
    out.Integer(-42);
    out.EndArray();
    json read = json::parse(out.Take());
    if (!std::isfinite(number)) {
      EXPECT_TRUE(read[0].is_null());
      continue;
    }
    EXPECT_TRUE(read[0].is_number_float()) << number;
    EXPECT_EQ(read[0].get<double>(), number);
    EXPECT_EQ(read[1], -42);
  }
}

TEST(DeskJsonText, PartsMembersAndElementsByCommas) {
  JsonText out;
  out.BeginObject();
  out.Key("a");
  out.BeginArray();
  out.EndArray();
  out.Key("b");
  out.BeginArray();
  out.Boolean(true);
  out.BeginObject();
  out.EndObject();
  out.Null();
  out.EndArray();
  out.Key("c");
  out.Raw("{\"d\":1}");
  out.EndObject();
  EXPECT_EQ(out.Take(), R"({"a":[],"b":[true,{},null],"c":{"d":1}})");
}

}  // namespace
}  // namespace q2::serve
