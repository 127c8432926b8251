// The export's features and Survex text of any deed description or survey file (the bytes
// after the first), turned by a rotation the first byte chooses: every line runs from its
// call's start to its end, curves included; a polygon's ring is closed and has an area; the
// Survex text has one leg a call and ends its survey.
#include <cmath>
#include <string>

#include "deed/load_tract.h"
#include "export/export_features.h"
#include "export/survex.h"
#include "fuzz_support.h"

namespace {

using q2::fuzz::Require;

bool Same(q2::exports::PlanePoint a, q2::exports::PlanePoint b) {
  return a.north == b.north && a.east == b.east;
}

bool Finite(q2::exports::PlanePoint p) {
  return std::isfinite(p.north) && std::isfinite(p.east);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes = q2::fuzz::AsText(data + 1, size - 1);
  q2::deed::TractReading reading = q2::deed::LoadTract(bytes, "FUZZ.TXT");
  if (reading.tracts.empty()) return 0;
  const q2::tract::Tract& tract = reading.tracts.front();
  double rotation = (data[0] - 128) * 2.8125;
  q2::exports::Features features = q2::exports::BuildFeatures(tract, rotation);
  std::size_t ties = 0;
  for (const auto& tie : tract.ties) ties += tie.calls.size();
  Require(features.calls.size() == tract.calls.size() + ties, "a line for every call and tie");
  Require(!features.stations.empty(), "the beginning corner is a station");
  bool finite = true;
  for (const auto& call : features.calls) {
    Require(call.path.size() >= 2, "a line has two ends");
    for (const auto& p : call.path) finite = finite && Finite(p);
  }
  if (finite && !features.tracts.empty()) {
    const auto& ring = features.tracts[0].ring;
    Require(ring.size() >= 4 && Same(ring.front(), ring.back()), "the ring closes");
    Require(features.tracts[0].squareFeet > 0, "a polygon has an area");
  }
  std::string survex = q2::exports::SurvexText(tract, rotation, {}, {});
  Require(survex.size() >= 11 && survex.substr(survex.size() - 11) == "*end tract\n",
          "the Survex survey ends");
  std::size_t legs = 0, at = survex.find("\n*data normal");
  Require(at != std::string::npos, "the Survex data line");
  for (char c : survex) Require(c == '\n' || static_cast<unsigned char>(c) >= 0x20, "no control");
  while ((at = survex.find('\n', at + 1)) != std::string::npos && at + 1 < survex.size())
    legs += survex[at + 1] != '*' && survex[at + 1] != ';';
  Require(legs == tract.calls.size() + ties + tract.witnesses.size(),
          "one Survex leg a call, a tie's call and a witness");
  q2::exports::Features all = q2::exports::BuildFeatures(reading.tracts, rotation);
  Require(all.calls.size() >= features.calls.size(), "every tract's lines");
  return 0;
}
