// The marks a plat draws for its corners and what its legend shows: a symbol for each kind
// of monument, the hatching of an exception, and the legend itself.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "plat/label_space.h"
#include "plat/monuments.h"
#include "plat/sheet.h"

namespace q2::plat {

// Every symbol lies within this many points of its centre, each way.
inline constexpr double kSymbolRadius = 2.2;

// The symbol of `monument` centred at `centre`: a filled circle for an iron pin, a filled
// square for a stone, a triangle for a stake, a circle with a cross for a tree, an open
// circle for a corner no call names a monument for.
void DrawMonument(Sheet& sheet, Spot centre, Monument monument);

// A witness (a bearing tree, a witness stone): its monument's symbol, or a small cross when
// its words name none.
void DrawWitness(Sheet& sheet, Spot centre, Monument monument);

// Lines across the polygon `outline` (closed, any shape) at 45 degrees, `spacing` points
// apart: the parts of each line that lie inside it.
std::vector<std::array<Spot, 2>> Hatching(const std::vector<Spot>& outline, double spacing);

// The parts of `segment` that lie outside every one of `boxes` made larger by `margin` all
// round: hatching kept clear of the texts set over it.
std::vector<std::array<Spot, 2>> Outside(const std::array<Spot, 2>& segment,
                                         const std::vector<Box>& boxes, double margin);

// One row of a legend: what it shows, and its words.
enum class LegendMark { kMonument, kWitness, kTie, kException, kMisclosure };
struct LegendRow {
  LegendMark mark;
  Monument monument = Monument::kNone;  // for kMonument and kWitness
  std::string words;
};

}  // namespace q2::plat
