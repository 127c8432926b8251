#include "model/survey_file.h"

namespace q2 {
namespace {

struct DialectRow {
  std::string_view header;  // the first 16 characters of the header row's To
  SurveyLayout layout;
};

// GRANTOK files are written extended, so they are read extended too.
constexpr DialectRow kDialects[] = {
    {"Data for TOLBERN", SurveyLayout::kPlainRecords},
    {"Data for QUORBEL", SurveyLayout::kExtended},
    {"Data for GRANTOK", SurveyLayout::kExtended},
};

constexpr std::size_t kDialectLength = 16;

}  // namespace

SurveyLayout LayoutOf(std::string_view headerTo) {
  std::string_view head = headerTo.substr(0, kDialectLength);
  for (const auto& row : kDialects) {
    if (row.header == head) return row.layout;
  }
  return SurveyLayout::kNone;
}

}  // namespace q2
