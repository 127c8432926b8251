#include "serve/desk_options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/cp437.h"
#include "serve/json_text.h"

namespace q2::serve {
namespace {

constexpr std::size_t kLongestOption = 200;
constexpr std::size_t kLongestFileName = 64;  // bytes

// Whether a file name of the desk may keep `code`: ASCII letters, digits, '.', '-', '_' and
// ' ', and the letters of the world's alphabets and scripts (Latin, Greek, Cyrillic, Hebrew,
// Arabic, the Indic scripts, kana, CJK, Hangul); never a control, a mark of direction, a
// symbol or another punctuation mark.
bool KeptInFileName(char32_t code) {
  if (code < 0x80)
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '.' || code == '-' || code == '_' || code == ' ';
  return (code >= 0xC0 && code < 0x2000 && code != 0xD7 && code != 0xF7) ||
         (code >= 0x3040 && code < 0xA000) || (code >= 0xAC00 && code < 0xD7A4);
}

struct OptionRow {
  const char* key;
  std::string DeskOptions::*field;
};

constexpr std::array<OptionRow, 16> kOptions = {{
    {"name", &DeskOptions::name},
    {"units", &DeskOptions::units},
    {"angles", &DeskOptions::angles},
    {"method", &DeskOptions::method},
    {"accept", &DeskOptions::accept},
    {"declination", &DeskOptions::declination},
    {"at", &DeskOptions::at},
    {"date", &DeskOptions::date},
    {"scale", &DeskOptions::scale},
    {"paper", &DeskOptions::paper},
    {"orientation", &DeskOptions::orientation},
    {"dpi", &DeskOptions::dpi},
    {"origin", &DeskOptions::origin},
    {"crs", &DeskOptions::crs},
    {"corner", &DeskOptions::corner},
    {"rotate", &DeskOptions::rotate},
}};

// A number given for an option as its shortest text.
std::string NumberText(double value) {
  nlohmann::json number = value;
  return number.dump();
}

}  // namespace

std::string OptionsKey(const DeskOptions& options) {
  std::string key;
  for (const OptionRow& row : kOptions) {  // each as its length and its bytes
    const std::string& value = options.*row.field;
    key += std::to_string(value.size()) + ':' + value;
  }
  return key;
}

bool ReadDeskOptions(const nlohmann::json& object, DeskOptions& options, std::string& error) {
  if (object.is_null()) return true;
  if (!object.is_object()) {
    error = "\"options\" must be an object";
    return false;
  }
  for (const auto& [key, value] : object.items()) {
    const OptionRow* row = nullptr;
    for (const OptionRow& candidate : kOptions)
      if (key == candidate.key) row = &candidate;
    if (!row) {
      error = "no option \"" + key + "\"";
      return false;
    }
    std::string text;
    if (value.is_string())
      text = value.get<std::string>();
    else if (value.is_number() && std::isfinite(value.get<double>()))
      text = NumberText(value.get<double>());
    else if (!value.is_null()) {
      error = "option \"" + key + "\" must be a string";
      return false;
    }
    if (text.size() > kLongestOption) {
      error = "option \"" + key + "\" is longer than 200 bytes";
      return false;
    }
    options.*(row->field) = text;
  }
  options.name = SafeFileName(options.name);
  return true;
}

std::string SafeFileName(const std::string& name) {
  std::size_t slash = name.find_last_of("/\\");
  std::string_view last = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
  std::string safe;
  for (std::size_t at = 0; at < last.size();) {
    CodePoint character = Utf8CodePointAt(last, at);
    std::size_t length = std::max<std::size_t>(character.length, 1);
    std::string_view piece =
        character.length > 0 && KeptInFileName(character.code) ? last.substr(at, length) : "_";
    if (safe.size() + piece.size() > kLongestFileName) break;
    safe += piece;
    at += length;
  }
  while (!safe.empty() && (safe.front() == '.' || safe.front() == '-' || safe.front() == ' '))
    safe.erase(0, 1);
  while (!safe.empty() && safe.back() == ' ') safe.pop_back();
  return safe.empty() ? "description.txt" : safe;
}

}  // namespace q2::serve
