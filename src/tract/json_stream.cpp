#include "tract/json_stream.h"

#include <algorithm>

namespace q2::tract {
namespace {

// The line break and blanks before a line `depth` levels in; none at all when compact.
std::string Indent(int depth) {
  if (depth == kCompact) return {};
  return "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
}

int Inner(int depth) {
  return depth == kCompact ? kCompact : depth + 1;
}

}  // namespace

void WriteJson(std::ostream& out, const nlohmann::json& value, int depth) {
  if (depth == kCompact) {
    out << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string indent = Indent(depth);
  std::size_t from = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
    out.write(text.data() + from, static_cast<std::streamsize>(end - from));
    out << indent;
    from = end + 1;
  }
  out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
}

JsonMember JsonValue(std::string key, nlohmann::json value) {
  return {std::move(key), [value = std::move(value)](std::ostream& out, int depth) {
            WriteJson(out, value, depth);
          }};
}

void WriteJsonObject(std::ostream& out, std::vector<JsonMember> members, int depth) {
  if (members.empty()) {
    out << "{}";
    return;
  }
  std::sort(members.begin(), members.end(),
            [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; });
  std::string indent = Indent(Inner(depth));
  const char* colon = depth == kCompact ? ":" : ": ";
  out << "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out << (i > 0 ? "," : "") << indent << nlohmann::json(members[i].key).dump() << colon;
    members[i].write(out, Inner(depth));
  }
  out << Indent(depth) << "}";
}

void WriteJsonArray(std::ostream& out, std::size_t count, int depth,
                    const std::function<void(std::ostream&, std::size_t, int)>& element) {
  if (count == 0) {
    out << "[]";
    return;
  }
  std::string indent = Indent(Inner(depth));
  out << "[";
  for (std::size_t i = 0; i < count; ++i) {
    out << (i > 0 ? "," : "") << indent;
    element(out, i, Inner(depth));
  }
  out << Indent(depth) << "]";
}

}  // namespace q2::tract
