#include "units/declination_answer.h"

#include <cmath>
#include <cstdio>

#include "geomag/date_text.h"
#include "geomag/declination.h"
#include "geomag/place_text.h"
#include "platform/disk.h"
#include "platform/program_location.h"

namespace q2 {
namespace {

constexpr const char* kModelFolder = "/geomag/";

// "4 32' W": degrees and minutes, east or west.
std::string DeclinationText(double east) {
  long minutes = std::lround(std::fabs(east) * 60);
  char text[32];
  std::snprintf(text, sizeof text, "%ld %02ld'%s", minutes / 60, minutes % 60,
                minutes == 0 ? ""
                : east > 0   ? " E"
                             : " W");
  return text;
}

// "40.50 N 75.25 W".
std::string ShortPlace(const geomag::Place& place) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %c %.2f %c", std::fabs(place.latitude),
                place.latitude < 0 ? 'S' : 'N', std::fabs(place.longitude),
                place.longitude < 0 ? 'W' : 'E');
  return text;
}

geomag::ModelFileReader DiskReader(Disk& disk) {
  return [&disk](const std::string& file, std::string& bytes, std::string& error) {
    std::string path = InstalledProgramDirectory() + kModelFolder + file;
    int number = disk.ReadFile(path, bytes);
    if (number != 0) error = "cannot read " + path + " (error " + std::to_string(number) + ")";
    return number == 0;
  };
}

}  // namespace

bool IsPlaceAndDateAnswer(std::string_view trimmed) {
  return !trimmed.empty() && trimmed.front() == '@';
}

bool AnswerPlaceAndDate(Disk& disk, std::string_view trimmed, float& west, std::string& line) {
  std::string_view rest = trimmed.substr(1);
  std::size_t last = rest.find_last_of(" \t");
  geomag::Place place;
  geomag::CalendarDate date;
  if (last == std::string_view::npos) {
    line = "Give @LAT LON YYYY or @LAT LON YYYY-MM-DD, such as @40.5 -75.25 1852";
    return false;
  }
  if (!geomag::ReadPlace(rest.substr(0, last), place, line) ||
      !geomag::ReadDate(rest.substr(last + 1), date, line))
    return false;
  geomag::DeclinationCalculator calculator(DiskReader(disk));
  geomag::Declination d;
  if (!calculator.At(place.latitude, place.longitude, geomag::DecimalYear(date), d, line))
    return false;
  west = static_cast<float>(-d.east);
  line = "Declination " + DeclinationText(d.east) + " by " + d.model + " at " + ShortPlace(place);
  if (d.yearsOutside > 0) {
    char note[32];
    std::snprintf(note, sizeof note, ", %.1f yr past its span", d.yearsOutside);
    line += note;
  }
  return true;
}

}  // namespace q2
