// A circular curve as a chain of short chords, for the formats that hold only straight lines.
#pragma once
#include <vector>

#include "export/export_features.h"
#include "tract/tract.h"

namespace q2::exports {

// The most chords one arc is drawn with, and the most all the arcs of one tract are.
inline constexpr int kMostChordsOfAnArc = 4096;
inline constexpr int kMostChordsOfATract = 1 << 20;

// The points of the arc of `curve` from `start` to `end` (both included, exactly as given):
// enough of them that no chord stands off its arc by more than kArcTolerance, but at most
// `mostChords` chords (1 or more), so at most mostChords + 1 points.
// The arc bends right or left walking from start to end and spans curve.delta; its radius is
// the one that fits the given chord (so a curve whose figures disagree a little still ends at
// `end`). A delta outside 0 < delta < 360, or start == end, gives the straight line
// {start, end}.
std::vector<PlanePoint> CurvePath(PlanePoint start, PlanePoint end, const tract::Curve& curve,
                                  int mostChords = kMostChordsOfAnArc);

}  // namespace q2::exports
