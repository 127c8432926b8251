// ParseDescription on any bytes: it ends (a hang is a timeout of the fuzzer), a refusal
// names a line and a column and what was expected, a tract holds sane calls, and the echo
// of every call reads back as a description to the same call to the digits it shows.
#include <cmath>
#include <string>

#include "deed/call_echo.h"
#include "deed/description_parser.h"
#include "fuzz_support.h"

namespace {

using q2::fuzz::Require;

// Half the last step an angle notation writes, in degrees.
double HalfStep(const q2::tract::AngleNotation& n) {
  double step = std::pow(10.0, -std::min(n.decimals, 9)) / (n.dms ? 3600 : 1);
  return step / 2 + 1e-9;
}

double AngleApart(double a, double b) {
  double d = std::fabs(std::fmod(a - b, 360.0));
  return std::min(d, 360 - d);
}

void RequireSane(const q2::tract::Call& call) {
  Require(call.azimuth >= 0 && call.azimuth < 360, "an azimuth in 0..360");
  Require(std::isfinite(call.distance) && call.distance >= 0, "a finite distance");
  Require(call.line >= 1 && call.column >= 1, "a call knows where it begins");
  if (call.curve) {
    Require(call.curve->radius > 0 && call.curve->delta > 0 && call.curve->delta < 360,
            "a curve of a radius and a central angle");
    Require(std::isfinite(call.curve->arc) && std::isfinite(call.curve->chord),
            "a finite arc and chord");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  q2::deed::TractReading reading = q2::deed::ParseDescription(q2::fuzz::AsText(data, size), "F");
  if (reading.tracts.empty()) {
    Require(reading.refusal.line >= 1 && reading.refusal.column >= 1,
            "a refusal names a line and a column");
    Require(!reading.refusal.expected.empty(), "a refusal says what was expected");
    return 0;
  }
  const q2::tract::Tract& tract = reading.tracts.front();
  Require(!tract.calls.empty(), "a tract has a call");
  std::string echoes = "Bearings: azimuths\n";
  for (const q2::tract::Call& call : tract.calls) {
    RequireSane(call);
    echoes += "thence " + q2::deed::EchoCall(call) + ";\n";
  }
  q2::deed::TractReading again = q2::deed::ParseDescription(echoes, "E");
  Require(!again.tracts.empty(), "the echoes read back");
  Require(again.tracts.front().calls.size() == tract.calls.size(),
          "every echo reads back as one call");
  for (std::size_t k = 0; k < tract.calls.size(); ++k) {
    const q2::tract::Call& a = tract.calls[k];
    const q2::tract::Call& b = again.tracts.front().calls[k];
    Require(AngleApart(a.azimuth, b.azimuth) <= HalfStep(q2::deed::WrittenNotation(a)),
            "an echoed direction reads back to the digits shown");
    Require(std::fabs(a.distance - b.distance) <= 0.005 + 1e-9 * a.distance,
            "an echoed distance reads back to the digits shown");
    Require(a.curve.has_value() == b.curve.has_value(), "a curve reads back as a curve");
    if (a.curve) Require(a.curve->right == b.curve->right, "a curve turns the same way");
  }
  return 0;
}
