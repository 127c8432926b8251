// The corpus of real recorded descriptions (tests/data/deeds, described in its README.md):
// every deed is read by the built program, `reduce --json` and `close --json`, and its reading
// compared with what a careful human reads in it. Each deed is
//   (a) read exactly: the tracts, calls, ties, witnesses, exceptions and references as
//       expected, bearings to half a second, lengths to 0.005 ft;
//   (b) refused (status 3) or warned about (a `warnings` entry), which is allowed; or
//   (c) misread without a word: read, no warning, and different from the expectation.
// Any (c) fails, unless the deed is on known-misreadings.txt, a list that may only shrink: a
// listed deed that is no longer misread is named, to be taken off. Then every deed that
// reads has a digit or a unit word of some of its calls changed, and the program must read
// that call differently, warn or refuse; never give the same reading without a word.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/tool_process.h"

extern char** environ;

namespace q2::deed {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kCorpus = QUORBEL2_CORPUS_DATA;

constexpr double kPi = 3.14159265358979323846;
constexpr double kBearingTolerance = 0.5 / 3600;  // degrees
constexpr double kLengthTolerance = 0.005;        // feet
constexpr double kArcTolerance = 0.01;            // feet: a stated arc is rounded to 0.01

// ---------------------------------------------------------------------------------------
// The expectations

struct ExpectedCall {
  enum Kind { kLine, kCurve, kClosing } kind = kLine;
  double azimuth = 0;  // of the chord for a curve
  double feet = 0;
  bool right = true;  // curves only
  double radius = 0, arc = 0, delta = 0;
  std::string written;  // the deed's words for the call, blanks collapsed; may be empty
};

struct ExpectedWitness {
  std::string corner;
  double azimuth = 0;
  double feet = 0;
  std::string written;
};

struct ExpectedTract {
  std::string name;
  std::optional<int> exceptFrom;  // 1-based in the file
  int references = 0;
  std::vector<std::vector<ExpectedCall>> ties;
  std::vector<ExpectedCall> calls;
  std::vector<ExpectedWitness> witnesses;
  // A lot by front and depth: "front", "depth", "rear" in feet, "lot-area" in square feet.
  std::map<std::string, double> lot;
};

struct Unreadable {
  int line = 0;
  std::string text;
};

struct Expectation {
  std::string source;
  std::vector<ExpectedTract> tracts;
  std::vector<Unreadable> unreadable;
};

std::string Collapse(const std::string& text) {
  std::string out;
  for (char c : text) {
    bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// "N 45°30'00.00" E", a cardinal letter, or "az 123.4567": degrees clockwise from north.
std::optional<double> ParseBearing(std::istringstream& in) {
  std::string first;
  in >> first;
  if (first == "az") {
    double az;
    if (!(in >> az)) return std::nullopt;
    return az;
  }
  static const std::map<std::string, double> kCardinal = {
      {"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
  if (first != "N" && first != "S") return std::nullopt;
  std::streampos mark = in.tellg();
  std::string angle;
  in >> angle;
  int d = 0, m = 0;
  double s = 0;
  std::string ew;
  if (std::sscanf(angle.c_str(), "%d°%d'%lf\"", &d, &m, &s) == 3 && (in >> ew) &&
      (ew == "E" || ew == "W")) {
    double a = d + m / 60.0 + s / 3600;
    if (first == "N") return ew == "E" ? a : std::fmod(360 - a, 360);
    return ew == "E" ? 180 - a : 180 + a;
  }
  in.clear();
  in.seekg(mark);
  return kCardinal.at(first);
}

std::optional<double> ParseBearingOrCardinal(std::istringstream& in) {
  std::streampos mark = in.tellg();
  std::string first;
  in >> first;
  if (first == "E") return 90.0;
  if (first == "W") return 270.0;
  in.clear();
  in.seekg(mark);
  return ParseBearing(in);
}

std::optional<double> ParseAngle(const std::string& text) {
  int d = 0, m = 0;
  double s = 0;
  if (std::sscanf(text.c_str(), "%d°%d'%lf\"", &d, &m, &s) != 3) return std::nullopt;
  return d + m / 60.0 + s / 3600;
}

// The quoted words at the end of an item line ("..." with any quotes inside).
std::string TrailingQuote(const std::string& line, std::size_t from) {
  std::size_t open = line.find('"', from);
  std::size_t close = line.rfind('"');
  if (open == std::string::npos || close <= open) return {};
  return Collapse(line.substr(open + 1, close - open - 1));
}

// Reads "N 45°30'00.00" E 200.0000 ft" from `in` into `call`.
bool ParseLineCall(std::istringstream& in, ExpectedCall& call) {
  std::optional<double> az = ParseBearingOrCardinal(in);
  std::string ft;
  if (!az || !(in >> call.feet >> ft) || ft != "ft") return false;
  call.azimuth = *az;
  return true;
}

// "curve right radius 250.0000 ft arc 104.2000 ft delta 23°52'51.00" chord N 3°28'29.00" E
// 103.4400 ft"
bool ParseCurve(std::istringstream& in, ExpectedCall& call) {
  std::string side, word, unit, delta;
  in >> side;
  call.right = side == "right";
  if (side != "right" && side != "left") return false;
  if (!(in >> word >> call.radius >> unit) || word != "radius" || unit != "ft") return false;
  if (!(in >> word >> call.arc >> unit) || word != "arc" || unit != "ft") return false;
  if (!(in >> word >> delta) || word != "delta") return false;
  std::optional<double> d = ParseAngle(delta);
  if (!d || !(in >> word) || word != "chord") return false;
  call.delta = *d;
  return ParseLineCall(in, call);
}

// Parses an expectations file; `error` says what is wrong with it (a fault of the corpus).
Expectation ParseExpectation(const fs::path& path, std::string& error) {
  Expectation e;
  std::ifstream file(path);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    if (error.empty()) error = path.filename().string() + ":" + std::to_string(number) + ": " + why;
  };
  while (std::getline(file, line)) {
    ++number;
    if (line.empty()) continue;
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "source:") {
      e.source = line.substr(8);
      continue;
    }
    if (key == "what:" || key == "note:" || key == "area") continue;
    if (key == "unreadable") {
      Unreadable u;
      if (!(in >> u.line)) fail("unreadable needs a line number");
      u.text = TrailingQuote(line, 0);
      e.unreadable.push_back(u);
      continue;
    }
    if (key == "tract") {
      e.tracts.push_back({});
      e.tracts.back().name = TrailingQuote(line, 0);
      continue;
    }
    if (e.tracts.empty()) {
      fail("\"" + key + "\" before any tract");
      continue;
    }
    ExpectedTract& t = e.tracts.back();
    if (key == "except-from") {
      int n = 0;
      if (!(in >> n)) fail("except-from needs a tract number");
      t.exceptFrom = n;
    } else if (key == "reference") {
      ++t.references;
    } else if (key == "front" || key == "depth" || key == "rear" || key == "lot-area") {
      double value = 0;
      std::string unit;
      if (!(in >> value >> unit) || unit != (key == "lot-area" ? "sq" : "ft"))
        fail(key + (key == "lot-area" ? " AREA sq ft" : " LENGTH ft"));
      t.lot[key] = value;
    } else if (key == "tie") {
      t.ties.emplace_back();
    } else if (key == "tie-call" || key == "call" || key == "closing") {
      ExpectedCall call;
      call.kind = key == "closing" ? ExpectedCall::kClosing : ExpectedCall::kLine;
      if (!ParseLineCall(in, call)) fail("a bearing and a length in ft expected");
      call.written = TrailingQuote(line, static_cast<std::size_t>(in.tellg()));
      if (key != "tie-call") {
        t.calls.push_back(call);
      } else if (t.ties.empty()) {
        fail("tie-call before any tie");
      } else {
        t.ties.back().push_back(call);
      }
    } else if (key == "curve") {
      ExpectedCall call;
      call.kind = ExpectedCall::kCurve;
      if (!ParseCurve(in, call)) fail("curve right|left radius R ft arc A ft delta D chord B C ft");
      call.written = TrailingQuote(line, static_cast<std::size_t>(in.tellg()));
      t.calls.push_back(call);
    } else if (key == "witness") {
      ExpectedWitness w;
      in >> w.corner;
      std::string rest;
      std::getline(in, rest);
      std::size_t colon = rest.find("\": ");
      std::istringstream data(colon == std::string::npos ? rest : rest.substr(colon + 3));
      ExpectedCall c;
      std::streampos mark = data.tellg();
      std::string none;
      data >> none;
      if (none == "none") {  // a witness whose bearing the deed does not give
        c.azimuth = std::nan("");
        std::string ft;
        if (!(data >> c.feet >> ft) || ft != "ft") fail("witness CORNER \"WHAT\": none LENGTH ft");
      } else {
        data.clear();
        data.seekg(mark);
        if (!ParseLineCall(data, c)) fail("witness CORNER \"WHAT\": BEARING LENGTH ft \"WORDS\"");
      }
      w.azimuth = c.azimuth;
      w.feet = c.feet;
      w.written = TrailingQuote(rest, colon == std::string::npos
                                          ? 0
                                          : colon + 3 + static_cast<std::size_t>(data.tellg()));
      t.witnesses.push_back(w);
    } else {
      fail("unknown item \"" + key + "\"");
    }
  }
  if (e.source.empty()) fail("no source: line");
  if (e.tracts.empty() && e.unreadable.empty()) fail("no tract");
  return e;
}

// ---------------------------------------------------------------------------------------
// What the program read

struct ReadCall {
  double azimuth = 0, distance = 0;
  bool curve = false, right = true;
  double radius = 0, arc = 0, delta = 0;
  std::optional<bool> computed;
  std::string bearingWritten, distanceWritten;  // the words the program read them from
};

struct ReadWitness {
  std::string corner;
  double azimuth = 0, distance = 0;
};

struct ReadTract {
  std::optional<int> exceptFrom;  // the number of the tract it is taken out of, from 1
  std::vector<ReadCall> calls;
  std::optional<std::vector<std::vector<ReadCall>>> ties;
  std::optional<std::vector<ReadWitness>> witnesses;
  std::optional<int> references;
  std::map<std::string, double> lot;  // as ExpectedTract's, from "front_and_depth"
};

double Number(const json& j, const char* key) {
  return j.contains(key) && j[key].is_number() ? j[key].get<double>() : std::nan("");
}

ReadCall ReadOne(const json& c) {
  ReadCall r;
  r.azimuth = Number(c, "azimuth");
  r.distance = Number(c, "distance");
  if (c.contains("curve") && c["curve"].is_object()) {
    const json& k = c["curve"];
    r.curve = true;
    r.right = k.value("right", true);
    r.radius = Number(k, "radius");
    r.arc = Number(k, "arc");
    r.delta = Number(k, "delta");
  }
  if (c.contains("computed") && c["computed"].is_boolean()) r.computed = c["computed"].get<bool>();
  if (c.contains("written") && c["written"].is_object()) {
    r.bearingWritten = c["written"].value("bearing", "");
    r.distanceWritten = c["written"].value("distance", "");
  }
  return r;
}

std::vector<ReadCall> ReadCalls(const json& j) {
  std::vector<ReadCall> calls;
  if (j.contains("calls") && j["calls"].is_array())
    for (const json& c : j["calls"]) calls.push_back(ReadOne(c));
  return calls;
}

ReadTract ReadTractJson(const json& t) {
  ReadTract r;
  if (t.contains("except_from") && t["except_from"].is_number_integer())
    r.exceptFrom = t["except_from"].get<int>();
  r.calls = ReadCalls(t);
  if (t.contains("ties") && t["ties"].is_array()) {
    r.ties.emplace();
    for (const json& tie : t["ties"]) r.ties->push_back(ReadCalls(tie));
  }
  if (t.contains("witnesses") && t["witnesses"].is_array()) {
    r.witnesses.emplace();
    for (const json& w : t["witnesses"]) {
      ReadWitness rw;
      if (w.contains("corner"))
        rw.corner = w["corner"].is_string() ? w["corner"].get<std::string>() : w["corner"].dump();
      rw.azimuth = Number(w, "azimuth");
      rw.distance = Number(w, "distance");
      r.witnesses->push_back(rw);
    }
  }
  if (t.contains("references") && t["references"].is_array())
    r.references = static_cast<int>(t["references"].size());
  if (t.contains("front_and_depth") && t["front_and_depth"].is_object()) {
    const json& lot = t["front_and_depth"];
    for (const char* key : {"front", "depth", "rear"})
      if (lot.contains(key) && lot[key].is_object()) r.lot[key] = Number(lot[key], "feet");
    if (lot.contains("area_square_feet") && lot["area_square_feet"].is_number())
      r.lot["lot-area"] = lot["area_square_feet"].get<double>();
  }
  return r;
}

// The tracts of a reduction: its `tracts`, or the one tract of a reading without them.
std::vector<ReadTract> ReadTracts(const json& reduction) {
  std::vector<ReadTract> tracts;
  if (reduction.contains("tracts") && reduction["tracts"].is_array()) {
    for (const json& t : reduction["tracts"]) tracts.push_back(ReadTractJson(t));
  } else {
    tracts.push_back(ReadTractJson(reduction));
  }
  return tracts;
}

struct Warning {
  int line = 0, column = 0;
  std::string text;
};

std::vector<Warning> Warnings(const json& j) {
  std::vector<Warning> out;
  if (!j.contains("warnings") || !j["warnings"].is_array()) return out;
  for (const json& w : j["warnings"]) {
    Warning x;
    if (w.contains("line") && w["line"].is_number_integer()) x.line = w["line"].get<int>();
    if (w.contains("column") && w["column"].is_number_integer()) x.column = w["column"].get<int>();
    x.text = std::to_string(x.line) + ":" +
             (w.contains("column") ? w["column"].dump() : std::string("?")) + ": " +
             (w.contains("message") && w["message"].is_string() ? w["message"].get<std::string>()
                                                                : w.dump());
    out.push_back(x);
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Comparison

double AngleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

std::string Fixed(double x, int decimals) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(decimals);
  s << x;
  return s.str();
}

// Why `read` is not `expected`; empty when it is.
std::string CallDifference(const ExpectedCall& expected, const ReadCall& read) {
  std::string why;
  auto add = [&](const std::string& s) { why += (why.empty() ? "" : ", ") + s; };
  if (!(AngleGap(expected.azimuth, read.azimuth) <= kBearingTolerance))
    add("azimuth " + Fixed(read.azimuth, 6) + " for " + Fixed(expected.azimuth, 6));
  if (!(std::fabs(expected.feet - read.distance) <= kLengthTolerance))
    add(Fixed(read.distance, 4) + " ft for " + Fixed(expected.feet, 4));
  if ((expected.kind == ExpectedCall::kCurve) != read.curve) {
    add(read.curve ? "a curve for a line" : "a line for a curve");
  } else if (read.curve) {
    if (expected.right != read.right) add(read.right ? "right for left" : "left for right");
    if (!(std::fabs(expected.radius - read.radius) <= kLengthTolerance))
      add("radius " + Fixed(read.radius, 4) + " for " + Fixed(expected.radius, 4));
    if (!(std::fabs(expected.arc - read.arc) <= kArcTolerance))
      add("arc " + Fixed(read.arc, 4) + " for " + Fixed(expected.arc, 4));
    double deltaTolerance = kBearingTolerance + kArcTolerance / expected.radius * 180 / kPi;
    if (!(std::fabs(expected.delta - read.delta) <= deltaTolerance))
      add("delta " + Fixed(read.delta, 6) + " for " + Fixed(expected.delta, 6));
  }
  bool closing = expected.kind == ExpectedCall::kClosing;
  if (closing && !read.computed) add("the unmeasured closing side is not read as computed");
  if (!closing && read.computed.value_or(false)) add("a measured call read as computed");
  return why;
}

void CompareCalls(const std::string& what, const std::vector<ExpectedCall>& expected,
                  const std::vector<ReadCall>& read, std::vector<std::string>& why) {
  if (expected.size() != read.size())
    why.push_back(what + ": " + std::to_string(read.size()) + " calls read for " +
                  std::to_string(expected.size()));
  // With a call too many or too few, the first call that differs says where it went wrong.
  for (std::size_t k = 0; k < expected.size() && k < read.size(); ++k) {
    std::string d = CallDifference(expected[k], read[k]);
    if (d.empty()) continue;
    why.push_back(what + " call " + std::to_string(k + 1) + " (" + expected[k].written + "): " + d);
    if (expected.size() != read.size()) break;
  }
}

// Compares the `key` items of a tract one by one with `each`, once their numbers agree; a reading
// without the key has not read them.
template <class Expected, class Read, class Each>
void CompareEach(const std::string& tract, const std::string& key,
                 const std::vector<Expected>& expected,
                 const std::optional<std::vector<Read>>& read, std::vector<std::string>& why,
                 Each each) {
  if (!read) {
    if (!expected.empty())
      why.push_back(tract + ": its " + key + " are not read (no \"" + key + "\")");
    return;
  }
  if (read->size() != expected.size()) {
    why.push_back(tract + ": " + std::to_string(read->size()) + " " + key + " read for " +
                  std::to_string(expected.size()));
    return;
  }
  for (std::size_t k = 0; k < expected.size(); ++k) each(k, expected[k], (*read)[k]);
}

// Every way the reading differs from the expectation.
std::vector<std::string> Differences(const Expectation& e, const std::vector<ReadTract>& read) {
  std::vector<std::string> why;
  if (e.tracts.size() != read.size()) {
    why.push_back(std::to_string(read.size()) + " tracts read for " +
                  std::to_string(e.tracts.size()));
    return why;
  }
  for (std::size_t i = 0; i < e.tracts.size(); ++i) {
    const ExpectedTract& x = e.tracts[i];
    const ReadTract& r = read[i];
    std::string t = "tract " + std::to_string(i + 1);
    if (x.exceptFrom != r.exceptFrom)
      why.push_back(t + ": not read as the exception it is or is not");
    CompareEach(t, "ties", x.ties, r.ties, why,
                [&](std::size_t k, const std::vector<ExpectedCall>& tie,
                    const std::vector<ReadCall>& tieRead) {
                  CompareCalls(t + " tie " + std::to_string(k + 1), tie, tieRead, why);
                });
    CompareCalls(t, x.calls, r.calls, why);
    CompareEach(t, "witnesses", x.witnesses, r.witnesses, why,
                [&](std::size_t k, const ExpectedWitness& w, const ReadWitness& rw) {
                  bool bearingGiven = !std::isnan(w.azimuth);
                  if (rw.corner != w.corner ||
                      (bearingGiven && !(AngleGap(w.azimuth, rw.azimuth) <= kBearingTolerance)) ||
                      !(std::fabs(w.feet - rw.distance) <= kLengthTolerance))
                    why.push_back(t + " witness " + std::to_string(k + 1) + " (" + w.written +
                                  "): corner " + rw.corner + " azimuth " + Fixed(rw.azimuth, 6) +
                                  " " + Fixed(rw.distance, 4) + " ft");
                });
    for (const char* key : {"front", "depth", "rear", "lot-area"}) {
      auto want = x.lot.find(key);
      auto got = r.lot.find(key);
      double tolerance = std::string(key) == "lot-area" ? 1.0 : kLengthTolerance;
      if (want == x.lot.end() && got == r.lot.end()) continue;
      if (want == x.lot.end() || got == r.lot.end() ||
          !(std::fabs(want->second - got->second) <= tolerance))
        why.push_back(t + ": " + key + " " +
                      (got == r.lot.end() ? "not read" : Fixed(got->second, 4)) + " for " +
                      (want == x.lot.end() ? "none" : Fixed(want->second, 4)));
    }
    if (x.references > 0 && r.references.value_or(0) < x.references)
      why.push_back(t + ": " + std::to_string(r.references.value_or(0)) + " references read for " +
                    std::to_string(x.references));
  }
  return why;
}

// ---------------------------------------------------------------------------------------
// The corpus

std::string Slurp(const fs::path& path) {
  return tools::Slurp(path);
}

std::vector<std::string> DeedNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& f : fs::directory_iterator(kCorpus))
    if (f.path().extension() == ".txt" && f.path().filename() != "known-misreadings.txt")
      names.push_back(f.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::set<std::string> KnownMisreadings() {
  std::set<std::string> names;
  std::istringstream in(Slurp(kCorpus / "known-misreadings.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    if ((words >> name) && name[0] != '#') names.insert(name);
  }
  return names;
}

// The offset in `text` of each character of `words`, when `words` stands at `at` with any run
// of blanks in either matching any run of blanks in the other; empty when it does not.
std::vector<std::size_t> MatchAt(const std::string& text, std::size_t at,
                                 const std::string& words) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::vector<std::size_t> map;
  std::size_t p = at;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k] == ' ') {
      if (p >= text.size() || !blank(text[p])) return {};
      map.push_back(p);
      while (p < text.size() && blank(text[p])) ++p;
    } else {
      if (p >= text.size() || text[p] != words[k]) return {};
      map.push_back(p++);
    }
  }
  map.push_back(p);  // the end
  return map;
}

// Where `words` first stands in `text` at or after `from`; npos when nowhere.
std::size_t FindWords(const std::string& text, const std::string& words, std::size_t from) {
  if (words.empty()) return std::string::npos;
  for (std::size_t p = text.find(words[0], from); p != std::string::npos;
       p = text.find(words[0], p + 1))
    if (!MatchAt(text, p, words).empty()) return p;
  return std::string::npos;
}

// Where each expected call's words stand in the deed, in order: the offset of each tract's
// calls in the text, -1 for a call without words. `error` names words that are not there.
std::vector<std::vector<long>> LocateWords(const std::string& text, const Expectation& e,
                                           std::string& error) {
  std::vector<std::vector<long>> at;
  std::size_t from = 0;
  auto locate = [&](const ExpectedCall& c, const char* what) {
    std::size_t p = FindWords(text, c.written, from);
    if (p == std::string::npos) {
      if (!c.written.empty() && c.kind != ExpectedCall::kClosing && error.empty())
        error = std::string(what) + " words not in the deed, in order: \"" + c.written + "\"";
      return -1L;
    }
    from = MatchAt(text, p, c.written).back();
    return static_cast<long>(p);
  };
  for (const ExpectedTract& t : e.tracts) {
    at.emplace_back();
    // A tie is written in any order (from the beginning back to its mark, say): each of its
    // calls is looked for from where the tract's words begin, and the calls after them all.
    std::size_t tract = from, after = from;
    for (const std::vector<ExpectedCall>& tie : t.ties)
      for (const ExpectedCall& c : tie) {
        from = tract;
        locate(c, "tie");
        after = std::max(after, from);
      }
    from = after;
    for (const ExpectedCall& c : t.calls) at.back().push_back(locate(c, "call"));
  }
  return at;
}

// Where line `line` (1-based) of `text` begins; npos past its end.
std::size_t LineStart(const std::string& text, int line) {
  std::size_t at = 0;
  for (int l = 1; l < line && at != std::string::npos; ++l) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at;
}

// Whether LINE:COLUMN (1-based; the column counted in bytes or in characters) falls within the
// words of `u` on its line.
bool Within(const std::string& text, const Unreadable& u, int line, int column) {
  std::size_t start = LineStart(text, line), from = LineStart(text, u.line);
  if (start == std::string::npos || from == std::string::npos || column < 1) return false;
  std::size_t begin = FindWords(text, u.text, from);
  if (begin == std::string::npos) return false;
  std::size_t end = MatchAt(text, begin, u.text).back();
  std::size_t bytes = start + static_cast<std::size_t>(column - 1), chars = start;
  for (int k = 1; k < column && chars < text.size(); ++k) {
    ++chars;
    while (chars < text.size() && (static_cast<unsigned char>(text[chars]) & 0xC0) == 0x80) ++chars;
  }
  return (bytes >= begin && bytes <= end) || (chars >= begin && chars <= end);
}

enum class Verdict { kExact, kRefusedOrWarned, kMisread };

struct Outcome {
  Verdict verdict = Verdict::kMisread;
  std::string why;
  std::vector<ReadTract> read;  // when reduce read it
  std::size_t warnings = 0;
};

struct Deed;

class DeedCorpus : public tools::ToolProcessTest {
 protected:
  // Every deed judged (as `Judge` does), its runs made a few at a time.
  std::vector<Outcome> JudgeAll(const std::vector<Deed>& deeds);

  // Runs the program once for each element of `arguments` (written as a shell needs them), a
  // few processes at a time, each with streams of its own; the results in the same order.
  std::vector<tools::Ran> RunAll(const std::vector<std::string>& arguments) {
    std::vector<tools::Ran> ran(arguments.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t k = next++; k < arguments.size(); k = next++)
        ran[k] = RunOne(arguments[k], k);
    };
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < kWorkers; ++w) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
    return ran;
  }

  // One run of the program, its streams in files named after `k`; status -1 when it could not
  // be started or did not exit.
  tools::Ran RunOne(const std::string& arguments, std::size_t k) {
    fs::path out = dir_ / ("run-" + std::to_string(k) + ".out");
    fs::path err = dir_ / ("run-" + std::to_string(k) + ".err");
    std::string command = "'" + std::string(QUORBEL2_BINARY) + "' " + arguments + " > '" +
                          out.string() + "' 2> '" + err.string() + "'";
    std::string shell = "/bin/sh", dashC = "-c";
    char* argv[] = {shell.data(), dashC.data(), command.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return {};
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, tools::Slurp(out), tools::Slurp(err)};
  }

  // Processes at once: the machine is shared, and four keep the test within a few seconds.
  static constexpr unsigned kWorkers = 4;

  json Json(const tools::Ran& ran, const std::string& what) {
    json j = json::parse(ran.out, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << what << " printed no JSON:\n" << ran.out << ran.err;
    return j;
  }

  // The command lines that `Judge` needs the runs of, for one file.
  static std::vector<std::string> JudgeRuns(const fs::path& file) {
    std::string quoted = "'" + file.string() + "'";
    return {"reduce --json " + quoted, "close --json " + quoted};
  }

  // `reduce --json` and `close --json` of one file (run by `JudgeRuns`), judged against `e`.
  Outcome Judge(const fs::path& file, const Expectation& e, const std::string& text,
                const tools::Ran& reduce, const tools::Ran& close) {
    Outcome o;
    for (const tools::Ran* r : {&reduce, &close})
      EXPECT_TRUE(r->status == 0 || r->status == 3)
          << file.filename() << ": status " << r->status << "\n"
          << r->err;
    std::string refusal;
    if (reduce.status == 3)
      refusal = "reduce: " + reduce.err.substr(0, reduce.err.find('\n'));
    else if (close.status == 3)
      refusal = "close: " + close.err.substr(0, close.err.find('\n'));
    std::vector<Warning> warnings;
    if (reduce.status == 0) {
      json j = Json(reduce, "reduce");
      if (j.is_discarded()) return o;
      o.read = ReadTracts(j);
      warnings = Warnings(j);
      o.warnings = warnings.size();
    }
    std::vector<std::string> why;
    if (close.status == 0) {
      json j = Json(close, "close");
      if (j.is_discarded()) return o;
      for (const Warning& w : Warnings(j)) warnings.push_back(w);
      // The loop closed is the tract's own calls, never its tie.
      if (!j.contains("tracts") && e.tracts.size() == 1 && j.contains("loop") &&
          j["loop"]["calls"].size() != e.tracts[0].calls.size())
        why.push_back("close: a loop of " + std::to_string(j["loop"]["calls"].size()) +
                      " calls for " + std::to_string(e.tracts[0].calls.size()));
    }
    if (!e.unreadable.empty()) {
      // A refusal names "FILE:LINE:COLUMN:".
      std::vector<std::pair<int, int>> places;
      for (const Warning& w : warnings) places.emplace_back(w.line, w.column);
      std::size_t at = refusal.find(file.string() + ":");
      if (at != std::string::npos) {
        char* end = nullptr;
        long line = std::strtol(refusal.c_str() + at + file.string().size() + 1, &end, 10);
        places.emplace_back(static_cast<int>(line), *end == ':' ? std::atoi(end + 1) : 0);
      }
      bool named = false;
      for (const Unreadable& u : e.unreadable)
        for (const auto& [line, column] : places) named = named || Within(text, u, line, column);
      // Tracts given beside the unreadable words are what a careful reader reads around them:
      // a deed read without a refusal must read them too, or it is not read exactly.
      if (named && refusal.empty() && !e.tracts.empty()) {
        std::vector<std::string> around = Differences(e, o.read);
        if (!around.empty()) {
          o.verdict = Verdict::kRefusedOrWarned;
          o.why = "warned at the unreadable \"" + e.unreadable[0].text + "\", but misread: ";
          for (std::size_t k = 0; k < around.size(); ++k) o.why += (k ? "; " : "") + around[k];
          return o;
        }
      }
      if (!refusal.empty() || !warnings.empty()) {
        o.verdict = named ? Verdict::kExact : Verdict::kRefusedOrWarned;
        o.why = named ? ""
                      : (refusal.empty() ? warnings[0].text : refusal) +
                            " (not at the unreadable \"" + e.unreadable[0].text + "\")";
      } else {
        o.why = "\"" + e.unreadable[0].text + "\" cannot be read, yet it was read without a word";
      }
      return o;
    }
    if (!refusal.empty()) {
      o.verdict = Verdict::kRefusedOrWarned;
      o.why = "refused: " + refusal;
      return o;
    }
    for (const std::string& d : Differences(e, o.read)) why.push_back(d);
    if (!warnings.empty()) {
      o.verdict = Verdict::kRefusedOrWarned;
      o.why = std::string(why.empty() ? "read as expected, but " : "") +
              "warned: " + warnings[0].text + (warnings.size() > 1 ? " (and more)" : "");
      return o;
    }
    o.verdict = why.empty() ? Verdict::kExact : Verdict::kMisread;
    for (const std::string& d : why) o.why += (o.why.empty() ? "" : "; ") + d;
    return o;
  }
};

struct Deed {
  std::string name;
  std::string text;
  Expectation expectation;
  std::vector<std::vector<long>> wordsAt;
};

std::vector<Deed> LoadCorpus() {
  std::vector<Deed> deeds;
  for (const std::string& name : DeedNames()) {
    Deed d;
    d.name = name;
    d.text = Slurp(kCorpus / (name + ".txt"));
    std::string error;
    EXPECT_TRUE(fs::exists(kCorpus / (name + ".expect"))) << name << " has no expectations";
    d.expectation = ParseExpectation(kCorpus / (name + ".expect"), error);
    d.wordsAt = LocateWords(d.text, d.expectation, error);
    for (const Unreadable& u : d.expectation.unreadable) {
      std::size_t from = LineStart(d.text, u.line);
      std::size_t at = from == std::string::npos ? from : FindWords(d.text, u.text, from);
      if (at == std::string::npos || at >= LineStart(d.text, u.line + 1))
        error = "unreadable words not on line " + std::to_string(u.line) + ": \"" + u.text + "\"";
    }
    EXPECT_EQ(error, "") << name;
    deeds.push_back(d);
  }
  return deeds;
}

std::vector<Outcome> DeedCorpus::JudgeAll(const std::vector<Deed>& deeds) {
  std::vector<std::string> runs;
  for (const Deed& d : deeds)
    for (const std::string& r : JudgeRuns(kCorpus / (d.name + ".txt"))) runs.push_back(r);
  std::vector<tools::Ran> ran = RunAll(runs);
  std::vector<Outcome> outcomes;
  for (std::size_t k = 0; k < deeds.size(); ++k)
    outcomes.push_back(Judge(kCorpus / (deeds[k].name + ".txt"), deeds[k].expectation,
                             deeds[k].text, ran[2 * k], ran[2 * k + 1]));
  return outcomes;
}

TEST_F(DeedCorpus, EveryDeedIsReadAsACarefulReaderReadsItOrSaysWhy) {
  std::vector<Deed> deeds = LoadCorpus();
  ASSERT_GE(deeds.size(), 15u);
  std::set<std::string> known = KnownMisreadings();
  int exact = 0;
  std::string others, silent, stale;
  std::vector<Outcome> outcomes = JudgeAll(deeds);
  for (std::size_t n = 0; n < deeds.size(); ++n) {
    const Deed& d = deeds[n];
    const Outcome& o = outcomes[n];
    if (o.verdict == Verdict::kExact) ++exact;
    bool listed = known.count(d.name) > 0;
    if (o.verdict == Verdict::kMisread) {
      (listed ? others : silent) +=
          "  (c) " + d.name + (listed ? " [known]" : "") + ": " + o.why + "\n";
    } else {
      if (o.verdict == Verdict::kRefusedOrWarned) others += "  (b) " + d.name + ": " + o.why + "\n";
      // A fix of the reader is never a failure; the list is shrunk by hand.
      if (listed) stale += "  " + d.name + "\n";
    }
  }
  for (const std::string& name : known)
    EXPECT_TRUE(fs::exists(kCorpus / (name + ".txt")))
        << name << " is listed but not in the corpus";
  std::printf("Deed corpus: %d of %zu read exactly\n%s%s", exact, deeds.size(), others.c_str(),
              silent.c_str());
  if (!stale.empty())
    std::printf("No longer misread: take these off tests/data/deeds/known-misreadings.txt\n%s",
                stale.c_str());
  EXPECT_TRUE(silent.empty()) << "deeds misread without a word, listed above as (c)";
}

// ---------------------------------------------------------------------------------------
// No silent misreading: a changed digit or unit word of a call changes its reading, or the
// program warns or refuses.

// The unit word that takes the place of each unit word (any case) in a mutation.
const std::map<std::string, std::string> kUnitSwap = {
    {"feet", "yards"},  {"foot", "yard"},   {"ft", "yd"},        {"chains", "rods"},
    {"chain", "rod"},   {"ch", "rd"},       {"chs", "rds"},      {"links", "feet"},
    {"link", "foot"},   {"lks", "ft"},      {"lk", "ft"},        {"poles", "feet"},
    {"pole", "foot"},   {"po", "ft"},       {"perches", "feet"}, {"perch", "foot"},
    {"rods", "feet"},   {"rod", "foot"},    {"varas", "feet"},   {"vrs", "ft"},
    {"vr", "ft"},       {"yards", "feet"},  {"arpents", "feet"}, {"metres", "feet"},
    {"meters", "feet"}, {"chaines", "rods"}};

std::string InCase(const std::string& model, const std::string& word) {
  std::string out = word;
  bool upper = std::all_of(model.begin(), model.end(),
                           [](char c) { return !std::islower(static_cast<unsigned char>(c)); });
  for (std::size_t k = 0; k < out.size(); ++k)
    if (upper || (k == 0 && std::isupper(static_cast<unsigned char>(model[0]))))
      out[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[k])));
  return out;
}

struct Mutation {
  std::size_t at = 0, length = 0;  // the characters of the call's words replaced
  std::string replacement;
  std::string what;  // "7 -> 8", "\"poles\" -> \"feet\""
};

// The words between a line's bearing and its distance as the program read them ("crossing a
// branch at 40 poles, in all", "along the east line of the Jones 1/3 league"): they name what
// the line runs along or crosses, and the program echoes them as its remark. Empty when none.
std::pair<std::size_t, std::size_t> MiddleWords(const std::string& words, const ReadCall& read) {
  if (read.bearingWritten.empty() || read.distanceWritten.empty()) return {0, 0};
  std::size_t bearing = words.find(read.bearingWritten);
  if (bearing == std::string::npos) return {0, 0};
  std::size_t after = bearing + read.bearingWritten.size();
  std::size_t distance = words.find(read.distanceWritten, after);
  return distance == std::string::npos ? std::make_pair(std::size_t{0}, std::size_t{0})
                                       : std::make_pair(after, distance);
}

// A few changes of a call's words: its first and its last digit (the first only for a curve,
// whose parts say the same thing more than once; the first not in the middle words of a line),
// and its first unit word not in the middle words (those are remarks: "crossing a drain at 250
// poles, in all 610 poles" is a call of 610 poles whatever unit the remark names).
// The digits of a reporter's page mark (" *892") are no part of the call: they are not changed.
std::vector<Mutation> Mutations(const std::string& words, bool curve,
                                std::pair<std::size_t, std::size_t> middle) {
  std::vector<Mutation> out;
  std::string digits = words;
  for (std::size_t k = 1; k + 1 < digits.size(); ++k)
    if (digits[k] == '*' && digits[k - 1] == ' ')
      for (std::size_t d = k + 1;
           d < digits.size() && std::isdigit(static_cast<unsigned char>(digits[d])); ++d)
        digits[d] = '#';
  std::size_t first = digits.find_first_of("0123456789");
  if (first >= middle.first && first < middle.second)
    first = digits.find_first_of("0123456789", middle.second);
  std::size_t last = digits.find_last_of("0123456789");
  for (std::size_t at : {first, curve ? first : last}) {
    if (at == std::string::npos || (!out.empty() && at == first)) continue;
    std::string digit(1, static_cast<char>('0' + (words[at] - '0' + 1) % 10));
    out.push_back({at, 1, digit, std::string(1, words[at]) + " -> " + digit});
  }
  for (std::size_t k = middle.second; k < words.size();) {
    if (!std::isalpha(static_cast<unsigned char>(words[k]))) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < words.size() && std::isalpha(static_cast<unsigned char>(words[end]))) ++end;
    std::string word = words.substr(k, end - k), lower = word;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto swap = kUnitSwap.find(lower);
    if (swap != kUnitSwap.end()) {
      std::string replacement = InCase(word, swap->second);
      out.push_back({k, end - k, replacement, "\"" + word + "\" -> \"" + replacement + "\""});
      break;
    }
    k = end;
  }
  return out;
}

bool SameReading(const ReadCall& a, const ReadCall& b) {
  auto same = [](double x, double y) { return std::fabs(x - y) <= 1e-9 * (1 + std::fabs(x)); };
  return same(a.azimuth, b.azimuth) && same(a.distance, b.distance) && a.curve == b.curve &&
         (!a.curve || (a.right == b.right && same(a.radius, b.radius) && same(a.arc, b.arc)));
}

// One changed copy of a deed: the call it changes and how.
struct Changed {
  std::size_t deed = 0, tract = 0, call = 0;
  std::string what, file;
};

TEST_F(DeedCorpus, AChangedDigitOrUnitWordOfACallIsNeverReadTheSameWithoutAWord) {
  std::vector<Deed> deeds = LoadCorpus();
  std::vector<Outcome> outcomes = JudgeAll(deeds);
  std::vector<Changed> changes;
  std::vector<std::string> runs;
  for (std::size_t n = 0; n < deeds.size(); ++n) {
    const Deed& d = deeds[n];
    const Outcome& o = outcomes[n];
    if (!d.expectation.unreadable.empty() || o.read.empty()) continue;  // nothing read to change
    // The first and the middle call of each tract that the program read as expected.
    for (std::size_t t = 0; t < d.expectation.tracts.size() && t < o.read.size(); ++t) {
      const std::vector<ExpectedCall>& calls = d.expectation.tracts[t].calls;
      std::set<std::size_t> picks;
      if (!calls.empty()) picks = {0, calls.size() / 2};
      for (std::size_t k : picks) {
        const ExpectedCall& c = calls[k];
        if (d.wordsAt[t][k] < 0 || k >= o.read[t].calls.size() ||
            !CallDifference(c, o.read[t].calls[k]).empty())
          continue;
        for (const Mutation& m : Mutations(c.written, c.kind == ExpectedCall::kCurve,
                                           MiddleWords(c.written, o.read[t].calls[k]))) {
          std::vector<std::size_t> map =
              MatchAt(d.text, static_cast<std::size_t>(d.wordsAt[t][k]), c.written);
          std::string text = d.text;
          text.replace(map[m.at], map[m.at + m.length] - map[m.at], m.replacement);
          fs::path folder = dir_ / ("changed-" + std::to_string(changes.size()));
          fs::create_directories(folder);
          fs::path file = folder / (d.name + ".txt");
          std::ofstream(file, std::ios::binary) << text;
          changes.push_back({n, t, k, m.what + " in \"" + c.written + "\"", file.string()});
          runs.push_back("reduce --json '" + file.string() + "'");
        }
      }
    }
  }
  std::vector<tools::Ran> ran = RunAll(runs);
  std::string silent;
  for (std::size_t n = 0; n < changes.size(); ++n) {
    const Changed& c = changes[n];
    const Outcome& o = outcomes[c.deed];
    const tools::Ran& r = ran[n];
    if (r.status == 3) continue;
    json j = json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded())
        << deeds[c.deed].name << " " << c.what << ": status " << r.status;
    std::vector<ReadTract> read = ReadTracts(j);
    if (Warnings(j).size() > o.warnings || read.size() != o.read.size() ||
        read[c.tract].calls.size() != o.read[c.tract].calls.size() ||
        !SameReading(read[c.tract].calls[c.call], o.read[c.tract].calls[c.call]))
      continue;
    silent += "  " + deeds[c.deed].name + " tract " + std::to_string(c.tract + 1) + " call " +
              std::to_string(c.call + 1) + ": " + c.what + " is read the same, without a word\n";
  }
  std::printf("Deed corpus: %zu changed calls tried\n%s", changes.size(), silent.c_str());
  EXPECT_GT(changes.size(), 0u);
  EXPECT_TRUE(silent.empty()) << "changed calls read the same without a word, listed above";
}

}  // namespace
}  // namespace q2::deed
