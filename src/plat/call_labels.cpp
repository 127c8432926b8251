#include "plat/call_labels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>

#include "plat/plat_symbols.h"
#include "plat/plat_texts.h"

namespace q2::plat {
namespace {

constexpr int kPasses = 4;      // placements at most, each numbering the lines the last left out
constexpr int kPromotions = 2;  // placements more at most, each putting first the names and
                                // numbers the last left off

// The styles of the drawing's texts.
struct LabelStyles {
  TextStyle line;     // bearings and distances
  TextStyle station;  // names of corners
  TextStyle tag;      // line and curve numbers, "P.O.B."
  TextStyle note;     // misclosures and witnesses
  TextStyle tract;    // names of tracts
};
constexpr LabelStyles kUsual{{7, false}, {7.5, true}, {7, true}, {6.5, false}, {9, true}};
constexpr LabelStyles kSmaller{{6, false}, {6.5, true}, {6, true}, {6, false}, {8, true}};

// How the texts are set: their styles, and whether the lines of the line table are known
// there by the names of their ends ("12-13") rather than by numbers on the drawing.
struct Manner {
  LabelStyles styles;
  bool byCorners = false;
};
// A corner's name no longer than this keys its lines in the line table.
constexpr std::size_t kLongestKey = 8;
constexpr int kFewLeftOff = 4;       // texts left off a first placement that may go first in the
                                     // next before the lines are known by their corners
constexpr double kSamePlace = 1;     // points between two spots of one corner, at most
constexpr double kStraightOn = 0.2;  // of the sum of a corner's two ways along its lines, at most,
                                     // where they run straight on

Spot Middle(const std::vector<Spot>& spots) {
  Spot sum;
  for (const Spot& spot : spots) {
    sum.x += spot.x;
    sum.y += spot.y;
  }
  double n = std::max<double>(1, static_cast<double>(spots.size()));
  return {sum.x / n, sum.y / n};
}

// The centre of the area of a closed outline; its middle when it has no area.
Spot Centroid(const std::vector<Spot>& outline) {
  double area = 0, x = 0, y = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Spot& a = outline[i];
    const Spot& b = outline[(i + 1) % outline.size()];
    double cross = a.x * b.y - b.x * a.y;
    area += cross;
    x += (a.x + b.x) * cross;
    y += (a.y + b.y) * cross;
  }
  if (std::fabs(area) < 1e-9) return Middle(outline);
  return {x / (3 * area), y / (3 * area)};
}

// The ends of the chord of an arc's middle tenth, for its number to stand beside.
std::array<Spot, 2> ArcMiddle(const Arc& arc) {
  double sweep = arc.clockwise ? arc.end - arc.start : arc.start - arc.end;
  sweep = std::fmod(sweep + 4 * std::numbers::pi, 2 * std::numbers::pi);
  double middle = arc.start + (arc.clockwise ? sweep : -sweep) / 2;
  double spread = sweep / 20;
  auto spot = [&](double angle) {
    return Spot{arc.centre.x + arc.radius * std::cos(angle),
                arc.centre.y + arc.radius * std::sin(angle)};
  };
  return {spot(middle - spread), spot(middle + spread)};
}

void AddObstacles(LabelPlacer& placer, const TraverseMarks& marks) {
  for (const CallMark& call : marks.calls) {
    if (call.arc)
      placer.AddArc(*call.arc);
    else
      placer.AddSegment(call.from, call.to);
  }
  for (const StationMark& station : marks.stations) placer.AddMark(station.spot, kSymbolRadius);
  for (const WitnessMark& witness : marks.witnesses) {
    placer.AddSegment(witness.corner, witness.spot);
    placer.AddMark(witness.spot, kSymbolRadius);
  }
  for (const TractMark& tract : marks.tracts) {
    if (tract.gap) placer.AddSegment(tract.gap->from, tract.gap->to);
  }
}

// The notes of each tract: its name, its beginning, its misclosure; and of each witness.
void PlaceNotes(LabelPlacer& placer, const TraverseMarks& marks, const PlatOptions& options,
                bool nameTracts, const LabelStyles& styles) {
  for (const TractMark& tract : marks.tracts) {
    Spot middle = Middle(tract.outline);
    placer.NearSpot(tract.beginning, kSymbolRadius, tract.beginning.x - middle.x,
                    tract.beginning.y - middle.y, "P.O.B.", styles.tag);
    if (tract.gap) {
      const GapMark& gap = *tract.gap;
      Spot at{(gap.from.x + gap.to.x) / 2, (gap.from.y + gap.to.y) / 2};
      double half = std::hypot(gap.to.x - gap.from.x, gap.to.y - gap.from.y) / 2;
      placer.NearSpot(at, half + kSymbolRadius, at.x - middle.x, at.y - middle.y,
                      "Misclosure " + LengthLabel(gap.feet, options), styles.note);
    }
    if (nameTracts)
      placer.AtSpot(Centroid(tract.outline), TractTitle(*tract.tract, tract.index), styles.tract);
  }
  for (const WitnessMark& witness : marks.witnesses)
    placer.NearSpot(witness.spot, kSymbolRadius, witness.spot.x - witness.corner.x,
                    witness.spot.y - witness.corner.y, WitnessLabel(*witness.witness, options),
                    styles.note);
}

}  // namespace

std::vector<std::string> TractTitles(const TraverseMarks& marks) {
  if (marks.tracts.size() < 2) return {};
  std::vector<std::string> titles;
  for (const TractMark& tract : marks.tracts) {
    if (titles.size() <= tract.index) titles.resize(tract.index + 1);
    titles[tract.index] = TractTitle(*tract.tract, tract.index);
  }
  return titles;
}

std::string TractTitle(const tract::Tract& tract, std::size_t index) {
  if (tract.name.empty())
    return tract::ExceptedFrom(tract) > 0 ? "Exception" : "Tract " + std::to_string(index + 1);
  std::string title = Shortened(tract.name, 60);
  std::string lower = title;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool says = lower.find("except") != std::string::npos;
  return tract::ExceptedFrom(tract) > 0 && !says ? title + " (excepted)" : title;
}

namespace {

// Station names and line numbers, each station's and each call's flag.
struct TextSet {
  std::vector<bool> stations;
  std::vector<bool> calls;
};

TextSet NoTexts(const TraverseMarks& marks) {
  return {std::vector<bool>(marks.stations.size()), std::vector<bool>(marks.calls.size())};
}

// Labels as PlaceLabels lays them; those it left off; the lines it numbered.
struct Placement {
  PlacedLabels labels;
  TextSet leftOff;
  std::vector<bool> numbered;  // of each call
};

// For each station, the way its name goes first, as a drafter names a corner: out of the
// angle its lines make, along the bisector of the open side; away from `middle` where its
// lines run straight on or it has none.
std::vector<Spot> Outward(const TraverseMarks& marks, Spot middle) {
  std::vector<Spot> ways(marks.stations.size());
  auto add = [&](Spot at, Spot other) {
    for (std::size_t i = 0; i < marks.stations.size(); ++i) {
      const Spot& spot = marks.stations[i].spot;
      double length = std::hypot(other.x - spot.x, other.y - spot.y);
      if (std::hypot(at.x - spot.x, at.y - spot.y) > kSamePlace || length <= kSamePlace) continue;
      ways[i].x -= (other.x - spot.x) / length;
      ways[i].y -= (other.y - spot.y) / length;
    }
  };
  for (const CallMark& call : marks.calls) {
    add(call.from, call.to);
    add(call.to, call.from);
  }
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const Spot& spot = marks.stations[i].spot;
    if (std::hypot(ways[i].x, ways[i].y) < kStraightOn)
      ways[i] = {spot.x - middle.x, spot.y - middle.y};
  }
  return ways;
}

// Labels as PlaceLabels lays them, the names and numbers of `first` before all others, the
// lines of `numbered` numbered from the first pass; a placement that leaves `enough` off
// stops there (it is no better than one known), the rest of its texts unplaced.
Placement PlaceIn(const TraverseMarks& marks, const PlatOptions& options, TextMeasure& measure,
                  const SheetBounds& area, bool nameTracts, bool tablesHaveRoom,
                  const Manner& manner, const TextSet& first, std::vector<bool> numbered,
                  int enough) {
  const LabelStyles& styles = manner.styles;
  std::vector<Spot> corners;
  for (const StationMark& station : marks.stations) corners.push_back(station.spot);
  Spot middle = Middle(corners);
  std::vector<Spot> away = Outward(marks, middle);
  // Numbers go beside their lines before the bearings and distances of the other lines take
  // the room: each pass numbers the lines whose texts did not fit in the one before.
  // With no number placed first, what comes before the numbers is the same in every pass: it
  // is laid once and copied.
  bool tagsFirst = std::find(first.calls.begin(), first.calls.end(), true) != first.calls.end();
  std::optional<LabelPlacer> before;
  std::vector<bool> namesOff;
  std::vector<const tract::Call*> curves;
  for (int pass = 0;; ++pass) {
    std::optional<LabelPlacer> made;
    if (before) {
      made.emplace(*before);
    } else {
      made.emplace(measure, area.left, area.top, area.right, area.bottom);
      AddObstacles(*made, marks);
    }
    LabelPlacer& placer = *made;
    Placement placement{{}, NoTexts(marks), numbered};
    PlacedLabels& placed = placement.labels;
    placed.byCorners = manner.byCorners;
    placed.tractTitles = TractTitles(marks);
    // The lines numbered, in the order of the calls, and each one's number.
    std::vector<std::size_t> numbers(marks.calls.size(), 0);
    auto number = [&](std::size_t i) {
      placed.numbered.push_back(marks.calls[i].written);
      placed.numberedTracts.push_back(marks.calls[i].tract);
      numbers[i] = placed.numbered.size();
    };
    for (std::size_t i = 0; i < marks.calls.size(); ++i)
      if (!marks.calls[i].arc && numbered[i]) number(i);
    auto done = [&] { return placer.Result().leftOff >= enough; };
    auto name = [&](std::size_t i) {
      const StationMark& station = marks.stations[i];
      if (!done() && !placer.NearSpot(station.spot, kSymbolRadius, away[i].x, away[i].y,
                                      station.name, styles.station))
        placement.leftOff.stations[i] = true;
    };
    auto tag = [&](std::size_t i) {
      const CallMark& call = marks.calls[i];
      if (!manner.byCorners && !done() &&
          !placer.BesideLine(call.from, call.to, middle.x - call.from.x, middle.y - call.from.y,
                             "L" + std::to_string(numbers[i]), styles.tag))
        placement.leftOff.calls[i] = true;
    };
    if (before) {
      placement.leftOff.stations = namesOff;
      placed.curves = curves;
    } else {
      for (std::size_t i = 0; i < marks.stations.size(); ++i)
        if (first.stations[i]) name(i);
      for (std::size_t i = 0; i < marks.calls.size(); ++i)
        if (numbers[i] && first.calls[i]) tag(i);
      for (std::size_t i = 0; i < marks.stations.size(); ++i)
        if (!first.stations[i]) name(i);
      PlaceNotes(placer, marks, options, nameTracts, styles);
      for (const CallMark& call : marks.calls) {
        if (!call.arc) continue;
        placed.curves.push_back(call.written);
        auto ends = ArcMiddle(*call.arc);
        placer.BesideLine(ends[0], ends[1], middle.x - ends[0].x, middle.y - ends[0].y,
                          "C" + std::to_string(placed.curves.size()), styles.tag);
      }
      if (!tagsFirst) {
        before.emplace(placer);
        namesOff = placement.leftOff.stations;
        curves = placed.curves;
      }
    }
    for (std::size_t i = 0; i < marks.calls.size(); ++i)
      if (numbers[i] && !first.calls[i]) tag(i);
    std::vector<std::size_t> unlabelled;
    for (std::size_t i = 0; i < marks.calls.size(); ++i) {
      const CallMark& call = marks.calls[i];
      if (call.arc || numbered[i]) continue;
      if (!placer.AlongLine(call.from, call.to, BearingLabel(*call.written, options),
                            DistanceLabel(*call.written, options), styles.line))
        unlabelled.push_back(i);
    }
    // With no room for tables, a table to be made dooms the layout: which lines it holds is
    // all that matters then.
    bool doomed = !tablesHaveRoom && !(unlabelled.empty() && placed.curves.empty());
    if (unlabelled.empty() || pass == kPasses - 1 || doomed) {
      for (std::size_t i : unlabelled) {
        number(i);
        placement.numbered[i] = true;
        if (!doomed) tag(i);
      }
      static_cast<PlacedTexts&>(placed) = std::move(placer.Result());
      return placement;
    }
    for (std::size_t i : unlabelled) numbered[i] = true;
  }
}

// True when each line of the drawing can be known by the names of its two ends and its tract:
// both named, briefly, and no name standing at two places of one tract.
bool KeyedByCorners(const TraverseMarks& marks) {
  std::unordered_map<std::string, Spot> places;  // by the tract's index, a nul and the name
  auto known = [&](const CallMark& call, const std::string& name, Spot spot) {
    if (name.empty() || name.size() > kLongestKey) return false;
    auto [place, added] = places.emplace(std::to_string(call.tract) + '\0' + name, spot);
    return added || std::hypot(place->second.x - spot.x, place->second.y - spot.y) <= kSamePlace;
  };
  return std::all_of(marks.calls.begin(), marks.calls.end(), [&](const CallMark& call) {
    return known(call, call.written->from, call.from) && known(call, call.written->to, call.to);
  });
}

// `placement` laid again with the names and numbers it left off placed first (and its lines
// numbered from the start), while that leaves fewer off.
Placement Promoted(Placement placement, const TraverseMarks& marks, const PlatOptions& options,
                   TextMeasure& measure, const SheetBounds& area, bool nameTracts,
                   const Manner& manner) {
  TextSet first = NoTexts(marks);
  for (int round = 0; round < kPromotions && placement.labels.leftOff > 0; ++round) {
    for (std::size_t i = 0; i < first.stations.size(); ++i)
      if (placement.leftOff.stations[i]) first.stations[i] = true;
    for (std::size_t i = 0; i < first.calls.size(); ++i)
      if (placement.leftOff.calls[i]) first.calls[i] = true;
    Placement again = PlaceIn(marks, options, measure, area, nameTracts, true, manner, first,
                              placement.numbered, placement.labels.leftOff);
    if (again.labels.leftOff >= placement.labels.leftOff) break;
    placement = std::move(again);
  }
  return placement;
}

}  // namespace

PlacedLabels PlaceLabels(const TraverseMarks& marks, const PlatOptions& options,
                         TextMeasure& measure, const SheetBounds& area, bool nameTracts,
                         bool tablesHaveRoom) {
  const std::vector<bool> none(marks.calls.size(), false);
  const int all = std::numeric_limits<int>::max();
  // Where the lines may be known by their corners, a first placement that leaves more than
  // a few off stops there: they will be.
  bool keyed = KeyedByCorners(marks);
  Placement best = PlaceIn(marks, options, measure, area, nameTracts, tablesHaveRoom,
                           {kUsual, false}, NoTexts(marks), none, keyed ? kFewLeftOff + 1 : all);
  bool tables = !best.labels.numbered.empty() || !best.labels.curves.empty();
  if (best.labels.leftOff == 0 || (tables && !tablesHaveRoom)) return best.labels;
  // What a drafter does on a crowded plan, each only while something is still left off: the
  // texts left off placed first, the lines known in the table by their corners (half the
  // texts to place), the texts a size smaller. A try stops once it is no better than the best.
  auto consider = [&](std::optional<Placement> placement, const Manner& manner) {
    if (best.labels.leftOff == 0) return;
    if (!placement)
      placement = PlaceIn(marks, options, measure, area, nameTracts, true, manner, NoTexts(marks),
                          none, best.labels.leftOff);
    Placement next =
        Promoted(std::move(*placement), marks, options, measure, area, nameTracts, manner);
    if (next.labels.leftOff < best.labels.leftOff) best = std::move(next);
  };
  // A few left off likely find room when placed first; many want the room that keys give.
  bool few = best.labels.leftOff <= kFewLeftOff;
  bool cut = !few && keyed;
  if (!cut) consider(best, {kUsual, false});
  if (cut) best.labels.leftOff = all;  // how many were left off is not known
  if (keyed) consider(std::nullopt, {kUsual, true});
  if (cut) consider(std::nullopt, {kUsual, false});
  consider(std::nullopt, {kSmaller, false});
  if (keyed) consider(std::nullopt, {kSmaller, true});
  return best.labels;
}

}  // namespace q2::plat
