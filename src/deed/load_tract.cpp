#include "deed/load_tract.h"

#include <string>
#include <vector>

#include "deed/description_parser.h"
#include "deed/survey_tract.h"
#include "model/output_device.h"
#include "model/survey_file.h"
#include "platform/tool_files.h"

namespace q2::deed {
namespace {

constexpr std::string_view kSurveyStart = "Data for ";
constexpr std::string_view kDamaged = "Damaged record at line";
constexpr std::string_view kCapacity = "Maximum capacity of";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// The refusal that a message of ReadSurvey stands for; nullopt for none.
std::optional<Refusal> RefusalOf(const std::string& message, const std::string& head) {
  if (message == "Unknown data format")
    return Refusal{1, 1, "a survey dialect: Data for TOLBERN, QUORBEL or GRANTOK",
                   head.substr(0, 16)};
  if (message.rfind(kCapacity, 0) == 0)
    return Refusal{4 * kRowBound + 1, 1,
                   "the end of the file after 100 records, the most a survey file holds",
                   "record 101"};
  if (message.rfind(kDamaged, 0) == 0) {
    int line = std::atoi(message.c_str() + kDamaged.size());
    std::size_t open = message.find('(');
    std::size_t close = message.find(')', open);
    std::string what = open == std::string::npos || close == std::string::npos
                           ? "damaged"
                           : message.substr(open + 1, close - open - 1);
    return Refusal{line > 0 ? line : 1, 1, "a whole survey record", "a record " + what};
  }
  return std::nullopt;
}

TractReading LoadSurvey(std::string_view bytes, const std::string& file) {
  ShotTable table;
  TextDevice messages;
  ReadSurvey(bytes, table, messages);
  std::vector<std::string> lines = Lines(messages.Text());
  std::string head = lines.empty() ? "" : lines.front();
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (auto refused = RefusalOf(lines[k], head)) {
      TractReading reading;
      reading.refusal = *refused;
      return reading;
    }
  }
  return TractFromShots(table, file);
}

// The commands that begin a cave survey's data file ("*begin", "*title", "*data normal").
constexpr std::string_view kSurvexCommands[] = {
    "alias", "begin",       "calibrate", "case",  "copyright",  "cs",       "data",
    "date",  "declination", "default",   "end",   "entrance",   "equate",   "export",
    "fix",   "flags",       "include",   "infer", "instrument", "ref",      "require",
    "sd",    "set",         "solve",     "team",  "title",      "truncate", "units"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A file named .svx, or whose first line that is neither blank nor a ";" comment is one of
// the commands above after a "*".
bool IsSurvexData(std::string_view bytes, const std::string& file) {
  if (file.size() >= 4 && Lower(file.substr(file.size() - 4)) == ".svx") return true;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == ';') continue;
    if (line[first] != '*') return false;
    std::size_t word = first + 1;
    std::size_t wordEnd = line.find_first_of(" \t", word);
    std::string command = Lower(line.substr(
        word, wordEnd == std::string_view::npos ? std::string_view::npos : wordEnd - word));
    for (std::string_view known : kSurvexCommands)
      if (command == known) return true;
    return false;
  }
  return false;
}

}  // namespace

bool IsSurveyFile(std::string_view bytes) {
  std::size_t pos = bytes.find_first_not_of(' ');
  if (pos == std::string_view::npos) return false;
  if (bytes[pos] == '"') ++pos;
  return bytes.substr(pos, kSurveyStart.size()) == kSurveyStart;
}

TractReading LoadTract(std::string_view bytes, const std::string& file) {
  if (IsSurveyFile(bytes)) return LoadSurvey(bytes, file);
  if (IsSurvexData(bytes, file)) {
    TractReading reading;
    reading.refusal =
        Refusal{0, 0, "this is Survex data: the tools read deed descriptions and survey files", ""};
    return reading;
  }
  return ParseDescription(bytes, file);
}

TractReading LoadTractFile(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) {
    TractReading reading;
    reading.refusal = Refusal{0, 0, error, ""};
    return reading;
  }
  return LoadTract(bytes, path);
}

}  // namespace q2::deed
