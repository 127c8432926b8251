#include "deed/description_echo.h"

#include "deed/call_echo.h"
#include "tract/notation.h"

namespace q2::deed {
namespace {

std::string Where(int line, int column) {
  return line > 0 ? "line " + std::to_string(line) + ":" + std::to_string(column) : "";
}

std::string TieEcho(const tract::Tie& tie) {
  std::string out = "  Tie" + (tie.mark.empty() ? std::string() : " from " + tie.mark) + ":\n";
  for (const tract::Call& call : tie.calls) {
    std::string where = Where(call.line, call.column);
    out += "    " + call.from + "  " + (where.empty() ? "" : where + "  ") + EchoCall(call);
    out += call.remark.empty() ? "\n" : "  " + call.remark + "\n";
  }
  return out;
}

std::string WitnessEcho(const tract::Witness& w) {
  tract::Call line;
  line.azimuth = w.azimuth;
  line.distance = w.distance;
  line.bearingText = w.bearingText;
  line.distanceText = w.distanceText;
  line.notation = w.notation;
  line.lengthNotation = w.lengthNotation;
  std::string where = Where(w.line, w.column);
  return "  Witness of corner " + w.corner + (where.empty() ? "" : ", " + where) + ":" +
         (w.what.empty() ? "" : " " + w.what) + "  " + EchoCall(line) + "\n";
}

std::string StructureEcho(const tract::Tract& t) {
  std::string out;
  for (const tract::Tie& tie : t.ties) out += TieEcho(tie);
  for (const tract::Witness& w : t.witnesses) out += WitnessEcho(w);
  for (const std::string& reference : t.references) out += "  Reference: " + reference + "\n";
  if (t.frontAndDepth)
    out += "  Front and depth: " + tract::FrontAndDepthText(*t.frontAndDepth) + "\n";
  if (t.calls.empty() && t.frontAndDepth)
    out += "  No calls: the tract is given by its front and depth only (\"" +
           t.frontAndDepth->words + "\")\n";
  else if (t.calls.empty() && t.statedArea)
    out += "  No calls: the description states the area only, " + t.statedAreaText + " (" +
           tract::FixedText(*t.statedArea, 2) + " sq ft)\n";
  else if (t.calls.empty())
    out += "  No calls: the tract is described by reference only\n";
  return out;
}

}  // namespace

std::string TractHeading(const TractReading& reading, std::size_t index) {
  const tract::Tract& t = reading.tracts[index];
  const std::size_t number = t.number > 0 ? t.number : index + 1;
  const std::size_t of = tract::ExceptedFrom(t);
  std::string heading =
      of > 0 ? "Exception " + std::to_string(number) + " from tract " + std::to_string(of)
             : "Tract " + std::to_string(number);
  return t.name.empty() || t.name == heading ? heading : heading + ": " + t.name;
}

std::string DescriptionEcho(const TractReading& reading) {
  std::string out;
  const bool headed = reading.tracts.size() > 1 ||
                      (!reading.tracts.empty() && !reading.tracts.front().name.empty());
  for (std::size_t i = 0; i < reading.tracts.size(); ++i) {
    if (i > 0) out += "\n";
    if (headed) out += TractHeading(reading, i) + "\n";
    out += EchoListing(reading.tracts[i]) + StructureEcho(reading.tracts[i]);
  }
  return out;
}

}  // namespace q2::deed
