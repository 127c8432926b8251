#include "deed/survey_tract.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "deed/call_echo.h"
#include "model/number_text.h"
#include "platform/cp437.h"

namespace q2::deed {
namespace {

constexpr char kDelta = '\xEB';  // δ in code page 437: the declination of an entry record
constexpr std::string_view kFieldList = "DataStructure:";

// The declination (west positive) and the label in a beginning corner's record
// "c0A t0F δ 0North lot": the number text after δ, then the label.
struct CornerRecord {
  std::optional<double> declinationWest;
  std::string label;
};

CornerRecord ReadCornerRecord(std::string_view data) {
  CornerRecord r;
  std::size_t delta = data.rfind(kDelta);
  if (delta == std::string_view::npos) return r;
  std::size_t pos = delta + 1;
  std::size_t start = pos;
  if (pos < data.size() && (data[pos] == ' ' || data[pos] == '-')) ++pos;
  auto digit = [&](std::size_t i) { return i < data.size() && data[i] >= '0' && data[i] <= '9'; };
  while (digit(pos) || (pos < data.size() && data[pos] == '.')) ++pos;
  if (pos < data.size() && data[pos] == 'E' && pos + 1 < data.size() &&
      (data[pos + 1] == '+' || data[pos + 1] == '-') && digit(pos + 2)) {
    pos += 2;
    while (digit(pos)) ++pos;
  }
  std::string number(data.substr(start, pos - start));
  if (!number.empty() && number[0] == ' ') number.erase(0, 1);
  double value = 0;
  auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc() && stop == number.data() + number.size() && !number.empty())
    r.declinationWest = value;
  r.label = std::string(data.substr(pos));
  return r;
}

std::string Trimmed(std::string text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TractReading TractFromShots(const ShotTable& table, const std::string& file) {
  TractReading reading;
  if (table.RowCount < 3) {
    reading.refusal = {4 * std::max<int>(table.RowCount, 1) + 1, 1,
                       "a beginning corner and at least one shot after the header record", ""};
    return reading;
  }
  tract::Tract tract;
  tract.file = file;
  tract.beginning = Cp437ToUtf8(table.To[1]);
  CornerRecord corner = ReadCornerRecord(table.Data[1]);
  tract.title = Trimmed(Cp437ToUtf8(corner.label));
  if (tract.title.empty() && table.Remark[0].rfind(kFieldList, 0) != 0)
    tract.title = Trimmed(Cp437ToUtf8(table.Remark[0]));
  if (corner.declinationWest && *corner.declinationWest != 0)
    tract.declination = tract::Declination{-*corner.declinationWest,
                                           "the survey file's declination setting (line 6)"};
  for (int row = 2; row < table.RowCount; ++row) {
    tract::Call call;
    call.from = Cp437ToUtf8(table.From[row]);
    call.to = Cp437ToUtf8(table.To[row]);
    call.azimuth = std::fmod(static_cast<double>(table.Direction[row]), 360.0);
    if (!(call.azimuth >= 0)) call.azimuth = call.azimuth < 0 ? call.azimuth + 360 : 0;
    call.distance = table.Distance[row];
    if (!std::isfinite(call.distance) || call.distance < 0) {
      reading.refusal = {4 * row + 1, 1, "a distance of 0 or more feet",
                         "the record of " + call.to};
      return reading;
    }
    call.remark = Cp437ToUtf8(table.Remark[row]);
    call.line = 4 * row + 1;
    call.column = 1;
    tract.calls.push_back(std::move(call));
  }
  reading.tracts.push_back(std::move(tract));
  return reading;
}

namespace {

constexpr const char* kHeaderFrom = "A program to plat a deed.";
constexpr const char* kFieldNames =
    "DataStructure: To, From, Direction, Distance, Data, NorthIncrement, EastInc, NorthSum, "
    "EastSum, Remark";

// A text as code page 437 that one line of a survey file holds: line ends, Ctrl-Z and the
// other control characters become blanks.
std::string LineText(const std::string& utf8) {
  std::string text = Utf8ToCp437(utf8);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
  return text;
}

// A station name a quoted item holds: no double quote.
std::string NameText(const std::string& utf8) {
  std::string text = LineText(utf8);
  for (char& c : text)
    if (c == '"') c = '\'';
  return text;
}

bool FitsSingle(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

}  // namespace

std::optional<ShotTable> ShotsFromTract(const tract::Tract& tract, const std::string& header,
                                        const std::string& opened) {
  if (tract.calls.size() > static_cast<std::size_t>(kMostSurveyCalls)) return std::nullopt;
  std::vector<tract::Point> points = tract::Reduce(tract);
  ShotTable t;
  t.To[0] = "Data for TOLBERN0. " + LineText(header);
  for (char& c : t.To[0])
    if (c == '"') c = '\'';
  t.From[0] = kHeaderFrom;
  t.Data[0] = "Originally opened " + opened + ".";
  t.Remark[0] = kFieldNames;
  double west = tract.declination ? -tract.declination->east : 0.0;
  std::string delta = std::string(" ") + kDelta + NumberText(static_cast<float>(west));
  t.To[1] = t.From[1] = NameText(tract.beginning);
  t.Data[1] = "c0A t0F" + delta + LineText(tract.title);
  for (std::size_t k = 0; k < tract.calls.size(); ++k) {
    const tract::Call& call = tract.calls[k];
    std::size_t row = k + 2;
    const tract::Point& from = points[k + 1];  // the call's end; its start is end - increment
    double north =
        call.distance * std::cos(tract::TrueAzimuth(tract, call) * std::numbers::pi / 180);
    double east =
        call.distance * std::sin(tract::TrueAzimuth(tract, call) * std::numbers::pi / 180);
    if (!FitsSingle(call.distance) || !FitsSingle(from.north) || !FitsSingle(from.east))
      return std::nullopt;
    t.To[row] = NameText(call.to);
    t.From[row] = NameText(call.from);
    t.Direction[row] = static_cast<float>(call.azimuth);
    t.Distance[row] = static_cast<float>(call.distance);
    t.Data[row] = " c" + NumberText(static_cast<float>(call.azimuth)).substr(1) + "A t" +
                  NumberText(static_cast<float>(call.distance)).substr(1) + "F" + delta;
    t.NorthIncrement[row] = static_cast<float>(north);
    t.EastInc[row] = static_cast<float>(east);
    t.NorthSum[row] = static_cast<float>(from.north);
    t.EastSum[row] = static_cast<float>(from.east);
    std::string remark = call.remark;
    if (call.curve) remark = CurveEcho(call) + (remark.empty() ? "" : "; " + remark);
    t.Remark[row] = LineText(remark);
  }
  t.RowCount = static_cast<std::int16_t>(tract.calls.size() + 2);
  return t;
}

}  // namespace q2::deed
