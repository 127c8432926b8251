#include "cogo/closure_text.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "cogo/bearing_north.h"
#include "cogo/misclosure.h"

namespace q2::cogo {
namespace {

// The slips shown in the text; the JSON has more.
constexpr std::size_t kSlipsShown = 3;

// Above this share of the length a misclosure is a blunder to find, not an error to adjust
// away (the interactive program asks before it distributes one).
constexpr double kLargeMisclosurePercent = 5;

// Characters (not bytes) of UTF-8 text.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  return width;
}

std::string Left(const std::string& text, std::size_t width) {
  std::size_t w = Width(text);
  return w >= width ? text : text + std::string(width - w, ' ');
}

std::string Right(const std::string& text, std::size_t width) {
  std::size_t w = Width(text);
  return w >= width ? text : std::string(width - w, ' ') + text;
}

// "49,300" for 49300.
std::string Grouped(unsigned long long value) {
  std::string digits = std::to_string(value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

const tract::LengthUnit& UnitOf(const ReportNotation& notation) {
  return notation.unit ? *notation.unit : *tract::LengthUnitNamed("ft");
}

std::string Length(double feet, const ReportNotation& notation) {
  return tract::LengthText(feet, UnitOf(notation), 2);
}

std::string Coordinate(double feet, const ReportNotation& notation) {
  return tract::FixedText(feet / UnitOf(notation).feet, 2);
}

std::string Bearing(double azimuth, const ReportNotation& notation) {
  return tract::BearingText(azimuth, notation.angles);
}

std::string Signed(double feet, const ReportNotation& notation) {
  std::string text = Length(feet, notation);
  return text[0] == '-' ? text : "+" + text;
}

// The bearing and the distance of a call as the deed writes them, or in the notation asked
// for when it has no text.
std::string WrittenCall(const tract::Call& call, const ReportNotation& notation) {
  if (call.computed) return "(unmeasured: computed so that the tract closes)";
  std::string bearing =
      call.bearingText.empty() ? Bearing(call.azimuth, notation) : call.bearingText;
  std::string distance =
      call.distanceText.empty() ? Length(call.distance, notation) : call.distanceText;
  return bearing + " " + distance;
}

std::string StationName(const tract::Tract& tract, std::size_t point) {
  return point == 0 ? tract.beginning : tract.calls[point - 1].to;
}

std::string Heading(const tract::Tract& tract, const ClosureReport& report) {
  std::string text = "Closure of " + (tract.file.empty() ? std::string("the tract") : tract.file);
  if (!tract.title.empty()) text += ": " + tract.title;
  text += "\n";
  text += "Loop: " + StationName(tract, report.loop.first) + " to " +
          StationName(tract, report.loop.last) + ", " + std::to_string(report.loop.calls.size()) +
          (report.loop.calls.size() == 1 ? " call\n" : " calls\n");
  return text;
}

// The lines of a closure that a computed call makes: its course, and no precision.
std::string UnmeasuredLines(const tract::Tract& tract, const ClosureReport& report,
                            const ReportNotation& notation) {
  std::string text;
  for (const ClosureReport::ComputedCall& c : report.computed)
    text += "  none to measure: call " + std::to_string(c.call + 1) + " (" +
            tract.calls[c.call].from + " to " + tract.calls[c.call].to +
            ") is unmeasured, computed as " + Bearing(c.azimuth, notation) + " " +
            Length(c.distance, notation) + " so that the tract closes\n";
  text += "  total      " + Length(report.misclosure.perimeter, notation) +
          " along the measured calls\n";
  text += "  precision  not measured: a computed side closes the tract whatever the others say\n";
  if (report.acceptRatio > 0)
    text += "  verdict    NOT MET: a closure that is not measured meets no " +
            PrecisionText(report.acceptRatio) + "\n";
  return text;
}

std::string MisclosureLines(const tract::Tract& tract, const ClosureReport& report,
                            const ReportNotation& notation) {
  if (!report.measured) return "\nMisclosure\n" + UnmeasuredLines(tract, report, notation);
  const Misclosure& m = report.misclosure;
  std::string text = "\nMisclosure\n";
  text += "  north      " + Signed(m.north, notation) + "\n";
  text += "  east       " + Signed(m.east, notation) + "\n";
  text += "  length     " + Length(m.length, notation);
  if (m.length > 0) text += ", bearing " + Bearing(m.azimuth, notation);
  text += "\n  total      " + Length(m.perimeter, notation) + " along the calls\n";
  text += "  precision  " +
          (std::isinf(m.ratio)
               ? std::string("exact: the loop closes")
               : PrecisionText(m.ratio) + " (" + tract::FixedText(m.percent, 4) + " %)") +
          "\n";
  if (report.acceptRatio > 0) {
    std::string asked = PrecisionText(report.acceptRatio);
    text += report.accepted ? "  verdict    ACCEPT: meets the " + asked + " asked for\n"
                            : "  verdict    REJECT: below the " + asked + " asked for\n";
  }
  return text;
}

std::string AdjustmentLines(const tract::Tract& tract, const ClosureReport& report,
                            const ReportNotation& notation) {
  if (!report.adjustment) return "\nNo adjustment: " + report.adjustmentError + "\n";
  const Adjustment& a = *report.adjustment;
  std::string text = "\nAdjusted by " + std::string(MethodOf(a.method).name);
  if (a.method == Method::kLeastSquares)
    text += " (standard error of unit weight " + tract::FixedText(a.unitWeightError, 2) + ")";
  if (report.misclosure.percent > kLargeMisclosurePercent)
    text += "\n  (a misclosure of more than 5 % of the length: a blunder, not an error to share)";
  text += "\n  " + Left("station", 12) + Right("north", 14) + Right("east", 14) + "\n";
  for (const tract::Point& p : a.points)
    text += "  " + Left(p.name, 12) + Right(Coordinate(p.north, notation), 14) +
            Right(Coordinate(p.east, notation), 14) + "\n";
  text += "  " + Left("call", 6) + Left("from", 10) + Left("to", 10) + "adjusted\n";
  std::vector<bool> onLoop(tract.calls.size(), false);
  for (std::size_t call : report.loop.calls) onLoop[call] = true;
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    const tract::Call& call = tract.calls[i];
    text += "  " + Left(std::to_string(i + 1), 6) + Left(call.from, 10) + Left(call.to, 10) +
            Left(Bearing(a.azimuths[i], notation) + " " + Length(a.distances[i], notation), 34) +
            (onLoop[i] ? "as written " + WrittenCall(call, notation) : "carried") + "\n";
  }
  return text;
}

std::string AreaLines(const ClosureReport& report) {
  std::string text = "\nArea" + std::string(16, ' ') + Right("as described", 18) +
                     (report.adjustedArea ? Right("as adjusted", 18) : "") + "\n";
  for (const tract::AreaUnit& unit : tract::AreaUnits()) {
    int decimals = unit.squareFeet > 1000 ? 4 : 2;
    text += "  " + Left(unit.name, 18) +
            Right(tract::FixedText(report.describedArea.total / unit.squareFeet, decimals), 18);
    if (report.adjustedArea)
      text += Right(tract::FixedText(report.adjustedArea->total / unit.squareFeet, decimals), 18);
    text += "\n";
  }
  if (report.describedArea.segments != 0)
    text += "  with the curves' segments, " + tract::FixedText(report.describedArea.segments, 2) +
            " sq ft in all\n";
  return text;
}

std::string BlunderLines(const tract::Tract& tract, const ClosureReport& report,
                         const ReportNotation& notation) {
  if (!report.blunders) return "";
  const BlunderSearch& search = *report.blunders;
  std::string calls = std::to_string(report.loop.calls.size()) +
                      (report.loop.calls.size() == 1 ? " call" : " calls");
  std::string random = "random errors of measurement give these " + calls +
                       " a misclosure of about " + Length(search.expectedError, notation) +
                       " (--sigma-distance, --sigma-ppm, --sigma-angle)\n";
  std::string below = "since the closure is below " + PrecisionText(report.goodRatio);
  if (search.measurementError)
    return "\nBlunder search: none, " + below +
           ", but the misclosure looks like measurement error, not a blunder:\n  " + random;
  std::string text = "\nBlunder search: " + std::to_string(search.tried) + " slips tried, " +
                     below + " and the misclosure is more than\n  " + random;
  std::size_t shown = 0;
  for (const Slip& slip : search.slips) {
    if (shown == kSlipsShown) break;
    if (!Explains(slip)) continue;
    const tract::Call& call = tract.calls[slip.call];
    bool bearing = SlipRowOf(slip.kind).bearing;
    std::string instead =
        bearing ? Bearing(slip.azimuth, notation) : Length(slip.distance, notation);
    std::string becomes = std::isinf(slip.misclosure.ratio)
                              ? "the loop closes exactly"
                              : "the closure becomes " + PrecisionText(slip.misclosure.ratio);
    text += "  call " + std::to_string(slip.call + 1) + " " + WrittenCall(call, notation) +
            ": if written " + instead + ", " + becomes + " (" + SlipRowOf(slip.kind).description +
            ")\n";
    ++shown;
  }
  if (shown == 0) text += "  no single slip explains it\n";
  if (search.missing.distance > 0)
    text += "  if a call was left out, it runs from " + search.missing.from + " to " +
            search.missing.to + " " + Bearing(search.missing.azimuth, notation) + " " +
            Length(search.missing.distance, notation) + "\n";
  return text;
}

}  // namespace

std::string PrecisionText(double ratio) {
  if (std::isinf(ratio)) return "exact";
  if (!(ratio >= 1)) return "1:0";
  double whole = std::floor(ratio);
  double step = whole < 1000 ? 1 : std::pow(10.0, std::floor(std::log10(whole)) - 2);
  return "1:" + Grouped(static_cast<unsigned long long>(std::floor(whole / step) * step));
}

double AcceptRatioNamed(const std::string& text) {
  std::string_view rest = text;
  if (rest.substr(0, 2) == "1:") rest.remove_prefix(2);
  std::string digits;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == ',' && !digits.empty() && (rest.size() - i - 1) % 4 == 3) continue;
    if (c < '0' || c > '9') return 0;
    digits += c;
  }
  if (digits.empty() || digits.size() > 10) return 0;
  double value = std::strtod(digits.c_str(), nullptr);
  return value >= 1 && value <= 1e9 ? value : 0;
}

std::string ClosureText(const tract::Tract& tract, const ClosureReport& report,
                        const ReportNotation& notation, const std::string& declinationLine) {
  return Heading(tract, report) + (declinationLine.empty() ? "" : declinationLine + "\n") +
         NorthLine(tract) + "\n" + MisclosureLines(tract, report, notation) +
         AdjustmentLines(tract, report, notation) + AreaLines(report) +
         BlunderLines(tract, report, notation);
}

}  // namespace q2::cogo
