// The declination's readers on any text: the first byte picks the place, the date, the angle
// east or west, or one of the two model files; a model that reads evaluates to a field at a
// few places and years without fault, and a place or date that reads prints and reads back.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "geomag/date_text.h"
#include "geomag/main_field.h"
#include "geomag/model_text.h"
#include "geomag/place_text.h"

namespace {

void Evaluate(const q2::geomag::GaussModel& model) {
  const double first = q2::geomag::SpanFirst(model), last = q2::geomag::SpanLast(model);
  for (double year : {first, (first + last) / 2, last, last + 1})
    for (double latitude : {-90.0, 0.0, 45.0}) q2::geomag::MainField(model, latitude, 10, year);
}

void ReadPlaceBack(std::string_view text) {
  q2::geomag::Place place, again;
  std::string error;
  if (!q2::geomag::ReadPlace(text, place, error)) return;
  q2::fuzz::Require(std::fabs(place.latitude) <= 90 && std::fabs(place.longitude) <= 180,
                    "a place on the globe");
  q2::fuzz::Require(q2::geomag::ReadPlace(q2::geomag::PlaceText(place), again, error),
                    "the printed place reads back");
}

void ReadDateBack(std::string_view text) {
  q2::geomag::CalendarDate date, again;
  std::string error;
  if (!q2::geomag::ReadDate(text, date, error)) return;
  q2::fuzz::Require(q2::geomag::ReadDate(q2::geomag::DateText(date), again, error) &&
                        again.year == date.year && again.month == date.month &&
                        again.day == date.day,
                    "the printed date reads back the same");
  double year = q2::geomag::DecimalYear(date);
  q2::fuzz::Require(year >= date.year && year < date.year + 1, "the decimal year is in its year");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view text = q2::fuzz::AsText(data + 1, size - 1);
  std::string error;
  double east = 0;
  switch (data[0] % 5) {
    case 0:
      ReadPlaceBack(text);
      break;
    case 1:
      ReadDateBack(text);
      break;
    case 2:
      if (q2::geomag::ReadEastWestAngle(text, east, error))
        q2::fuzz::Require(std::fabs(east) <= 180, "an angle of at most 180 degrees");
      break;
    case 3:
      if (auto model = q2::geomag::ReadShcModel(text, "fuzz", error)) Evaluate(*model);
      break;
    default:
      if (auto model = q2::geomag::ReadGufmModel(text, "fuzz", error)) Evaluate(*model);
      break;
  }
  return 0;
}
