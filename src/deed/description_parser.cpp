#include "deed/description_parser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "deed/call_audit.h"
#include "deed/call_finding.h"
#include "deed/deed_phrases.h"
#include "deed/description_sections.h"
#include "deed/description_structure.h"
#include "deed/description_text.h"
#include "deed/front_and_depth_reading.h"
#include "deed/header_lines.h"
#include "deed/land_references.h"
#include "deed/stated_area.h"
#include "tract/notation.h"

namespace q2::deed {
namespace {

std::size_t WithoutEndPunctuation(const Tokens& t, std::size_t first, std::size_t end) {
  while (end > first && t.IsAnyMark(end - 1, {";", ","})) --end;
  while (first < end && t.IsMark(first, ",")) ++first;
  return end;
}

// Splits the tokens [from, to) between two calls: the index of the first token that goes to
// the later call.
std::size_t SplitBetween(const Tokens& t, std::size_t from, std::size_t to) {
  for (std::size_t k = to; k-- > from;)
    if (t.IsMark(k, ";")) return k + 1;
  for (std::size_t k = to; k-- > from;)
    if (IsThence(t, k)) return k;
  for (std::size_t k = to; k-- > from;)
    if (t[k].lineBefore) return k;
  return to;
}

double Normalized(double azimuth) {
  azimuth = std::fmod(azimuth, 360.0);
  if (azimuth < 0) azimuth += 360;
  return azimuth >= 360 ? 0 : azimuth;
}

// The direction in which a call ends: its azimuth, turned by half its central angle for a
// curve.
double ExitAzimuth(const tract::Call& call) {
  if (!call.curve) return call.azimuth;
  return Normalized(call.azimuth + (call.curve->right ? 0.5 : -0.5) * call.curve->delta);
}

// One tract of the description: the text [first, end) of a section (or of the part of one
// that a second "Beginning" opens).
struct Part {
  std::size_t headingFirst = 0;
  std::size_t headingEnd = 0;
  std::size_t first = 0;
  std::size_t end = 0;
  bool exception = false;
  bool named = false;
  std::vector<Found> found;
};

class TractBuilder {
 public:
  TractBuilder(const Tokens& t, const Part& part, const Structure& s,
               std::vector<Warning>& warnings)
      : t_(t), p_(part), s_(s), warnings_(warnings) {}

  std::optional<Refusal> Build(tract::Tract& tract) {
    tract.beginning = "1";
    Order();
    // The sides go straight into the tract, whose room is made first so that previous_
    // stays put; the ties' calls wait in calls_ for their ties.
    tract.calls.reserve(tract.calls.size() + order_.size());
    std::size_t side = 0;
    for (std::size_t n = 0; n < order_.size(); ++n) {
      std::size_t j = order_[n];
      tract::Call call;
      if (n > 0 && VagueSideBetween(order_[n - 1], j)) previous_ = nullptr;
      if (auto refused = Make(j, previous_, call)) return refused;
      call.remark = Remark(n);
      if (s_.roles[j] != Role::kSide) {
        previous_ = &(calls_[j] = std::move(call));
        continue;
      }
      call.from = std::to_string(side + 1);
      call.to = std::to_string(side + 2);
      ++side;
      tract.calls.push_back(std::move(call));
      previous_ = &tract.calls.back();
    }
    for (const TieFound& tie : s_.ties) {
      tract::Tie out;
      out.mark = TokenText(t_, tie.markFirst, tie.markEnd);
      for (std::size_t k = 0; k < tie.calls.size(); ++k) {
        tract::Call call = calls_.at(tie.calls[k]);
        if (tie.reversed) call.azimuth = Normalized(call.azimuth + 180);
        call.from = "T" + std::to_string(k + 1);
        call.to = k + 1 == tie.calls.size() ? "1" : "T" + std::to_string(k + 2);
        out.calls.push_back(call);
      }
      tract.ties.push_back(out);
    }
    if (!tract.calls.empty() && tract.calls.back().computed) {
      Close(tract);
      CheckClosingDirection(tract.calls.back());
    }
    for (std::size_t k = 0; k + 1 < tract.calls.size(); ++k)
      if (tract.calls[k].computed)
        return t_.RefuseAt(p_.found[ClosingIndex()].first,
                           "the unmeasured side to the beginning as the last side of its tract");
    Witnesses(tract);
    return std::nullopt;
  }

 private:
  // The ties' and sides' calls in the order of the text.
  void Order() {
    for (std::size_t j = 0; j < p_.found.size(); ++j)
      if (s_.roles[j] == Role::kSide || s_.roles[j] == Role::kTie) order_.push_back(j);
  }

  // A side without a bearing ("thence northerly along the creek") between found calls a and
  // b: the line before b is not a, and no direction can be taken from it.
  bool VagueSideBetween(std::size_t a, std::size_t b) const {
    for (std::size_t k = a + 1; k < b; ++k)
      if (p_.found[k].kind == FoundKind::kVague) return true;
    return false;
  }

  std::size_t ClosingIndex() const {
    for (std::size_t j = 0; j < p_.found.size(); ++j)
      if (p_.found[j].kind == FoundKind::kClosing) return j;
    return 0;
  }

  std::optional<Refusal> Make(std::size_t j, const tract::Call* before, tract::Call& call) {
    const Found& f = p_.found[j];
    call.line = t_[f.first].line;
    call.column = t_[f.first].column;
    std::size_t last = std::max(f.first, f.end) - 1;
    call.endLine = t_[last].line;
    call.endColumn = t_[last].column + static_cast<int>(Characters(t_[last].text));
    if (f.kind == FoundKind::kClosing) {
      call.computed = true;
      return std::nullopt;
    }
    if (f.kind == FoundKind::kCurve) return Curve(f, before, call);
    call.distance = f.length->feet;
    call.distanceText = TokenText(t_, f.length->begin, f.length->end);
    call.lengthNotation = WrittenLength(*f.length);
    call.bearingText = TokenText(t_, f.directionFirst, f.directionEnd);
    if (f.bearing) call.notation = f.bearing->notation;
    if (f.rule == DirectionRule::kSame && before) call.notation = before->notation;
    if (f.rule == DirectionRule::kWritten) {
      call.azimuth = f.bearing->azimuth;
      return std::nullopt;
    }
    if (!before) return t_.RefuseAt(f.first, "a line before this one to take its direction from");
    double exit = Normalized(ExitAzimuth(*before) + (f.backSight ? 180 : 0));
    switch (f.rule) {
      case DirectionRule::kSame:
        call.azimuth = exit;
        break;
      case DirectionRule::kTurned:
        call.azimuth = Normalized(exit + (f.sideKnown ? f.turn : Toward(exit, f.toward)));
        break;
      default:  // an interior angle, with the tract on the right of its sides
        call.azimuth = Normalized(exit + 180 - f.turn);
        warnings_.push_back(Warning{call.line, call.column,
                                    "'" + call.bearingText +
                                        "' is taken with the tract on the right of its sides "
                                        "(walked clockwise); the deed does not say which side"});
        break;
    }
    if (f.backSight && !f.vague)
      warnings_.push_back(Warning{call.line, call.column,
                                  "'" + call.bearingText +
                                      "' is turned from the line before reversed (its back "
                                      "sight); the deed gives no direction that confirms it"});
    if (f.vague && std::fabs(std::fmod(call.azimuth - *f.vague + 540.0, 360.0) - 180) > 90)
      return t_.RefuseAt(f.first, "a line that agrees with the direction its words give ('" +
                                      call.bearingText + "' from the line before runs at " +
                                      std::to_string(static_cast<int>(std::lround(call.azimuth))) +
                                      "° from north, against the direction written)");
    return std::nullopt;
  }

  // The right angle that turns the line before toward `toward`: +90 or -90.
  static double Toward(double exit, double toward) {
    double right = Normalized(exit + 90);
    double apart = std::fabs(std::fmod(right - toward + 540.0, 360.0) - 180);
    return apart <= 90 ? 90 : -90;
  }

  static std::size_t Characters(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
  }

  std::optional<Refusal> Curve(const Found& f, const tract::Call* before, tract::Call& call) {
    const CurveRead& c = *f.curve;
    call.curve = c.curve;
    call.distance = c.chordLength ? c.chordLength->feet : c.curve.chord;
    if (c.chordLength) {
      call.distanceText = TokenText(t_, c.chordLength->begin, c.chordLength->end);
      call.lengthNotation = WrittenLength(*c.chordLength);
    }
    if (c.chordBearing) {
      call.azimuth = c.chordBearing->azimuth;
      call.bearingText = TokenText(t_, c.chordBearing->begin, c.chordBearing->end);
      call.notation = c.chordBearing->notation;
      return ConcaveSide(c, call.azimuth, call);
    }
    if (c.nonTangent) return t_.RefuseAt(f.first, "the chord bearing of a non-tangent curve");
    if (!before)
      return t_.RefuseAt(f.first,
                         "the chord bearing of a curve that begins the description "
                         "(no line before it to be tangent to)");
    if (auto refused = ConcaveSide(c, ExitAzimuth(*before), call)) return refused;
    call.azimuth =
        Normalized(ExitAzimuth(*before) + (call.curve->right ? 0.5 : -0.5) * c.curve.delta);
    return std::nullopt;
  }

  // The side of a curve written "concave to" a compass direction, walked toward `travel` (its
  // chord, or the line it is tangent to), set in call.curve; a refusal when that direction
  // lies along the travel or disagrees with the side written as well.
  std::optional<Refusal> ConcaveSide(const CurveRead& c, double travel, tract::Call& call) const {
    if (!c.concave) return std::nullopt;
    std::optional<bool> right = deed::ConcaveSide(travel, *c.concave);
    if (!right)
      return t_.RefuseAt(c.concaveAt,
                         "a concave side across the curve's direction of travel, not along it");
    if (c.sideWritten && *right != c.curve.right)
      return t_.RefuseAt(c.concaveAt, "a concave side that agrees with the turn written (to the " +
                                          std::string(c.curve.right ? "right" : "left") + ")");
    call.curve->right = *right;
    return std::nullopt;
  }

  // The unmeasured last side: from the end of the side before it to the beginning.
  static void Close(tract::Tract& tract) {
    tract::Call& last = tract.calls.back();
    last.distance = 0;
    std::vector<tract::Point> points = tract::Reduce(tract);
    const tract::Point& end = points[points.size() - 2];
    double north = -end.north;
    double east = -end.east;
    last.distance = std::hypot(north, east);
    double trueAzimuth = last.distance > 0 ? std::atan2(east, north) * 180 / std::numbers::pi : 0;
    last.azimuth = Normalized(trueAzimuth - (tract.declination ? tract.declination->east : 0.0));
  }

  // The side computed to the beginning against the direction its words give: within 22.5° of
  // a direction word ("thence north to the place of beginning"), within 90° of a vague one
  // ("thence southerly to the beginning"); a warning otherwise, for the calls before it or
  // the words may be wrong.
  void CheckClosingDirection(const tract::Call& closing) const {
    const Found& f = p_.found[ClosingIndex()];
    if (!f.vague || closing.distance <= 0) return;
    double apart = std::fabs(std::fmod(closing.azimuth - *f.vague + 540.0, 360.0) - 180);
    bool vague = IsVagueDirection(t_, f.directionFirst);
    if (apart <= (vague ? 90.0 : 22.5)) return;
    warnings_.push_back(Warning{
        t_[f.directionFirst].line, t_[f.directionFirst].column,
        "'" + TokenText(t_, f.directionFirst, f.directionEnd) +
            "': the side to the beginning, computed from the calls before it, runs at " +
            std::to_string(static_cast<int>(std::lround(closing.azimuth))) +
            "° from north, not in the direction written; a call before it may be misread or "
            "miswritten"});
  }

  void Witnesses(tract::Tract& tract) const {
    std::vector<std::string> stations;  // the corner after each call of the order
    std::size_t tieCalls = 0;
    std::size_t sides = 0;
    for (std::size_t j : order_) {
      if (s_.roles[j] == Role::kTie) {
        ++tieCalls;
        stations.push_back("T" + std::to_string(tieCalls + 1));
      } else {
        ++sides;
        stations.push_back(std::to_string(sides + 1));
      }
    }
    // The last call of each tie ends at the beginning.
    for (std::size_t n = 0; n < order_.size(); ++n)
      if (s_.roles[order_[n]] == Role::kTie &&
          (n + 1 == order_.size() || s_.roles[order_[n + 1]] != Role::kTie))
        stations[n] = "1";
    for (const WitnessFound& w : s_.witnesses) {
      const Found& f = p_.found[w.call];
      tract::Witness out;
      out.corner =
          w.callsBefore == 0 ? "1" : stations[std::min(w.callsBefore, stations.size()) - 1];
      out.what = TokenText(t_, w.whatFirst, w.whatEnd);
      out.azimuth = f.bearing->azimuth;
      out.distance = f.length->feet;
      out.bearingText = TokenText(t_, f.bearing->begin, f.bearing->end);
      out.distanceText = TokenText(t_, f.length->begin, f.length->end);
      out.notation = f.bearing->notation;
      out.lengthNotation = WrittenLength(*f.length);
      out.line = t_[f.first].line;
      out.column = t_[f.first].column;
      tract.witnesses.push_back(out);
    }
  }

  // The words around call n of the order: "words before ... words after", with the words in
  // the middle of a line ("... crossing a branch at 40 poles, in all ...").
  std::string Remark(std::size_t n) const {
    const Found& f = p_.found[order_[n]];
    std::size_t before = n == 0 ? p_.first : SplitBetween(t_, p_.found[order_[n - 1]].end, f.first);
    std::size_t afterEnd =
        n + 1 == order_.size() ? p_.end : SplitBetween(t_, f.end, p_.found[order_[n + 1]].first);
    std::string prefix = TokenText(t_, before, f.first);
    std::size_t suffixFirst = f.end;
    while (suffixFirst < afterEnd && t_.IsMark(suffixFirst, ",")) ++suffixFirst;
    std::string suffix = TokenText(t_, suffixFirst, WithoutEndPunctuation(t_, f.end, afterEnd));
    if (f.kind == FoundKind::kClosing)
      return prefix.empty() ? TokenText(t_, f.first, f.end)
                            : prefix + " " + TokenText(t_, f.first, f.end);
    std::string middle = TokenText(t_, f.middleFirst, f.middleEnd);
    if (!middle.empty()) suffix = middle + " ..." + (suffix.empty() ? "" : " " + suffix);
    if (prefix.empty() && suffix.empty()) return "";
    if (suffix.empty()) return prefix + " ...";
    if (prefix.empty()) return "... " + suffix;
    return prefix + " ... " + suffix;
  }

  const Tokens& t_;
  const Part& p_;
  const Structure& s_;
  std::vector<std::size_t> order_;
  std::map<std::size_t, tract::Call> calls_;
  const tract::Call* previous_ = nullptr;
  std::vector<Warning>& warnings_;
};

// A side that is measured, not only the unmeasured one to the beginning.
bool MeasuredSide(const Part& part, const Structure& s) {
  for (std::size_t j = 0; j < s.roles.size(); ++j)
    if (s.roles[j] == Role::kSide && part.found[j].kind != FoundKind::kClosing) return true;
  return false;
}

// The whole description: its sections, the tracts in them, and the warnings.
class DescriptionReader {
 public:
  DescriptionReader(const Tokens& t, const DescriptionHeader& h, const std::string& file)
      : t_(t), h_(h), file_(file), skip_(t.size(), false), accounted_(t.size(), false) {}

  // Each section is read and its tracts built before the next is read, so that only one
  // section's calls are held apart from the tracts. A call refused in any section is the
  // description's refusal before a tract refused in its building.
  std::optional<Refusal> Read(TractReading& reading) {
    references_ = FindReferences(t_, 0, t_.size());
    for (const ReferenceSpan& r : references_) Account(r.first, r.end);
    skip_ = accounted_;
    std::optional<Refusal> built;
    std::optional<std::size_t> vague;
    for (const Section& section : SplitSections(t_)) {
      Account(section.headingFirst, section.headingEnd);
      std::vector<Found> found;
      if (auto refused = FindCalls(t_, section.first, section.end, h_, skip_, found))
        return refused;
      for (const Found& f : found) {
        std::vector<Warning> assumed = AuditAssumed(t_, f.bearing, f.length);
        warnings_.insert(warnings_.end(), assumed.begin(), assumed.end());
        if (f.middleColumns) continue;
        std::vector<Warning> words = AuditCallWords(t_, f.middleFirst, f.middleEnd, h_.lengths);
        warnings_.insert(warnings_.end(), words.begin(), words.end());
      }
      std::vector<Part> parts = Split(section, std::move(found));
      if (!vague) vague = FirstVagueSide(parts);
      for (Part& part : parts) {
        if (!built) built = ReadPart(part, reading);
        std::vector<Found>().swap(part.found);  // its tract is built: the calls found go
      }
    }
    if (built) return built;
    if (reading.tracts.empty() && vague)
      return t_.RefuseAt(*vague,
                         "a call with a bearing; the sides of this description have none, only "
                         "directions such as northerly that no side can be drawn on");
    if (reading.tracts.empty())
      return t_.RefuseAt(0,
                         "at least one call (a direction and a distance, or a curve), or a "
                         "reference to land such as \"the NE 1/4 of Section 12\"");
    NameUnnamed(reading, unnamed_);
    std::vector<Warning> audit = AuditWords(t_, accounted_, h_.lengths);
    warnings_.insert(warnings_.end(), audit.begin(), audit.end());
    std::stable_sort(warnings_.begin(), warnings_.end(), [](const Warning& a, const Warning& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    reading.warnings = std::move(warnings_);
    return std::nullopt;
  }

 private:
  // The words after the part's last call say it ends at the beginning ("to the meander post
  // and place of beginning"): the tract is said to close.
  bool EndsAtTheBeginning(const Part& part) const {
    if (part.found.empty()) return false;
    for (std::size_t k = part.found.back().end; k < part.end; ++k)
      if (BeginningMention(t_, k)) return true;
    return false;
  }

  // A side longer than all the others together in a tract said to close: none that closes has
  // one ("N. 73 W. 296
  // chains" among sides of 50 chains in all, the OCR's lost decimal point). Warned at the
  // side, with a tenth and a foot to spare for the error of measuring; a tract with a computed
  // side closes by its making and is not looked at.
  void WarnSideLongerThanTheRest(const tract::Tract& tract) {
    if (tract.calls.size() < 3) return;
    double total = 0;
    for (const tract::Call& c : tract.calls) {
      if (c.computed) return;
      total += c.distance;
    }
    for (const tract::Call& c : tract.calls) {
      double others = total - c.distance;
      if (c.distance <= 1.1 * others + 1) continue;
      warnings_.push_back(Warning{
          c.line, c.column,
          "'" + c.bearingText + " " + c.distanceText + "' is longer than all the other sides " +
              "together (" + tract::FixedText(others, 2) +
              " ft): no tract that closes has such a side; is a decimal point or a digit of its "
              "length lost?"});
    }
  }

  // The tract of one part, added to the reading's, with its warnings.
  std::optional<Refusal> ReadPart(const Part& part, TractReading& reading) {
    Structure s = ReadStructure(t_, part.first, part.end, part.found);
    warnings_.insert(warnings_.end(), s.warnings.begin(), s.warnings.end());
    std::vector<std::string> refs = LandReferences(part, s);
    bool calls = MeasuredSide(part, s);
    std::optional<FrontAndDepthFound> lot;
    if (!calls) lot = FindFrontAndDepth(t_, part.first, part.end, h_.lengths);
    if (!calls && refs.empty() && !lot && !part.exception && !part.named) {  // words for warnings
      if (part.headingEnd > part.headingFirst)
        warnings_.push_back(Warning{t_[part.headingFirst].line, t_[part.headingFirst].column,
                                    "'" + TokenText(t_, part.headingFirst, part.headingEnd) +
                                        "' is followed by no call and no reference to land; "
                                        "nothing of it is read"});
      return std::nullopt;
    }
    if (calls) MarkRead(part, s);
    tract::Tract tract = Header();
    tract.references = refs;
    if (lot) {
      tract.frontAndDepth = lot->lot;
      Account(lot->first, lot->end);
      for (const auto& [first, end] : lot->situations) Account(first, end);
      warnings_.insert(warnings_.end(), lot->warnings.begin(), lot->warnings.end());
    }
    tract.name = Name(part);
    if (!part.exception && tract.name.empty()) ++unnamed_;
    if (!part.exception && !calls && refs.empty() && !lot)
      warnings_.push_back(Warning{t_[part.headingFirst].line, t_[part.headingFirst].column,
                                  "'" + tract.name +
                                      "' has no calls and no reference to land: there is "
                                      "nothing of it to close"});
    tract.number = reading.tracts.size() + 1;
    if (!calls)
      if (std::optional<AreaRead> area = FindStatedArea(t_, part.headingFirst, part.end)) {
        tract.statedArea = area->squareFeet;
        tract.statedAreaText = TokenText(t_, area->first, area->end);
        Account(area->first, area->end);
      }
    if (part.exception && !conveyed_ && !calls && !tract.statedArea && refs.empty() && !lot &&
        tract.name.empty()) {  // nothing to take, and nothing to take it from
      warnings_.push_back(Warning{t_[part.headingFirst].line, t_[part.headingFirst].column,
                                  "an exception before any tract, with no calls and no area: "
                                  "nothing of it is read"});
      return std::nullopt;
    }
    if (part.exception) {
      tract.exceptFrom = conveyed_;
      if (conveyed_) tract.exceptionOf = *conveyed_ + 1;
      if (!calls && !tract.statedArea)
        warnings_.push_back(Warning{t_[part.headingFirst].line, t_[part.headingFirst].column,
                                    "the exception" +
                                        (tract.name.empty() ? "" : " '" + tract.name + "'") +
                                        " has no calls and states no area: its area is not "
                                        "known and is not taken off"});
    }
    if (calls) {
      tract.centerLine = s.centerEnd > s.centerFirst;
      if (auto refused = TractBuilder(t_, part, s, warnings_).Build(tract)) return refused;
      if (EndsAtTheBeginning(part)) WarnSideLongerThanTheRest(tract);
    }
    if (!part.exception) conveyed_ = reading.tracts.size();
    reading.tracts.push_back(std::move(tract));
    return std::nullopt;
  }

  void Account(std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end && k < accounted_.size(); ++k) accounted_[k] = true;
  }

  // Splits a section into parts at every start word ("Beginning at") after the unmeasured side to
  // the beginning, or after two sides or more when it does not refer back ("Beginning at said
  // point").
  std::vector<Part> Split(const Section& section, std::vector<Found>&& found) const {
    std::vector<Part> parts;
    Part part{section.headingFirst,
              section.headingEnd,
              section.first,
              section.end,
              section.exception,
              section.named,
              {}};
    // found[next, n) are the calls of the part so far before start word k; they are copied
    // only where the part may end there, so that the split stays linear in the calls.
    std::size_t next = 0;
    std::size_t n = 0;
    for (std::size_t k = section.first + 1; k < section.end; ++k) {
      if (!IsStartWord(t_, k) || !IsClauseStart(t_, k)) continue;
      while (n < found.size() && found[n].first < k) ++n;
      bool closed = n > next && found[n - 1].kind == FoundKind::kClosing;
      if (!closed && RefersBack(k)) continue;
      std::vector<Found> before(found.begin() + static_cast<std::ptrdiff_t>(next),
                                found.begin() + static_cast<std::ptrdiff_t>(n));
      if (!closed) {
        Structure s = ReadStructure(t_, part.first, k, before);
        if (std::count(s.roles.begin(), s.roles.end(), Role::kSide) < 2) continue;
      }
      part.end = k;
      part.found = std::move(before);
      parts.push_back(std::move(part));
      part = Part{k, k, k, section.end, false, false, {}};
      next = n;
    }
    found.erase(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(next));
    part.found = std::move(found);  // in the room it was found in: never held twice
    parts.push_back(std::move(part));
    return parts;
  }

  // The first token after the "thence" of the first side without a bearing.
  std::optional<std::size_t> FirstVagueSide(const std::vector<Part>& parts) const {
    for (const Part& part : parts)
      for (const Found& f : part.found)
        if (f.kind == FoundKind::kVague) return AfterThence(t_, f.first);
    return std::nullopt;
  }

  // "Beginning at said point", "Beginning at the point of beginning": the beginning a tie
  // has reached, not a new tract.
  bool RefersBack(std::size_t k) const {
    for (std::size_t i = k + 1; i < k + 5 && i < t_.size(); ++i)
      if (t_.IsAnyWord(i, {"said", "this", "same"}) || BeginningMention(t_, i)) return true;
    return false;
  }

  // The references that say what the land of a part is: not those inside a call, a tie's
  // mark or a witness.
  std::vector<std::string> LandReferences(const Part& part, const Structure& s) const {
    std::vector<std::string> refs;
    for (const ReferenceSpan& r : references_) {
      if (!r.describesLand || r.first < part.first || r.first >= part.end) continue;
      bool inCall = false;
      for (const Found& f : part.found) inCall = inCall || (r.first >= f.first && r.first < f.end);
      for (const TieFound& tie : s.ties)
        inCall = inCall || (r.first >= tie.markFirst && r.first < tie.markEnd);
      for (const WitnessFound& w : s.witnesses)
        inCall = inCall || (r.first >= w.whatFirst && r.first < w.whatEnd);
      std::string text = TokenText(t_, r.first, r.end);
      if (!inCall && std::find(refs.begin(), refs.end(), text) == refs.end()) refs.push_back(text);
    }
    return refs;
  }

  // What the structure read: calls, ties' marks, witnesses, notes.
  void MarkRead(const Part& part, const Structure& s) {
    for (const Found& f : part.found) {
      Account(f.first, f.end);
      if (f.curve) Account(f.curve->namedFirst, f.curve->namedEnd);
    }
    for (const TieFound& tie : s.ties) Account(tie.markFirst, tie.markEnd);
    for (const WitnessFound& w : s.witnesses) Account(w.whatFirst, w.whatEnd);
    Account(s.centerFirst, s.centerEnd);
  }

  tract::Tract Header() const {
    tract::Tract tract;
    tract.file = file_;
    tract.title = h_.title;
    tract.date = h_.date;
    tract.location = h_.location;
    tract.basis = h_.basis;
    tract.declination = h_.declination;
    tract.beginning = "1";
    return tract;
  }

  std::string Name(const Part& part) const {
    if (!part.named) return "";
    std::size_t end = part.headingEnd;
    while (end > part.headingFirst && t_.IsAnyMark(end - 1, {":", ".", "-", "–", "—", ")", ","}))
      --end;
    std::string name;  // without a table's rules: "(a) | Central" is "(a) Central"
    for (std::size_t k = part.headingFirst; k < end; ++k) {
      if (t_.IsMark(k, "|")) continue;
      if (!name.empty() && t_[k].spaceBefore) name += ' ';
      name += t_[k].text;
    }
    return name;
  }

  // In a description of several tracts, a tract without a heading is named by its place.
  static void NameUnnamed(TractReading& reading, std::size_t unnamed) {
    if (reading.tracts.size() < 2 || unnamed == 0) return;
    for (std::size_t k = 0; k < reading.tracts.size(); ++k)
      if (reading.tracts[k].name.empty() && !reading.tracts[k].exceptFrom)
        reading.tracts[k].name = "Tract " + std::to_string(k + 1);
  }

  const Tokens& t_;
  const DescriptionHeader& h_;
  const std::string& file_;
  std::vector<bool> skip_;
  std::vector<bool> accounted_;
  std::vector<ReferenceSpan> references_;
  std::vector<Warning> warnings_;
  std::optional<std::size_t> conveyed_;  // the latest tract that is not an exception
  std::size_t unnamed_ = 0;              // tracts conveyed without a heading
};

}  // namespace

TractReading ParseDescription(std::string_view bytes, const std::string& file) {
  TractReading reading;
  // A description that is its own UTF-8 is read where it lies, not copied.
  std::string converted;
  std::string_view text = bytes;
  if (!IsDescriptionUtf8(bytes)) text = converted = DescriptionUtf8(bytes);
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
  std::optional<AzimuthsSaid> found =
      header.directions.azimuths ? std::nullopt : FindAzimuthsSaid(tokens);
  const AzimuthsSaid said = found.value_or(AzimuthsSaid{});
  if (found) header.directions = said.settings;
  if (auto refused = DescriptionReader(tokens, header, file).Read(reading)) {
    reading.tracts.clear();
    reading.refusal = *refused;
  } else if (found && !said.meridianSaid) {
    const Token& by = tokens[said.at];
    Warning w{by.line, by.column,
              "'" + TokenText(tokens, said.at, said.end) +
                  "' does not say from which meridian: the azimuths are read from south, as "
                  "the survey offices reckoned true azimuths"};
    auto later =
        std::find_if(reading.warnings.begin(), reading.warnings.end(), [&](const Warning& other) {
          return other.line != w.line ? other.line > w.line : other.column > w.column;
        });
    reading.warnings.insert(later, w);
  }
  return reading;
}

}  // namespace q2::deed
