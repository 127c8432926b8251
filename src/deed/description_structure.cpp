#include "deed/description_structure.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "deed/deed_phrases.h"

namespace q2::deed {
namespace {

bool IsClauseEnd(const Tokens& t, std::size_t i) {
  return IsThence(t, i) || t.IsMark(i, ";");
}

// Words that make the thing a beginning bears from a mark that ties it, not a witness.
bool NamesAMark(const Tokens& t, std::size_t first, std::size_t end) {
  for (std::size_t k = first; k < end; ++k)
    if (t.IsAnyWord(k, {"corner", "cor", "monument", "section", "sec", "quarter", "township",
                        "benchmark", "mon"}))
      return true;
  return false;
}

std::size_t SkipBack(const Tokens& t, std::size_t i, std::size_t floor) {
  while (i > floor && t.IsAnyMark(i - 1, {","})) --i;
  return i;
}

// Past the words that end the clause before ("... 10 ft. distant, and a sapling bears").
std::size_t SkipLeading(const Tokens& t, std::size_t i, std::size_t end) {
  while (i < end && (t.IsAnyMark(i, {",", ";", ":", "."}) ||
                     t.IsAnyWord(i, {"and", "&", "distant", "dist", "also"})))
    ++i;
  return i;
}

// Without the punctuation that ends a clause; a period stays after an abbreviation ("12 in.")
// and goes after a whole word or a number.
std::size_t TrimTrailing(const Tokens& t, std::size_t first, std::size_t end) {
  while (end > first && (t.IsAnyMark(end - 1, {",", ";", ":"}) || t.IsWord(end - 1, "and"))) --end;
  if (end > first + 1 && t.IsMark(end - 1, ".") &&
      !(t[end - 2].kind == TokenKind::kWord && t[end - 2].text.size() <= 5 &&
        t.IsAttachedMark(end - 1, ".")))
    --end;
  return end;
}

class Reader {
 public:
  Reader(const Tokens& t, std::size_t first, std::size_t end, const std::vector<Found>& found)
      : t_(t), first_(first), end_(end), found_(found) {}

  Structure Read() {
    s_.roles.assign(found_.size(), Role::kSide);
    FindBeginningClause();
    std::vector<std::size_t> pending;  // calls of the beginning clause waiting for "from"
    for (std::size_t j = 0; j < found_.size(); ++j) {
      const Found& f = found_[j];
      if (MeasuredAnew(j) || f.kind == FoundKind::kNamedLine) {
        s_.roles[j] = Role::kNote;
        continue;
      }
      bool inBeginning = f.first >= bFirst_ && f.first < bEnd_;
      if (auto last = inBeginning ? TraverseEnd(j) : std::nullopt) {
        TieFound tie{{}, 0, 0, true};
        std::tie(tie.markFirst, tie.markEnd) = TraverseMark(found_[j].first);
        for (std::size_t k = *last + 1; k-- > j;) {
          s_.roles[k] = Role::kTie;
          tie.calls.push_back(k);  // walked from the mark: the last leg first
        }
        s_.ties.push_back(tie);
        j = *last;
        continue;
      }
      if (auto mark = ChainedAzimuth(j)) {
        s_.roles[j] = Role::kTie;
        TieFound& tie = s_.ties.back();
        tie.calls.insert(tie.calls.begin(), j);
        std::tie(tie.markFirst, tie.markEnd) = *mark;
        continue;
      }
      if (auto station = ListedFromTheMark(j)) {
        s_.roles[j] = Role::kTie;
        TieFound tie{{j}, station->first, station->second, true};
        const std::vector<std::size_t>& toMark = s_.ties[*listFrom_].calls;
        tie.calls.insert(tie.calls.end(), toMark.begin(), toMark.end());
        s_.ties.push_back(tie);
        continue;
      }
      if (inBeginning && SecondLegOfReversedTie(j)) {
        s_.roles[j] = Role::kTie;
        std::vector<std::size_t>& legs = s_.ties.back().calls;
        legs.insert(legs.begin(), j);  // walked from the mark: the last leg first
        continue;
      }
      if (auto coordinates = inBeginning ? CoordinatesReferred(j) : std::nullopt) {
        s_.roles[j] = s_.roles[j + 1] = Role::kTie;
        if (coordinates->ofBeginning || s_.ties.empty() || s_.ties.back().reversed) {
          s_.ties.push_back(TieFound{{j, j + 1}, coordinates->markFirst, coordinates->markEnd});
        } else {  // the coordinates of the mark the tie before is from: walked first
          TieFound& tie = s_.ties.back();
          tie.calls.insert(tie.calls.begin(), {j, j + 1});
          tie.markFirst = coordinates->markFirst;
          tie.markEnd = coordinates->markEnd;
        }
        ++j;
        continue;
      }
      std::optional<std::size_t> from =
          inBeginning && f.kind != FoundKind::kClosing && f.kind != FoundKind::kCurve
              ? MarkAfter(f)
              : std::nullopt;
      if (auto what = from ? std::nullopt : WitnessLead(j)) {
        if (inBeginning && !SizedLead(j) && NamesAMark(t_, what->first, what->second)) {
          s_.roles[j] = Role::kTie;
          s_.ties.push_back(TieFound{{j}, what->first, what->second, true});
          continue;
        }
        if (ListedAfterATie(j)) {  // the mark before is one of the corner's marks too
          const TieFound& tie = s_.ties.back();
          s_.roles[j - 1] = Role::kWitness;
          s_.witnesses.push_back(
              WitnessFound{j - 1, CallsBefore(j - 1), tie.markFirst, tie.markEnd});
          s_.ties.pop_back();
        }
        s_.roles[j] = Role::kWitness;
        s_.witnesses.push_back(WitnessFound{j, CallsBefore(j), what->first, what->second});
        continue;
      }
      if (inBeginning && f.kind != FoundKind::kClosing && f.kind != FoundKind::kCurve) {
        if (from) {
          pending.push_back(j);
          for (std::size_t k : pending) s_.roles[k] = Role::kTie;
          std::size_t markEnd = MarkEnd(*from);
          s_.ties.push_back(TieFound{pending, *from, markEnd, false});
          pending.clear();
          continue;
        }
        if (t_.IsAnyWord(t_.IsMark(f.end, ",") ? f.end + 1 : f.end, {"and"}) ||
            t_.IsMark(f.end, "&")) {
          pending.push_back(j);
          continue;
        }
      }
      if (ContinuesPastACorner(j))
        s_.warnings.push_back(Warning{
            t_[f.first].line, t_[f.first].column,
            "'" + TokenText(t_, f.first, f.end) +
                "' goes on from the line before it in one clause: whether its distance is the "
                "whole line's or the part past the corner is not said; it is read as a line of "
                "its own"});
      if (f.kind == FoundKind::kOffset && DescribesCorner(j))
        s_.roles[j] = Role::kNote;
      else if (f.kind == FoundKind::kOffset || f.kind == FoundKind::kVague)
        Note(j);
      if (f.equivalentFirst < f.end && !f.equivalentAgrees)
        s_.warnings.push_back(Warning{
            t_[f.equivalentFirst].line, t_[f.equivalentFirst].column,
            "'" + TokenText(t_, f.equivalentFirst, f.end) + "' does not agree with '" +
                TokenText(t_, f.length->begin, f.length->end) + "'; the distance is read as " +
                TokenText(t_, f.length->begin, f.length->end)});
      if (f.kind == FoundKind::kClosing && f.unused < end_)
        s_.warnings.push_back(Warning{t_[f.unused].line, t_[f.unused].column,
                                      "'" + TokenText(t_, f.unused, f.unused + 1) +
                                          "' is not used: the side to the beginning has no "
                                          "bearing to draw it on, and is computed"});
    }
    for (std::size_t k : pending) Note(k);
    ChainTies();
    ExtendTie();
    CenterLine();
    Fragment();
    return s_;
  }

 private:
  // The beginning clause: from the first start word before any call and any "thence" to the
  // first "thence" or ";" after it. The words before it may end in a ";" of their own ("..., being
  // further described as follows; BEGINNING at ...").
  void FindBeginningClause() {
    std::size_t limit = found_.empty() ? end_ : found_.front().first;
    for (std::size_t k = first_; k < limit; ++k) {
      if (IsThence(t_, k)) return;
      if (!IsStartWord(t_, k) && !(k == first_ && CornerPlaced(k, limit))) continue;
      bFirst_ = k;
      bEnd_ = k;
      while (bEnd_ < end_ && !IsClauseEnd(t_, bEnd_)) ++bEnd_;
      // "...; this corner is located on line 3-4 of ..., having a true bearing of ...": a
      // clause that goes on placing the corner is of the beginning clause too.
      while (bEnd_ + 2 < end_ && t_.IsMark(bEnd_, ";") &&
             t_.IsAnyWord(bEnd_ + 1, {"this", "said", "which", "the"}) &&
             t_.IsAnyWord(bEnd_ + 2, {"corner", "point"}) &&
             t_.IsAnyWord(bEnd_ + 3, {"is", "being", "lies"})) {
        ++bEnd_;
        while (bEnd_ < end_ && !IsClauseEnd(t_, bEnd_)) ++bEnd_;
      }
      return;
    }
  }

  // "The southeast corner of the United States military reservation is located 160 yards
  // southeast of ...": a tract's text that opens by placing its corner, the beginning clause
  // without a start word, before the first call at `limit`.
  bool CornerPlaced(std::size_t k, std::size_t limit) const {
    constexpr std::size_t kNameWords = 12;
    if (!t_.IsWord(k, "the")) return false;
    for (std::size_t m = k + 1; m + 1 < limit && m < k + kNameWords; ++m) {
      if (IsClauseEnd(t_, m)) return false;
      if (t_.IsWord(m, "is") && t_.IsAnyWord(m + 1, {"located", "situated"}))
        return t_.IsAnyWord(k + 1, {"corner"}) || t_.IsAnyWord(k + 2, {"corner"});
    }
    return false;
  }

  // The tokens naming what a call of the beginning clause is "from" or "of": after the word,
  // to the end of the clause or the next call, or a comma before "from which".
  std::optional<std::size_t> MarkAfter(const Found& f) const {
    std::size_t at = f.end;
    if (t_.IsMark(at, ",")) ++at;
    // "distant 10.08 chs. along said line 3-4, from corner no. 4": past the line it runs on.
    std::size_t along = t_.IsAttachedMark(at, ".") ? at + 1 : at;
    if (t_.IsWord(along, "along"))
      for (std::size_t k = along + 1; k < bEnd_ && k < along + 8 && !StartsCall(k); ++k)
        if (t_.IsMark(k, ",")) {
          if (FromWord(t_, k + 1)) at = k + 1;
          break;
        }
    if (auto from = FromWord(t_, at)) return from;
    if (t_.IsWord(at, "of")) return at + 1;
    return FromInParentheses(f);
  }

  // "(Said beginning point being also located North 89°18'01\" West 2921.09 feet, more or less
  // to a pipe fence corner post from the East quarter corner of said Section 32)": a call in
  // parentheses in the beginning clause whose parenthesis names, before it closes, what the
  // call is "from".
  std::optional<std::size_t> FromInParentheses(const Found& f) const {
    if (!InParentheses(f.first)) return std::nullopt;
    for (std::size_t k = f.end; k < bEnd_ && !t_.IsAnyMark(k, {"(", ")"}) && !StartsCall(k); ++k)
      if (auto from = FromWord(t_, k)) return from;
    return std::nullopt;
  }

  // Token i stands inside a parenthesis opened in the beginning clause.
  bool InParentheses(std::size_t i) const {
    for (std::size_t k = i; k-- > bFirst_;) {
      if (t_.IsMark(k, ")")) return false;
      if (t_.IsMark(k, "(")) return true;
    }
    return false;
  }

  bool StartsCall(std::size_t k) const {
    for (const Found& f : found_)
      if (f.first == k) return true;
    return false;
  }

  // A "(" at k whose parenthesis holds a call.
  bool OpensACall(std::size_t k) const {
    if (!t_.IsMark(k, "(")) return false;
    for (std::size_t m = k + 1; m < bEnd_ && !t_.IsMark(m, ")"); ++m)
      if (StartsCall(m)) return true;
    return false;
  }

  std::size_t MarkEnd(std::size_t from) const {
    std::size_t k = from;
    int depth = 0;  // parentheses opened in the mark's words
    while (k < bEnd_) {
      if (StartsCall(k) || OpensACall(k)) break;
      if (t_.IsMark(k, "(")) ++depth;
      if (t_.IsMark(k, ")") && depth-- == 0) break;  // the parenthesis the tie stands in
      if (t_.IsMark(k, ",") && (FromWord(t_, k + 1) || t_.IsAnyWord(k + 1, {"which", "whence"})))
        break;
      if (t_.IsMark(k, ",") && t_.IsWord(k + 1, "and") &&
          t_.IsAnyWord(k + 2, {"distant", "dist", "being", "bears"}))
        break;  // "..., and distant 13.09 chs. along said line from ...": the same corner again
      if (t_.IsAnyWord(k, {"runs", "running", "run", "thence"}))
        break;  // "... no. 25,35 runs west"
      ++k;
    }
    return TrimTrailing(t_, from, k);
  }

  // "South 1°03'10" West 168.00 feet along a wire fence (South 01°06'55" West 168.33 feet along
  // an existing wire fence)": a line in parentheses after a side of its clause, with nothing
  // but words between them, is that side as measured anew.
  bool MeasuredAnew(std::size_t j) const {
    const Found& f = found_[j];
    if (f.kind != FoundKind::kLine || j == 0 || s_.roles[j - 1] != Role::kSide) return false;
    const Found& before = found_[j - 1];
    if (before.kind != FoundKind::kLine && before.kind != FoundKind::kCurve) return false;
    if (LeadFloor(j).first != before.end) return false;
    std::size_t open = f.first;
    while (open > before.end && !t_.IsAnyMark(open - 1, {"(", ")"})) --open;
    if (open == before.end || !t_.IsMark(open - 1, "(")) return false;
    for (std::size_t k = f.end; k < end_ && !IsClauseEnd(t_, k); ++k) {
      if (t_.IsMark(k, "(")) return false;
      if (t_.IsMark(k, ")")) return true;
    }
    return false;
  }

  // "S. 18 E. 550 vrs. his S.E. corner continuing same degree. 1109 vrs.": a line in the same
  // direction in the clause of the line before it, its distance not said to be the total ("in
  // all") or more.
  bool ContinuesPastACorner(std::size_t j) const {
    const Found& f = found_[j];
    if (f.rule != DirectionRule::kSame || j == 0 || s_.roles[j - 1] != Role::kSide) return false;
    if (found_[j - 1].kind != FoundKind::kLine || LeadFloor(j).first != found_[j - 1].end)
      return false;
    std::size_t k = f.length ? f.length->end : f.end;
    return !t_.IsAnyWord(k, {"more", "further", "farther"}) &&
           !(f.length && t_.IsAnyWord(f.length->begin - 1, {"all", "total", "whole"}));
  }

  // Where the words that lead into call j begin: after the call before it or the end of the
  // clause before, whichever is later; and whether a call before it is of its clause (or it is
  // in the beginning clause, whose corner it may witness).
  std::pair<std::size_t, bool> LeadFloor(std::size_t j) const {
    std::size_t floor = first_;
    if (j > 0) floor = std::max(floor, found_[j - 1].end);
    for (std::size_t k = found_[j].first; k-- > floor;)
      if (IsClauseEnd(t_, k)) return {k + 1, false};
    bool inBeginning = found_[j].first >= bFirst_ && found_[j].first < bEnd_;
    return {floor, j > 0 || inBeginning};
  }

  // Where the name of a bearing tree written after its corner begins, in tokens [floor, at)
  // before its size or "bears": after the corner's words, at the last comma ("to a stake,
  // P.O. 30 in.") or the last article ("to a stake a pine 10 in."), whichever is later.
  std::size_t TreeStart(std::size_t floor, std::size_t at) const {
    std::size_t first = floor;
    for (std::size_t m = floor; m < at; ++m) {
      if (t_.IsAnyMark(m, {",", ";"})) first = m + 1;
      if (t_.IsAnyWord(m, {"a", "an"}) && m > floor) first = m;
    }
    return first;
  }

  // A tree's size before call j, after the call before it in its clause: "a stake pine 30 in.
  // diam. S. 33 E. 9 vrs.", "black gum 8 in. diam. N. 20 W. 6 vrs.": the bearing tree of the
  // corner written without "bears". The tokens saying what it is.
  std::optional<std::pair<std::size_t, std::size_t>> SizedLead(std::size_t j) const {
    const Found& f = found_[j];
    if (f.kind != FoundKind::kLine || f.rule != DirectionRule::kWritten) return std::nullopt;
    auto [floor, afterCall] = LeadFloor(j);
    if (!afterCall) return std::nullopt;
    for (std::size_t k = floor; k + 1 < f.first; ++k)
      if (t_.IsNumber(k) && t_.IsAnyWord(k + 1, {"in", "inch", "inches", "ins"})) {
        std::size_t whatFirst = SkipLeading(t_, TreeStart(floor, k), f.first);
        return std::make_pair(whatFirst, TrimTrailing(t_, whatFirst, f.first));
      }
    return std::nullopt;
  }

  // A call written after "bears" in a clause that names "from which", "whence" or a witness,
  // or after "bears" ("brs.", not "bearing") and another call of its clause: the tokens saying
  // what bears so.
  std::optional<std::pair<std::size_t, std::size_t>> WitnessLead(std::size_t j) const {
    const Found& f = found_[j];
    if (f.kind != FoundKind::kLine || f.rule != DirectionRule::kWritten) return std::nullopt;
    std::size_t verb = SkipBack(t_, f.first, first_);
    if (verb > first_ && t_.IsAttachedMark(verb - 1, ".")) --verb;  // "brs."
    if (verb > first_ && t_.IsAnyWord(verb - 1, {"is", "are"}))
      if (auto to = AzimuthTo(verb - 1, false)) {
        std::size_t whatFirst = SkipLeading(t_, *to, verb - 1);
        return std::make_pair(whatFirst, TrimTrailing(t_, whatFirst, verb - 1));
      }
    if (verb == first_ || !t_.IsAnyWord(verb - 1, {"bears", "bear", "brs", "bore", "bearing"}))
      return SizedLead(j);
    --verb;
    bool bears = !t_.IsWord(verb, "bearing");
    std::size_t floor = first_;
    if (j > 0) floor = std::max(floor, found_[j - 1].end);
    std::size_t whatFirst = floor;
    bool witness = false;
    for (std::size_t k = verb; k-- > floor;) {
      if (IsClauseEnd(t_, k)) {
        whatFirst = k + 1;
        break;
      }
      if (t_.IsAnyWord(k, {"which", "whence", "witness", "witnessed", "wit", "bt", "tree", "trees",
                           "reference"})) {
        witness = true;
        if (t_.IsAnyWord(k, {"which", "whence"})) {
          whatFirst = k + 1;
          break;
        }
      }
    }
    if (!witness && j > 0 && (s_.roles[j - 1] == Role::kWitness || ListedAfterATie(j)))
      witness = true;
    if (!witness && bears && LeadFloor(j).second) {
      witness = true;
      whatFirst = TreeStart(whatFirst, verb);
    }
    if (!witness) return std::nullopt;
    whatFirst = SkipLeading(t_, whatFirst, verb);
    return std::make_pair(whatFirst, TrimTrailing(t_, whatFirst, verb));
  }

  // "from which the northwest corner of Marsh Hotel bears S. 32° E., 138 ft. distant; the U.
  // S. G. S. monument on Pilcher Mountain bears N. 20° E., ...": call j, after "bears", goes on
  // past a ";" the list of marks that the tie of the call before began. The corner's reference
  // marks, each a witness, none its tie.
  bool ListedAfterATie(std::size_t j) const {
    if (j == 0 || s_.roles[j - 1] != Role::kTie || s_.ties.empty() || !s_.ties.back().reversed ||
        s_.ties.back().calls.size() != 1 || s_.ties.back().calls.front() != j - 1)
      return false;
    bool listed = false;
    for (std::size_t k = found_[j - 1].end; k < found_[j].first; ++k) {
      if (IsThence(t_, k) || IsStartWord(t_, k)) return false;
      listed = listed || t_.IsMark(k, ";");
    }
    std::size_t verb = SkipBack(t_, found_[j].first, found_[j - 1].end);
    return listed && verb > found_[j - 1].end && t_.IsAnyWord(verb - 1, {"bears", "bear"});
  }

  // "from which U.S. Coast and Geodetic Survey bench mark, which is a bronze plate ..., bears
  // by traverse as follows: S. 60° E., 145.4 ft.; S. 80° E., 367.2 ft.; ...; to bench mark.
  // Thence from said corner No. 1, ...": the legs from the corner to the mark, call j the
  // first. The last leg: the one before the words that start the tract ("from said corner",
  // the beginning) or that reach the mark ("to bench mark"); none when nothing ends the
  // traverse.
  std::optional<std::size_t> TraverseEnd(std::size_t j) const {
    std::size_t k = found_[j].first;
    while (k > bFirst_ && t_.IsAnyMark(k - 1, {":", ","})) --k;
    if (k < bFirst_ + 5 || !t_.IsWord(k - 1, "follows") || !t_.IsWord(k - 2, "as") ||
        !t_.IsWord(k - 3, "traverse") || !t_.IsWord(k - 4, "by") ||
        !t_.IsAnyWord(k - 5, {"bears", "bear"}))
      return std::nullopt;
    auto [markFirst, markEnd] = TraverseMark(found_[j].first);
    if (markEnd == markFirst) return std::nullopt;
    std::string markWord(t_[markEnd - 1].text);
    for (char& c : markWord) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (std::size_t m = j; m + 1 < found_.size(); ++m) {
      if (found_[m].kind != FoundKind::kLine) return std::nullopt;
      bool to = false;
      for (std::size_t w = found_[m].end; w < found_[m + 1].first; ++w) {
        if (FromWord(t_, w) || IsStartWord(t_, w) || BeginningMention(t_, w) ||
            (to && t_.IsWord(w, markWord)))
          return m;
        to = (to || t_.IsWord(w, "to")) && !t_.IsAnyMark(w, {",", ";"});
      }
    }
    return std::nullopt;
  }

  // The mark a traverse from the corner ends at: after "from which" to "bears", without what
  // is said of it (", which is a bronze plate ...").
  std::pair<std::size_t, std::size_t> TraverseMark(std::size_t call) const {
    std::size_t verb = call;
    while (verb > bFirst_ && !t_.IsAnyWord(verb, {"bears", "bear"})) --verb;
    std::size_t first = verb;
    while (first > bFirst_ + 1 &&
           !(t_.IsAnyWord(first - 1, {"which", "whence"}) && FromWord(t_, first - 2)))
      --first;
    std::size_t end = first;
    while (end < verb && !(t_.IsMark(end, ",") && t_.IsAnyWord(end + 1, {"which", "being"}))) ++end;
    return {first, TrimTrailing(t_, first, end)};
  }

  // "from which the azimuth (measured clockwise from true south) and distance to monument no.
  // 11 is 41°08'50\"—850.84 ft.": the verb at `is` after "azimuth and distance to" and a mark
  // in one clause after "which" or "whence", as "bears" after the mark. The mark's first token.
  // With `fromSaid`, after "from said" instead ("; and from said \"North Base\" the azimuth
  // and distance to ... station Punchbowl is ...").
  std::optional<std::size_t> AzimuthTo(std::size_t is, bool fromSaid) const {
    std::size_t floor = std::max(first_, is > 40 ? is - 40 : first_);
    std::optional<std::size_t> to;
    for (std::size_t k = is; k-- > floor;) {
      if (IsClauseEnd(t_, k)) return std::nullopt;
      if (!to && t_.IsWord(k, "to") && t_.IsAnyWord(k - 1, {"distance", "distances"})) to = k + 1;
      if (to && !fromSaid && t_.IsAnyWord(k, {"which", "whence"})) return to;
      if (to && fromSaid && FromWord(t_, k) && t_.IsWord(k + 1, "said")) return to;
    }
    return std::nullopt;
  }

  // "from which the azimuth ... to monument no. 11 is ...; from said monument no. 11 the
  // azimuths and distances to triangulation stations are: Tantalus 177°29'54\"—24,149.2 ft.;
  // Kalepeanoa 217°53'20\"—14,761.2 ft.": call j is one of a list of marks, each written from
  // the mark of the reversed tie before the list. The tokens naming the mark; listFrom_ is set
  // to the tie the list is written from.
  std::optional<std::pair<std::size_t, std::size_t>> ListedFromTheMark(std::size_t j) {
    const Found& f = found_[j];
    if (f.kind != FoundKind::kLine || f.rule != DirectionRule::kWritten || j == 0) return {};
    std::size_t floor = found_[j - 1].end;
    std::size_t name = f.first;
    while (name > floor && !t_.IsAnyMark(name - 1, {";", ":"}) && !IsThence(t_, name - 1)) --name;
    if (name == floor || name == f.first || IsThence(t_, name - 1)) return {};
    bool next = listFrom_ && t_.IsMark(name - 1, ";") && s_.roles[j - 1] == Role::kTie &&
                s_.ties.back().calls.front() == j - 1;
    if (!next) {
      listFrom_.reset();
      std::size_t are = name - 1;
      if (!t_.IsMark(are, ":") || !t_.IsAnyWord(are - 1, {"are", "is"})) return {};
      auto to = AzimuthTo(are - 1, true);
      if (!to || *to < floor || s_.ties.empty() || !s_.ties.back().reversed ||
          s_.roles[j - 1] != Role::kTie)
        return {};
      listFrom_ = s_.ties.size() - 1;
    }
    return std::make_pair(name, TrimTrailing(t_, name, f.first));
  }

  // Call j written from the mark of the reversed tie before it, to a mark further on: the
  // tie's first leg now, walked from that mark. The new mark's tokens.
  std::optional<std::pair<std::size_t, std::size_t>> ChainedAzimuth(std::size_t j) const {
    if (j == 0 || s_.roles[j - 1] != Role::kTie || s_.ties.empty() || !s_.ties.back().reversed ||
        s_.ties.back().calls.front() != j - 1 || found_[j].kind != FoundKind::kLine)
      return std::nullopt;
    std::size_t verb = SkipBack(t_, found_[j].first, found_[j - 1].end);
    if (verb <= found_[j - 1].end || !t_.IsAnyWord(verb - 1, {"is", "are"})) return std::nullopt;
    auto to = AzimuthTo(verb - 1, true);
    if (!to || *to <= found_[j - 1].end) return std::nullopt;
    return std::make_pair(*to, TrimTrailing(t_, *to, verb - 1));
  }

  std::size_t CallsBefore(std::size_t j) const {
    std::size_t n = 0;
    for (std::size_t k = 0; k < j; ++k)
      if ((s_.roles[k] == Role::kSide || s_.roles[k] == Role::kTie) && !InBeginningTie(k)) ++n;
    return n;
  }

  bool InBeginningTie(std::size_t k) const {
    return s_.roles[k] == Role::kTie && found_[k].first >= bFirst_ && found_[k].first < bEnd_;
  }

  void Note(std::size_t j) {
    s_.roles[j] = Role::kNote;
    const Found& f = found_[j];
    std::string message =
        f.kind == FoundKind::kVague
            ? "' is no call: " + WhatIsVague(f) +
                  " gives no bearing to draw the side on; the side is left out, and so are the "
                  "closure and the area it would change"
            : "' is an offset or strip that only a plat can place; it is not read as a call";
    std::size_t end = f.kind == FoundKind::kVague ? TrimTrailing(t_, f.first, f.end) : OffsetEnd(f);
    s_.warnings.push_back(
        Warning{t_[f.first].line, t_[f.first].column, "'" + TokenText(t_, f.first, end) + message});
  }

  // An offset in the words of the call before it that say where the call ends: "N 89 E 700
  // feet to a point that is 50.00 feet West of the East line". It places the corner, which the
  // call has placed already; it is no line of its own.
  bool DescribesCorner(std::size_t j) const {
    if (j == 0 || (s_.roles[j - 1] != Role::kSide && s_.roles[j - 1] != Role::kTie)) return false;
    const Found& before = found_[j - 1];
    if (before.kind != FoundKind::kLine && before.kind != FoundKind::kCurve) return false;
    bool to = false;
    for (std::size_t k = before.end; k < found_[j].first; ++k) {
      if (IsClauseEnd(t_, k)) return false;
      to = to || t_.IsWord(k, "to");
    }
    return to;
  }

  // What a side without a call gives instead: "a direction without a bearing ('northerly')"
  // or a distance without a direction.
  std::string WhatIsVague(const Found& f) const {
    for (std::size_t k = f.first; k < f.end; ++k)
      if (IsVagueDirection(t_, k))
        return "a direction without a bearing ('" + std::string(t_[k].text) + "')";
    return "a distance without a direction";
  }

  // The offset's words with the "of" or "West of" after it.
  std::size_t OffsetEnd(const Found& f) const {
    std::size_t k = f.end;
    for (int n = 0; n < 3 && k < end_ && !t_.IsAnyWord(k, {"of", "thereof", "from"}); ++n) ++k;
    return k < end_ && t_.IsAnyWord(k, {"of", "thereof", "from"}) ? k + 1 : f.end;
  }

  struct Coordinates {
    std::size_t markFirst = 0;  // the tokens naming the mark they are referred to
    std::size_t markEnd = 0;
    bool ofBeginning = false;  // of the point of beginning, not of the mark of the tie before
  };

  // "the coordinates of said point of beginning referred to a \"+\" in concrete monument
  // being 287.30 ft. north and 403.37 ft. west, and the coordinates of said \"+\" referred to
  // triangulation station \"Koko Head\" being 4,250.0 ft. north and 19,002.60 ft. west": calls
  // j and j + 1, joined by "and" after "being", are the legs from the mark named after
  // "referred to" (or "referenced to") to the point the coordinates are "of".
  std::optional<Coordinates> CoordinatesReferred(std::size_t j) const {
    if (j + 1 >= found_.size() || found_[j].kind != FoundKind::kLine ||
        found_[j + 1].kind != FoundKind::kLine || found_[j + 1].first >= bEnd_)
      return std::nullopt;
    for (std::size_t k = found_[j].end; k < found_[j + 1].first; ++k)
      if (!t_.IsMark(k, ",") && !t_.IsAnyWord(k, {"and", "&"})) return std::nullopt;
    std::size_t verb = SkipBack(t_, found_[j].first, bFirst_);
    if (verb == bFirst_ || !t_.IsAnyWord(verb - 1, {"being", "are", "is"})) return std::nullopt;
    std::size_t floor = std::max(bFirst_, j > 0 ? found_[j - 1].end : bFirst_);
    for (std::size_t k = verb - 1; k-- > floor + 1;) {
      if (!t_.IsAnyWord(k, {"referred", "referenced", "refered"}) || !t_.IsWord(k + 1, "to"))
        continue;
      Coordinates c;
      c.markFirst = k + 2;
      c.markEnd = TrimTrailing(t_, c.markFirst, verb - 1);
      for (std::size_t m = k; m-- > floor && !t_.IsWord(m, "coordinates");)
        c.ofBeginning = c.ofBeginning || BeginningMention(t_, m).has_value();
      if (c.markEnd == c.markFirst) return std::nullopt;
      return c;
    }
    return std::nullopt;
  }

  // "from whence the Southeast corner of Section 36 bears South 00°00'30\" West, 32 feet and
  // South 89°59' East, 1605.07 feet": the legs of a tie written from the beginning to its
  // mark, joined by "and".
  bool SecondLegOfReversedTie(std::size_t j) const {
    if (j == 0 || s_.ties.empty() || !s_.ties.back().reversed || s_.roles[j - 1] != Role::kTie ||
        s_.ties.back().calls.back() != j - 1 || found_[j].kind != FoundKind::kLine)
      return false;
    bool joined = false;
    for (std::size_t k = found_[j - 1].end; k < found_[j].first; ++k) {
      if (!t_.IsMark(k, ",") && !t_.IsAnyWord(k, {"and", "&"})) return false;
      joined = joined || !t_.IsMark(k, ",");
    }
    return joined;
  }

  // "S 50'04\"W 139.64 FT FR NE COR BLK 14, WHICH BLK COR IS N 88 55'54\"W 29.94 FT & S 1
  // 04'06\"W 27.25 FT FR SUR MONU": the mark of a tie tied in turn to another mark, "which" is so
  // far from it. The two are one tie from the last mark, its calls first.
  void ChainTies() {
    for (std::size_t n = 1; n < s_.ties.size(); ++n) {
      TieFound& near = s_.ties[n - 1];
      const TieFound& far = s_.ties[n];
      if (near.reversed || far.reversed || near.calls.empty() || far.calls.empty()) continue;
      std::size_t next = found_[far.calls.front()].first;
      bool which = false;
      for (std::size_t k = near.markEnd; k < next && !IsClauseEnd(t_, k); ++k)
        which = which || t_.IsWord(k, "which");
      if (!which || near.markEnd > next) continue;
      std::vector<std::size_t> calls = far.calls;
      calls.insert(calls.end(), near.calls.begin(), near.calls.end());
      near = TieFound{calls, far.markFirst, far.markEnd, false};
      s_.ties.erase(s_.ties.begin() + static_cast<std::ptrdiff_t>(n));
      --n;
    }
  }

  // The sides up to the first whose words after it name the point of beginning (with sides
  // after it) are a tie's calls.
  void ExtendTie() {
    std::vector<std::size_t> sides;
    for (std::size_t j = 0; j < found_.size(); ++j)
      if (s_.roles[j] == Role::kSide) sides.push_back(j);
    for (std::size_t n = 0; n < sides.size(); ++n) {
      if (n + 1 == sides.size()) return;
      std::size_t j = sides[n];
      if (found_[j].kind == FoundKind::kClosing) return;
      std::size_t to = n + 1 < sides.size() ? found_[sides[n + 1]].first : end_;
      if (!NamesBeginning(found_[j].end, to)) continue;
      std::vector<std::size_t> calls;
      TieFound tie{{}, bFirst_, bFirst_, false};
      if (!s_.ties.empty() && !s_.ties.back().reversed) {
        tie = s_.ties.back();
        s_.ties.pop_back();
      } else if (bEnd_ > bFirst_) {
        tie.markFirst = MarkStart();
        tie.markEnd = TrimTrailing(t_, tie.markFirst, bEnd_);
      }
      for (std::size_t k = 0; k <= n; ++k) {
        s_.roles[sides[k]] = Role::kTie;
        tie.calls.push_back(sides[k]);
      }
      s_.ties.push_back(tie);
      for (WitnessFound& w : s_.witnesses) w.callsBefore = CallsBefore(w.call);
      return;
    }
  }

  // The mark of a tie in a beginning clause without a "from": after "Commencing at".
  std::size_t MarkStart() const {
    std::size_t k = bFirst_ + 1;
    if (t_.IsAttachedMark(k, ".")) ++k;
    while (k < bEnd_ &&
           (t_.IsAnyWord(k, {"at", "on", "in", "for", "from", "with"}) || t_.IsMark(k, ",")))
      ++k;
    return k;
  }

  bool NamesBeginning(std::size_t from, std::size_t to) const {
    for (std::size_t k = from; k < to; ++k) {
      if (k > from && IsClauseEnd(t_, k) && !t_.IsMark(k, ";")) return false;
      if (BeginningMention(t_, k)) return true;
    }
    return false;
  }

  // The words before the first side that make the sides a strip's center line: "5 feet on
  // each side of the following described center line", "10 feet on either side of a line
  // described as follows", "the centerline of which is described as follows".
  void CenterLine() {
    std::size_t limit = end_;
    for (std::size_t j = 0; j < found_.size() && limit == end_; ++j)
      if (s_.roles[j] == Role::kSide) limit = found_[j].first;
    for (std::size_t k = first_; k < limit; ++k) {
      std::optional<std::size_t> lineEnd;
      if (t_.IsAnyWord(k, {"each", "either", "both"}) && t_.IsAnyWord(k + 1, {"side", "sides"}) &&
          t_.IsWord(k + 2, "of"))
        lineEnd = LineWordWithin(k + 3, 6, limit);
      else if (IsCenterWord(k))
        lineEnd = FollowsWithin(k, 8, limit);
      if (!lineEnd) continue;
      std::size_t from = k;  // from the width before it: "5 feet on each side"
      for (std::size_t m = k; m-- > first_ && m + 4 >= k && !IsClauseEnd(t_, m);)
        if (t_.IsNumber(m)) from = m;
      s_.centerFirst = from;
      s_.centerEnd = *lineEnd;
      s_.warnings.push_back(Warning{t_[from].line, t_[from].column,
                                    "'" + TokenText(t_, from, *lineEnd) +
                                        "': these calls are a center line, not a boundary; there "
                                        "is no loop to close and no area"});
      return;
    }
  }

  // "Thence (from the white oak) north 23 west 16 poles ...; thence ... to the beginning": the
  // last calls of a deed quoted alone, led by "thence" with nothing before it, that name a
  // beginning they never began at. Their loop is no tract: a warning says so.
  void Fragment() {
    std::size_t k = first_;
    while (k < end_ && t_[k].kind == TokenKind::kMark) ++k;
    if (k >= end_ || !IsThence(t_, k) || bEnd_ > bFirst_) return;
    bool named = false;
    for (std::size_t j = 0; j < found_.size() && !named; ++j)
      if (s_.roles[j] == Role::kSide && found_[j].kind == FoundKind::kClosing) named = true;
    for (std::size_t m = found_.empty() ? end_ : found_.back().end; m < end_ && !named; ++m)
      named = BeginningMention(t_, m).has_value();
    if (!named) return;
    std::size_t lead = AfterThence(t_, k);
    if (t_.IsMark(lead, "("))
      while (lead < end_ && !t_.IsMark(lead, ")")) ++lead;
    std::size_t quoteEnd = std::min(lead + 1, end_);
    s_.warnings.push_back(Warning{
        t_[k].line, t_[k].column,
        "'" + TokenText(t_, k, quoteEnd) +
            "': the description begins at a call, from a corner its words do not place (no "
            "\"Beginning\"): its calls are part of a tract, not one whose closure can be read"});
  }

  // "center line", "centre line", "centerline", "center-line" at k.
  bool IsCenterWord(std::size_t k) const {
    return t_.IsAnyWord(k, {"centerline", "centreline", "center-line", "centre-line"}) ||
           (t_.IsAnyWord(k, {"center", "centre"}) && t_.IsWord(k + 1, "line"));
  }

  // The token after "line" (or a center line's word) in tokens [from, from + n), before `limit`.
  std::optional<std::size_t> LineWordWithin(std::size_t from, std::size_t n,
                                            std::size_t limit) const {
    for (std::size_t k = from; k < from + n && k < limit; ++k) {
      if (t_.IsNumber(k) || IsClauseEnd(t_, k)) return std::nullopt;
      if (t_.IsWord(k, "line") || IsCenterWord(k))
        return t_.IsAnyWord(k, {"center", "centre"}) ? k + 2 : k + 1;
    }
    return std::nullopt;
  }

  // "the center line of which is described as follows": the token after "follows" in tokens
  // [k, k + n), no number between.
  std::optional<std::size_t> FollowsWithin(std::size_t k, std::size_t n, std::size_t limit) const {
    for (std::size_t m = k; m < k + n && m < limit; ++m) {
      if (t_.IsNumber(m) || IsClauseEnd(t_, m)) return std::nullopt;
      if (t_.IsWord(m, "follows") && t_.IsWord(m - 1, "as")) return m + 1;
    }
    return std::nullopt;
  }

  const Tokens& t_;
  std::size_t first_;
  std::size_t end_;
  const std::vector<Found>& found_;
  std::size_t bFirst_ = 0;  // the beginning clause; empty when none
  std::size_t bEnd_ = 0;
  std::optional<std::size_t> listFrom_;  // the tie a list of marks is written from
  Structure s_;
};

}  // namespace

Structure ReadStructure(const Tokens& t, std::size_t first, std::size_t end,
                        const std::vector<Found>& found) {
  return Reader(t, first, end, found).Read();
}

}  // namespace q2::deed
