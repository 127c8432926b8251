// JSON written straight into one string, member by member, for the long arrays of an answer
// (a tract's calls), which as a tree of values would be made, then written, then freed again.
// Strings are written as nlohmann::json writes them (UTF-8 as it is, a byte that is not UTF-8
// as U+FFFD, control characters escaped) and numbers as the shortest text that reads back as
// the same double ("100.0" for a whole number, null for one that is not finite).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace q2::serve {

class JsonText {
 public:
  // An object or array begins, or ends; members and elements are parted by commas as written.
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the member whose value is written next.
  void Key(std::string_view key);
  void Text(std::string_view text);
  void Number(double value);
  void Integer(std::int64_t value);
  void Boolean(bool value);
  void Null();
  // A value already written as JSON text.
  void Raw(std::string_view json);

  // The text written; the writer is left empty.
  std::string Take();

 private:
  void Separate();
  void Open(char bracket);  // an object or array begins
  void Close(char bracket);
  std::string text_;
  std::vector<bool> empty_;  // each open object or array: nothing in it yet
  bool afterKey_ = false;
};

}  // namespace q2::serve
