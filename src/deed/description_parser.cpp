#include "deed/description_parser.h"

#include <cmath>
#include <vector>

#include "deed/bearing_reading.h"
#include "deed/curve_reading.h"
#include "deed/description_text.h"
#include "deed/header_lines.h"
#include "deed/length_reading.h"

namespace q2::deed {
namespace {

// Words that show an angle being written out: a direction word alone after one of them (or
// after a number) is part of that angle, not a call of its own ("N forty-five degrees E 200
// feet", "Nroth 45 E 200 feet").
bool IsAngleWord(const Tokens& t, std::size_t i) {
  if (t.IsAnyWord(i, {"degree", "degrees", "deg", "minute", "minutes", "min", "second", "seconds",
                      "sec", "n", "s", "north", "south"}))
    return true;
  return t.IsAnyMark(i, {"°", "º", "'", "′", "’", "\"", "″", "”"});
}

// A call found in the tokens, before its remark and names.
struct Found {
  std::size_t first = 0;  // its first token
  std::size_t end = 0;    // the token after it
  std::optional<BearingRead> bearing;
  std::optional<LengthRead> length;
  std::optional<CurveRead> curve;
};

class CallFinder {
 public:
  CallFinder(const Tokens& t, const DescriptionHeader& h) : t_(t), h_(h) {}

  std::optional<Refusal> Run(std::vector<Found>& found) {
    std::optional<std::size_t> thence;  // a "thence" still waiting for its call
    std::size_t i = 0;
    while (i < t_.size()) {
      if (t_.IsWord(i, "thence") || t_.IsMark(i, ";")) {
        if (thence)
          return t_.RefuseAt(*thence + 1,
                             "a call (a direction and a distance, or a "
                             "curve) after thence");
        if (t_.IsWord(i, "thence")) thence = i;
        ++i;
        continue;
      }
      std::optional<Refusal> refused;
      std::optional<Found> call = CallAt(i, refused);
      if (refused) return refused;
      if (!call) {
        ++i;
        continue;
      }
      found.push_back(*call);
      thence.reset();
      i = call->end;
    }
    if (thence)
      return t_.RefuseAt(*thence + 1,
                         "a call (a direction and a distance, or a curve) after "
                         "thence");
    if (found.empty())
      return t_.RefuseAt(0, "at least one call: a direction and a distance, or a curve");
    return std::nullopt;
  }

 private:
  std::optional<Found> CallAt(std::size_t i, std::optional<Refusal>& refused) {
    if (t_.IsWord(i, "curve")) {
      auto curve = ReadCurve(t_, i, h_.lengths, h_.directions, refused);
      if (!curve) return std::nullopt;
      return Found{i, curve->end, std::nullopt, std::nullopt, curve};
    }
    auto bearing = ReadBearing(t_, i, h_.directions, refused);
    if (!bearing) return std::nullopt;
    std::size_t at = bearing->end;
    for (int k = 0;
         k < 5 && (t_.IsMark(at, ",") || t_.IsAnyWord(at, {"a", "distance", "of", "for"})); ++k)
      ++at;
    auto length = ReadLength(t_, at, h_.lengths, !bearing->tentative, refused);
    if (refused) return std::nullopt;
    if (!length) return std::nullopt;
    // A direction word alone takes a unit written with its distance; a plain number taken as
    // an azimuth with a bare distance only as the first thing on its line (a field book).
    if (bearing->tentative && length->bare && !(t_[i].lineBefore || i == 0)) return std::nullopt;
    if (bearing->tentative && length->bare && !h_.directions.azimuths) return std::nullopt;
    bool directionWord = t_[i].kind == TokenKind::kWord;
    if (bearing->tentative && directionWord && i > 0 &&
        (IsAngleWord(t_, i - 1) || t_.IsNumber(i - 1)))
      return std::nullopt;
    return Found{i, length->end, bearing, length, std::nullopt};
  }

  const Tokens& t_;
  const DescriptionHeader& h_;
};

std::string Collapsed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string WithoutEndPunctuation(std::string text) {
  while (!text.empty() && (text.back() == ';' || text.back() == ',')) text.pop_back();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::size_t start = text.find_first_not_of(", ");
  return start == std::string::npos ? "" : text.substr(start);
}

// Splits the tokens [from, to) between two calls: the index of the first token that goes to
// the later call.
std::size_t SplitBetween(const Tokens& t, std::size_t from, std::size_t to) {
  for (std::size_t k = to; k-- > from;)
    if (t.IsMark(k, ";")) return k + 1;
  for (std::size_t k = to; k-- > from;)
    if (t.IsWord(k, "thence")) return k;
  for (std::size_t k = to; k-- > from;)
    if (t[k].lineBefore) return k;
  return to;
}

class TractBuilder {
 public:
  TractBuilder(std::string_view text, const Tokens& t, const std::vector<Found>& found)
      : text_(text), t_(t), found_(found) {}

  std::optional<Refusal> Build(tract::Tract& tract) {
    tract.beginning = std::to_string(1);
    for (std::size_t k = 0; k < found_.size(); ++k) {
      tract::Call call;
      call.from = std::to_string(k + 1);
      call.to = std::to_string(k + 2);
      const Found& f = found_[k];
      call.line = t_[f.first].line;
      call.column = t_[f.first].column;
      if (f.curve) {
        if (auto refused = Curve(tract, f, call)) return refused;
      } else {
        call.azimuth = f.bearing->azimuth;
        call.distance = f.length->feet;
        call.bearingText = Text(f.bearing->begin, f.bearing->end);
        call.distanceText = Text(f.length->begin, f.length->end);
      }
      call.remark = Remark(k);
      tract.calls.push_back(std::move(call));
    }
    return std::nullopt;
  }

 private:
  // The direction in which the call before ends: its azimuth, turned by half its central
  // angle for a curve.
  static double ExitAzimuth(const tract::Call& call) {
    if (!call.curve) return call.azimuth;
    return call.azimuth + (call.curve->right ? 0.5 : -0.5) * call.curve->delta;
  }

  std::optional<Refusal> Curve(const tract::Tract& tract, const Found& f, tract::Call& call) {
    const CurveRead& c = *f.curve;
    call.curve = c.curve;
    call.distance = c.chordLength ? c.chordLength->feet : c.curve.chord;
    if (c.chordLength) call.distanceText = Text(c.chordLength->begin, c.chordLength->end);
    if (c.chordBearing) {
      call.azimuth = c.chordBearing->azimuth;
      call.bearingText = Text(c.chordBearing->begin, c.chordBearing->end);
      return std::nullopt;
    }
    if (c.nonTangent) return t_.RefuseAt(f.first, "the chord bearing of a non-tangent curve");
    if (tract.calls.empty())
      return t_.RefuseAt(f.first,
                         "the chord bearing of a curve that begins the description "
                         "(no line before it to be tangent to)");
    double azimuth = ExitAzimuth(tract.calls.back()) + (c.curve.right ? 0.5 : -0.5) * c.curve.delta;
    azimuth = std::fmod(azimuth, 360.0);
    if (azimuth < 0) azimuth += 360;
    call.azimuth = azimuth >= 360 ? 0 : azimuth;
    return std::nullopt;
  }

  std::string Text(std::size_t first, std::size_t end) const {
    if (first >= end) return "";
    return Collapsed(text_.substr(t_[first].begin, t_[end - 1].end - t_[first].begin));
  }

  std::string Remark(std::size_t k) const {
    const Found& f = found_[k];
    std::size_t before = k == 0 ? 0 : SplitBetween(t_, found_[k - 1].end, f.first);
    std::size_t afterEnd =
        k + 1 == found_.size() ? t_.size() : SplitBetween(t_, f.end, found_[k + 1].first);
    std::string prefix = Text(before, f.first);
    std::string suffix = WithoutEndPunctuation(Text(f.end, afterEnd));
    if (prefix.empty() && suffix.empty()) return "";
    if (suffix.empty()) return prefix + " ...";
    if (prefix.empty()) return "... " + suffix;
    return prefix + " ... " + suffix;
  }

  std::string_view text_;
  const Tokens& t_;
  const std::vector<Found>& found_;
};

}  // namespace

TractReading ParseDescription(std::string_view bytes, const std::string& file) {
  TractReading reading;
  std::string text = DescriptionUtf8(bytes);
  DescriptionHeader header;
  if (auto refused = ReadHeader(text, header)) {
    reading.refusal = *refused;
    return reading;
  }
  Tokens tokens;
  if (auto refused = Tokenize(text, header.bodyBegin, text.size(), header.bodyLine, 1, tokens)) {
    reading.refusal = *refused;
    return reading;
  }
  std::vector<Found> found;
  if (auto refused = CallFinder(tokens, header).Run(found)) {
    reading.refusal = *refused;
    return reading;
  }
  tract::Tract tract;
  tract.file = file;
  tract.title = header.title;
  tract.date = header.date;
  tract.location = header.location;
  tract.basis = header.basis;
  tract.declination = header.declination;
  if (auto refused = TractBuilder(text, tokens, found).Build(tract)) {
    reading.refusal = *refused;
    return reading;
  }
  reading.tracts.push_back(std::move(tract));
  return reading;
}

}  // namespace q2::deed
