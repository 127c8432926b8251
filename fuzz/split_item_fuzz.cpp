// SplitItem, the item splitting of typed entry, on any line and each item kind: a number item
// that is taken fits its kind, and a text item taken has no blanks around it unless quoted.
#include <cfloat>
#include <cmath>
#include <string>

#include "core/keyboard_helpers.h"
#include "fuzz_support.h"

namespace {

using q2::ItemKind;
using q2::fuzz::Require;

void CheckKind(std::string_view line, ItemKind kind) {
  std::string text;
  double number = 0;
  if (!q2::SplitItem(line, kind, text, number)) return;
  switch (kind) {
    case ItemKind::kText: {
      bool quoted = line.find('"') != std::string_view::npos;
      Require(quoted || text.empty() || (text.front() != ' ' && text.back() != ' '),
              "text item trimmed");
      Require(quoted || text.find(',') == std::string::npos, "text item holds no comma");
      break;
    }
    case ItemKind::kInt16:
      Require(number >= -32768 && number <= 32767 && number == std::floor(number), "int16");
      break;
    case ItemKind::kInt32:
      Require(number >= -2147483648.0 && number <= 2147483647.0 && number == std::floor(number),
              "int32");
      break;
    case ItemKind::kSingle:
      Require(std::isfinite(number) && std::fabs(number) <= FLT_MAX, "single");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line = q2::fuzz::AsText(data, size);
  for (ItemKind kind : {ItemKind::kText, ItemKind::kInt16, ItemKind::kInt32, ItemKind::kSingle})
    CheckKind(line, kind);
  return 0;
}
