#include "export/survex.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "export/export_features.h"
#include "tract/notation.h"

namespace q2::exports {

namespace {

// Gives each station name of the tract one Survex name.
class SurvexNames {
 public:
  const std::string& operator()(const std::string& name) {
    auto known = names_.find(name);
    if (known != names_.end()) return known->second;
    std::string base;
    for (char c : name) {
      bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
      base += plain ? c : '_';
    }
    if (base.empty()) base = "unnamed";
    std::string chosen = base;
    int& suffix = suffixes_[base];  // the last suffix tried for this base, so never twice
    while (used_.count(chosen)) {
      suffix = std::max(suffix, 1) + 1;
      chosen = base + "_" + std::to_string(suffix);
    }
    used_.insert(chosen);
    return names_.emplace(name, chosen).first->second;
  }
  const std::map<std::string, std::string>& all() const { return names_; }

 private:
  std::map<std::string, std::string> names_;
  std::set<std::string> used_;
  std::map<std::string, int> suffixes_;
};

// Text for a comment: one line, no control characters.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  return line;
}

// Text for a quoted title: one line, no double quotes.
std::string Quoted(const std::string& text) {
  std::string line;
  for (char c : OneLine(text)) line += c == '"' ? '\'' : c;
  return "\"" + line + "\"";
}

std::string Fix(const std::string& station, const Georeference& where,
                const CornerPlacement& placement) {
  switch (where.kind) {
    case Georeference::Kind::kLocal:
      return "*fix " + station + " 0 0 0\n";
    case Georeference::Kind::kProjected:
      return "*cs " + where.crs + "\n*cs out " + where.crs + "\n*fix " + station + " " +
             tract::FixedText(where.east, 4) + " " + tract::FixedText(where.north, 4) + " 0\n";
    case Georeference::Kind::kOrigin:
      break;
  }
  return "*cs LONG-LAT\n*cs out custom \"+proj=aeqd +lat_0=" +
         tract::FixedText(placement.latitude, 9) +
         " +lon_0=" + tract::FixedText(placement.longitude, 9) +
         " +datum=WGS84 +units=m +no_defs\"\n*fix " + station + " " +
         tract::FixedText(placement.longitude, 9) + " " + tract::FixedText(placement.latitude, 9) +
         " 0\n";
}

// The compass's zero error: the basis rotation and the grid convergence, as *calibrate takes
// them (value = reading - zero error).
std::string Calibration(double rotation, const Georeference& where,
                        const CornerPlacement& placement) {
  double convergence = where.kind == Georeference::Kind::kProjected ? placement.convergence : 0;
  if (rotation == 0 && convergence == 0) return "";
  return "; compass: bearings turned " + tract::FixedText(rotation, 6) +
         " degrees for the basis of bearings, less the grid convergence " +
         tract::FixedText(convergence, 6) + " degrees at the corner\n*calibrate compass " +
         tract::FixedText(convergence - rotation, 6) + "\n";
}

std::string TapeUnits(const Georeference& where, const CornerPlacement& placement) {
  double scale = where.kind == Georeference::Kind::kProjected ? placement.scale : 1.0;
  std::string text = "*units tape " + tract::FixedText(scale / tract::kFeetPerMetre, 9) +
                     " metres ; the program's foot";
  if (scale != 1.0)
    text += ", times the grid scale factor " + tract::FixedText(scale, 9) + " at the corner";
  return text + "\n";
}

std::string Leg(const tract::Call& call, SurvexNames& names) {
  std::string leg = names(call.from) + " " + names(call.to) + " " +
                    tract::FixedText(call.distance, 4) + " " + tract::FixedText(call.azimuth, 6) +
                    " 0";
  std::string note = call.bearingText.empty() && call.distanceText.empty()
                         ? std::string()
                         : call.bearingText + " " + call.distanceText;
  if (call.curve) {
    const tract::Curve& curve = *call.curve;
    note += " chord of a curve " + std::string(curve.right ? "right" : "left") + " radius " +
            tract::FixedText(curve.radius, 4) + " ft arc " + tract::FixedText(curve.arc, 4) +
            " ft delta " + tract::FixedText(curve.delta, 6);
  }
  if (!call.remark.empty()) note += (note.empty() ? "" : "; ") + call.remark;
  return note.empty() ? leg + "\n" : leg + " ; " + OneLine(note) + "\n";
}

// The legs of the tract's ties, from their marks to the beginning corner, and its witnesses
// as splay legs from their corners.
std::string TiesAndWitnesses(const tract::Tract& tract, SurvexNames& names) {
  std::string legs;
  for (const tract::Tie& tie : tract.ties) {
    legs += "; a tie from " + OneLine(tie.mark.empty() ? "its mark" : tie.mark) +
            " to the beginning corner\n";
    for (const tract::Call& call : tie.calls) legs += Leg(call, names);
  }
  if (tract.witnesses.empty()) return legs;
  legs += "*flags splay ; the witnesses of the corners\n";
  for (std::size_t i = 0; i < tract.witnesses.size(); ++i) {
    const tract::Witness& w = tract.witnesses[i];
    tract::Call leg;
    leg.from = w.corner;
    leg.to = "witness" + std::to_string(i + 1);
    leg.azimuth = w.azimuth;
    leg.distance = w.distance;
    leg.bearingText = w.bearingText;
    leg.distanceText = w.distanceText;
    leg.remark = w.what;
    legs += Leg(leg, names);
  }
  return legs + "*flags not splay\n";
}

}  // namespace

std::string SurvexText(const std::vector<tract::Tract>& tracts, double rotation,
                       const Georeference& where, const CornerPlacement& placement) {
  if (tracts.size() == 1) return SurvexText(tracts.front(), rotation, where, placement);
  std::string text;
  for (std::size_t k = 0; k < tracts.size(); ++k)
    text += SurvexText(tracts[k], rotation, where, placement, "tract" + std::to_string(k + 1));
  return text;
}

std::string SurvexText(const tract::Tract& tract, double rotation, const Georeference& where,
                       const CornerPlacement& placement, const std::string& survey) {
  SurvexNames names;
  std::string beginning = names(tract.beginning);
  // A tract that closes ends on its beginning station, so that cavern finds the loop and
  // shares out the misclosure.
  bool closes = ClosesOnTheBeginning(tract) && tract.calls.back().to != tract.beginning;
  std::string legs;
  for (std::size_t i = 0; i < tract.calls.size(); ++i) {
    tract::Call call = tract.calls[i];
    if (closes && i + 1 == tract.calls.size()) call.to = tract.beginning;
    legs += Leg(call, names);
  }
  legs += TiesAndWitnesses(tract, names);
  std::string text = "; " + OneLine(tract.title.empty() ? tract.file : tract.title) +
                     "\n; written by quorbel2 export from " + OneLine(tract.file) + "\n";
  if (closes)
    text += "; the last call's end, \"" + OneLine(tract.calls.back().to) +
            "\", is the beginning corner " + beginning + ": the calls close a loop\n";
  for (const auto& [name, survex] : names.all())
    if (name != survex) text += "; station \"" + OneLine(name) + "\" is " + survex + "\n";
  text += "*begin " + survey + "\n*case preserve\n";
  if (!tract.title.empty()) text += "*title " + Quoted(tract.title) + "\n";
  text += TapeUnits(where, placement);
  if (tract.declination)
    text += "*declination " + tract::FixedText(tract.declination->east, 6) + " degrees ; " +
            OneLine(tract.declination->source) + "\n";
  text += Calibration(rotation, where, placement);
  text += Fix(beginning, where, placement);
  text += "*data normal from to tape compass clino\n" + legs + "*end " + survey + "\n";
  return text;
}

}  // namespace q2::exports
