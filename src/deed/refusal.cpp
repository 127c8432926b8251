#include "deed/refusal.h"

namespace q2::deed {

std::string RefusalText(const std::string& file, const Refusal& refusal) {
  if (refusal.line == 0) return file + ": " + refusal.expected;
  std::string found = refusal.found.empty() ? "the end of the text" : "\"" + refusal.found + "\"";
  return file + ":" + std::to_string(refusal.line) + ":" + std::to_string(refusal.column) +
         ": expected " + refusal.expected + ", found " + found;
}

std::string WarningText(const std::string& file, const Warning& warning) {
  if (warning.line == 0) return file + ": warning: " + warning.message;
  return file + ":" + std::to_string(warning.line) + ":" + std::to_string(warning.column) +
         ": warning: " + warning.message;
}

}  // namespace q2::deed
