#include "export/dxf_arcs.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

namespace q2::exports {
namespace {

// One group of a DXF file: its code and value lines, and where the value line ends.
struct Group {
  std::string_view code;
  std::string_view value;
  std::size_t end = 0;  // the index after the value line's newline
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The groups of `dxf`, in order.
std::vector<Group> GroupsOf(std::string_view dxf) {
  std::vector<Group> groups;
  std::size_t at = 0;
  while (at < dxf.size()) {
    std::size_t codeEnd = dxf.find('\n', at);
    if (codeEnd == std::string_view::npos) break;
    std::size_t valueEnd = dxf.find('\n', codeEnd + 1);
    if (valueEnd == std::string_view::npos) valueEnd = dxf.size();
    groups.push_back({Trimmed(dxf.substr(at, codeEnd - at)),
                      Trimmed(dxf.substr(codeEnd + 1, valueEnd - codeEnd - 1)),
                      std::min(valueEnd + 1, dxf.size())});
    at = valueEnd + 1;
  }
  return groups;
}

double Number(std::string_view text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(b));
}

}  // namespace

double BulgeOf(double delta, bool right) {
  double bulge = std::tan(delta * std::numbers::pi / 180.0 / 4.0);
  return right ? -bulge : bulge;
}

std::size_t BulgeArcs(std::string& dxf, const std::vector<DrawingArc>& arcs) {
  if (arcs.empty()) return 0;
  std::vector<Group> groups = GroupsOf(dxf);
  std::vector<std::pair<std::size_t, double>> inserts;  // where, which bulge
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != "0" || groups[i].value != "LWPOLYLINE") continue;
    std::vector<std::size_t> ys;  // the groups of the vertices' y (code 20)
    std::vector<double> xs, yv;
    std::size_t j = i + 1;
    for (; j < groups.size() && groups[j].code != "0"; ++j) {
      if (groups[j].code == "10") xs.push_back(Number(groups[j].value));
      if (groups[j].code == "20") {
        ys.push_back(j);
        yv.push_back(Number(groups[j].value));
      }
    }
    if (xs.size() != 2 || yv.size() != 2) continue;
    for (const DrawingArc& arc : arcs)
      if (Near(xs[0], arc.x0) && Near(yv[0], arc.y0) && Near(xs[1], arc.x1) &&
          Near(yv[1], arc.y1)) {
        inserts.push_back({groups[ys[0]].end, arc.bulge});
        break;
      }
    i = j - 1;
  }
  for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) {
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, it->second, std::chars_format::fixed, 12);
    dxf.insert(it->first, " 42\n" + std::string(text, end.ptr) + "\n");
  }
  return inserts.size();
}

}  // namespace q2::exports
