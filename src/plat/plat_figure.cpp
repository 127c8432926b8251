#include "plat/plat_figure.h"

#include <cctype>
#include <optional>
#include <string>

namespace q2::plat {
namespace {

// A tie's mark as words to compare: lower case, blanks collapsed; empty when it has none.
std::string MarkKey(const std::string& mark) {
  std::string key;
  for (char c : mark) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!key.empty() && key.back() != ' ') key += ' ';
    } else {
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

TractFigure FigureOf(const tract::Tract& tract, std::size_t index) {
  TractFigure figure;
  figure.tract = &tract;
  figure.index = index;
  figure.points = tract::Reduce(tract);
  for (const tract::Tie& tie : tract.ties)
    if (!tie.calls.empty()) figure.ties.push_back(tract::TiePoints(tract, tie));
  for (const tract::Witness& witness : tract.witnesses) {
    tract::Point corner = figure.points.front();
    for (const tract::Point& point : figure.points)
      if (point.name == witness.corner) corner = point;
    figure.witnesses.push_back({corner, tract::WitnessPoint(tract, witness, figure.points)});
  }
  return figure;
}

// Where the mark named `key` lies in `figure`'s frame, when one of its ties starts there.
std::optional<tract::Point> MarkIn(const TractFigure& figure, const std::string& key) {
  std::size_t tie = 0;
  for (const tract::Tie& written : figure.tract->ties) {
    if (written.calls.empty()) continue;
    if (MarkKey(written.mark) == key && !key.empty()) return figure.ties[tie].front();
    ++tie;
  }
  return std::nullopt;
}

// Moves `figure` so that a mark it shares with a tract of `group` falls on that mark; false
// when they share none.
bool Join(FigureGroup& group, TractFigure& figure) {
  for (const tract::Tie& tie : figure.tract->ties) {
    std::string key = MarkKey(tie.mark);
    std::optional<tract::Point> own = MarkIn(figure, key);
    if (!own) continue;
    for (const TractFigure& member : group.tracts)
      if (std::optional<tract::Point> there = MarkIn(member, key)) {
        FigureGroup alone{{figure}};
        Move(alone, there->north - own->north, there->east - own->east);
        figure = std::move(alone.tracts.front());
        return true;
      }
  }
  return false;
}

}  // namespace

void Move(FigureGroup& group, double north, double east) {
  auto move = [&](tract::Point& point) {
    point.north += north;
    point.east += east;
  };
  for (TractFigure& figure : group.tracts) {
    for (tract::Point& point : figure.points) move(point);
    for (auto& tie : figure.ties)
      for (tract::Point& point : tie) move(point);
    for (auto& witness : figure.witnesses)
      for (tract::Point& point : witness) move(point);
  }
}

std::vector<FigureGroup> GroupTracts(std::span<const tract::Tract> tracts) {
  std::vector<FigureGroup> groups;
  for (std::size_t i = 0; i < tracts.size(); ++i) {
    if (tracts[i].calls.empty()) continue;
    TractFigure figure = FigureOf(tracts[i], i);
    bool joined = false;
    for (FigureGroup& group : groups)
      if (Join(group, figure)) {
        group.tracts.push_back(std::move(figure));
        joined = true;
        break;
      }
    if (!joined) groups.push_back({{std::move(figure)}});
  }
  return groups;
}

}  // namespace q2::plat
