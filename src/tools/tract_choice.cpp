#include "tools/tract_choice.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "deed/load_tract.h"

namespace q2::tools {

void AddTractChoice(CLI::App& command, TractChoice& choice) {
  command
      .add_option("--tract", choice.tract,
                  "only the Nth tract of a description of several (1 is the first)")
      ->check(CLI::Validator(
          [](const std::string& value) {
            // What is no number at all is the conversion's to refuse.
            int n = 0;
            auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), n);
            bool number = status == std::errc() && end == value.data() + value.size();
            return number && n < 1 ? "tracts count from 1, not " + value : std::string();
          },
          "N >= 1"));
  command.add_flag("--strict", choice.strict,
                   "refuse the file when anything in it was read with a warning");
}

std::string StrictRefusalText(const std::string& file, std::size_t warnings) {
  return file + ": refused by --strict: " + std::to_string(warnings) +
         (warnings == 1 ? " warning" : " warnings");
}

std::string TractMissingText(int tract, const std::string& file, std::size_t count) {
  return "--tract " + std::to_string(tract) + ": " + file + " holds " + std::to_string(count) +
         (count == 1 ? " tract" : " tracts");
}

std::optional<deed::TractReading> ReadChosenTracts(std::string_view tool, const std::string& file,
                                                   const TractChoice& choice, ToolStreams& s,
                                                   int& status) {
  const std::string who = "quorbel2 " + std::string(tool) + ": ";
  deed::TractReading reading = deed::LoadTractFile(file);
  if (reading.tracts.empty()) {
    s.err << who << deed::RefusalText(file, reading.refusal) << "\n";
    status = kToolBadInput;
    return std::nullopt;
  }
  for (const deed::Warning& warning : reading.warnings)
    s.err << who << deed::WarningText(file, warning) << "\n";
  if (choice.strict && !reading.warnings.empty()) {
    s.err << who << StrictRefusalText(file, reading.warnings.size()) << "\n";
    status = kToolBadInput;
    return std::nullopt;
  }
  if (choice.tract == 0) return reading;
  const std::size_t count = reading.tracts.size();
  if (static_cast<std::size_t>(choice.tract) > count) {
    s.err << who << TractMissingText(choice.tract, file, count) << "\n";
    status = kToolUsage;
    return std::nullopt;
  }
  tract::Tract kept = std::move(reading.tracts[static_cast<std::size_t>(choice.tract) - 1]);
  kept.exceptFrom.reset();
  reading.tracts.clear();
  reading.tracts.push_back(std::move(kept));
  return reading;
}

}  // namespace q2::tools
