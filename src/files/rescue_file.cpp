#include "files/rescue_file.h"

#include <cstdio>

#include "core/program.h"
#include "model/constants.h"
#include "model/output_device.h"
#include "model/survey_file.h"

namespace q2 {
namespace {

constexpr int kLastRescue = 9999;
constexpr int kFileExists = 58;

// The table as the file holds it: a header row of no dialect becomes the plain one's.
std::string SurveyBytes(const ShotTable& table) {
  TextDevice file;
  if (WriteSurvey(table, file) != SurveyLayout::kNone) return file.Text();
  ShotTable plain = table;
  plain.To[0] = std::string("Data for TOLBERN0. ver ") + kVersionText;
  TextDevice again;
  WriteSurvey(plain, again);
  return again.Text();
}

}  // namespace

std::string RescueName(int count, const std::string& extension) {
  if (count < 1 || count > kLastRescue) return {};
  char name[16];
  std::snprintf(name, sizeof name, count < 100 ? "RESCUE%02d" : "RESC%04d", count);
  return name + extension;
}

Rescue WriteRescueFile(Program& p) {
  Rescue rescue;
  if (p.DataChanged == 0) return rescue;
  const std::string bytes = SurveyBytes(p.shots);
  for (int count = 1; count <= kLastRescue; ++count) {
    const std::string name = RescueName(count, p.params.FileExtension);
    rescue.error = p.console.Files().WriteNew(name, bytes);
    if (rescue.error == 0) {
      rescue.file = name;
      return rescue;
    }
    if (rescue.error != kFileExists) return rescue;
  }
  return rescue;
}

}  // namespace q2
