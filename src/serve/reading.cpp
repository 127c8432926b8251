#include "serve/reading.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "cogo/closure_json.h"
#include "cogo/closure_report.h"
#include "cogo/closure_text.h"
#include "deed/call_echo.h"
#include "deed/header_lines.h"
#include "deed/load_tract.h"
#include "serve/json_text.h"
#include "serve/plat_view.h"
#include "serve/suggestions.h"
#include "serve/text_places.h"
#include "tools/declination_source.h"
#include "tools/plat_sheet.h"

namespace q2::serve {
namespace {

using nlohmann::json;
constexpr auto kReplace = json::error_handler_t::replace;  // a byte that is not UTF-8: U+FFFD

// What the options ask of the closure, once read.
struct Asked {
  cogo::CloseOptions close;
  cogo::ReportNotation notation;
  plat::PlatOptions plat;
  tools::DeclinationInputs declination;
};

bool ReadAsked(const DeskOptions& options, Asked& asked, std::string& error) {
  std::string units = options.units.empty() ? "ft" : options.units;
  asked.notation.unit = tract::LengthUnitNamed(units);
  auto angles = tract::AngleNotationNamed(options.angles.empty() ? "quadrant" : options.angles);
  const cogo::MethodRow* method =
      cogo::MethodNamed(options.method.empty() ? "compass" : options.method);
  if (!asked.notation.unit || !angles || !method) {
    error = !asked.notation.unit ? "units: no unit \"" + units + "\""
            : !angles            ? "angles: no notation \"" + options.angles + "\""
                                 : "method: no method \"" + options.method + "\"";
    return false;
  }
  asked.notation.angles = *angles;
  asked.close.method = method->method;
  if (!options.accept.empty() &&
      (asked.close.acceptRatio = cogo::AcceptRatioNamed(options.accept)) == 0) {
    error = "accept: \"" + options.accept + "\" is not a precision such as 1:5000";
    return false;
  }
  if (!options.units.empty()) asked.plat.units = asked.notation.unit;
  if (!options.angles.empty()) asked.plat.angles = asked.notation.angles;
  asked.declination = {options.declination, options.at, options.date};
  return ReadPlatOptions(options, asked.plat, error);
}

// What one reading is made with.
struct Reading {
  std::string_view text;
  const DeskOptions& options;
  const Asked& asked;
  SharedDeclinations& declinations;
};

// `object` (the JSON text of an object) with the member `name` of the JSON text `value` added
// at its end.
std::string WithMember(std::string object, std::string_view name, std::string_view value) {
  object.pop_back();  // its closing brace
  if (object.size() > 1) object += ',';
  object += '"';
  object += name;
  object += "\":";
  object += value;
  object += '}';
  return object;
}

// The key of a reading and its plat among the recent ones: the text and every option.
std::string RecentKey(std::string_view text, const DeskOptions& options) {
  std::string key = OptionsKey(options);
  key += text;
  return key;
}

DeskPlat PlatError(const std::string& why) {
  return {json{{"error", why}}.dump(), why};
}

// {"column", "line"} of a place of the text.
void WritePlace(JsonText& out, std::string_view key, int line, int column) {
  out.Key(key);
  out.BeginObject();
  out.Key("column");
  out.Integer(column);
  out.Key("line");
  out.Integer(line);
  out.EndObject();
}

void WriteText(JsonText& out, std::string_view key, std::string_view text) {
  out.Key(key);
  out.Text(text);
}

void WriteNumber(JsonText& out, std::string_view key, double value) {
  out.Key(key);
  out.Number(value);
}

// Where the words of a call or a witness that begin at `start` end: after its bearing and its
// distance as written.
TextPlace WordsEnd(std::string_view text, TextPlace start, const std::string& bearing,
                   const std::string& distance) {
  std::optional<std::size_t> from = OffsetOf(text, start);
  if (!from) return start;
  std::size_t end = *from;
  for (const std::string* part : {&bearing, &distance}) {
    std::size_t found = part->empty() ? std::string::npos : text.find(*part, end);
    if (found != std::string::npos && found - end < 4096) end = found + part->size();
  }
  return PlaceOf(text, end);
}

// Where a call's text ends: as the reader says, or else after its distance as written.
TextPlace CallEnd(std::string_view text, const tract::Call& call) {
  if (call.endLine > 0) return {call.endLine, call.endColumn};
  return WordsEnd(text, {call.line, call.column}, call.bearingText, call.distanceText);
}

// The members of a call, of a tract or of a tie, written in the order of their names, as
// every object of the answer is.
void WriteCall(JsonText& out, std::string_view text, const tract::Tract* tract,
               const tract::Call& call, std::size_t number) {
  TextPlace end = CallEnd(text, call);
  out.BeginObject();
  if (tract) {
    WriteNumber(out, "azimuth", call.azimuth);
  }
  WriteText(out, "bearing", call.bearingText);
  if (tract) {
    out.Key("computed");
    out.Boolean(call.computed);
    out.Key("curve");
    if (call.curve) {
      out.BeginObject();
      WriteNumber(out, "arc", call.curve->arc);
      WriteNumber(out, "chord", call.curve->chord);
      WriteNumber(out, "delta", call.curve->delta);
      WriteNumber(out, "radius", call.curve->radius);
      out.Key("right");
      out.Boolean(call.curve->right);
      out.EndObject();
    } else {
      out.Null();
    }
  }
  WriteText(out, "distance", call.distanceText);
  WritePlace(out, "end", end.line, end.column);
  if (tract) WriteNumber(out, "feet", call.distance);
  WriteText(out, "from", call.from);
  if (tract) {
    out.Key("number");
    out.Integer(static_cast<std::int64_t>(number));
    WriteText(out, "remark", call.remark);
  }
  WritePlace(out, "start", call.line, call.column);
  WriteText(out, "to", call.to);
  if (tract) WriteNumber(out, "trueAzimuth", tract::TrueAzimuth(*tract, call));
  WriteText(out, "understood", deed::EchoCall(call));
  out.EndObject();
}

void WriteTie(JsonText& out, std::string_view text, const tract::Tie& tie) {
  out.BeginObject();
  out.Key("calls");
  out.BeginArray();
  for (const tract::Call& call : tie.calls) WriteCall(out, text, nullptr, call, 0);
  out.EndArray();
  WriteText(out, "mark", tie.mark);
  out.EndObject();
}

void WriteWitness(JsonText& out, std::string_view text, const tract::Witness& witness) {
  TextPlace end =
      WordsEnd(text, {witness.line, witness.column}, witness.bearingText, witness.distanceText);
  out.BeginObject();
  WriteNumber(out, "azimuth", witness.azimuth);
  WriteText(out, "bearing", witness.bearingText);
  WriteText(out, "corner", witness.corner);
  WriteText(out, "distance", witness.distanceText);
  WritePlace(out, "end", end.line, end.column);
  WriteNumber(out, "feet", witness.distance);
  WritePlace(out, "start", witness.line, witness.column);
  WriteText(out, "what", witness.what);
  out.EndObject();
}

// The closure of one tract as the answer gives it.
struct TractClosure {
  std::string json = "null";  // of close --json, compact
  std::string text;           // as close prints it; empty when there is none
  std::string error;          // why there is none
  std::string suggestions = "[]";
};

TractClosure Closure(const Reading& reading, std::size_t index, const tract::Tract& tract) {
  const Asked& asked = reading.asked;
  TractClosure closure;
  std::optional<cogo::ClosureReport> report = cogo::CloseTract(tract, asked.close, closure.error);
  if (!report) return closure;
  closure.text = cogo::ClosureText(tract, *report, asked.notation, tools::DeclinationLine(tract));
  SuggestionContext context{
      reading.text, index, reading.options, asked.close, asked.declination, reading.declinations};
  closure.suggestions = Suggestions(context, tract, *report).dump(-1, ' ', false, kReplace);
  closure.json = cogo::CompactClosureJson(tract, *report, asked.notation);
  return closure;
}

// The tools' words for the options of a declination, and the page's for its fields, the
// longer phrases first.
constexpr std::pair<std::string_view, std::string_view> kPageWords[] = {
    {"place and date from --at and --date", "place and date as entered"},
    {"give --at and --date, or --declination", "enter a place and a date, or the declination"},
    {"--at LAT,LON", "a place (latitude, longitude)"},
    {"--date YYYY-MM-DD", "a date (YYYY-MM-DD)"},
    {"--declination", "the declination entered"},
    {"--at", "the place entered"},
    {"--date", "the date entered"},
};

// A declination's line or refusal as the tools word it, in the words of the page, where the
// place, the date and the declination are fields rather than options.
std::string PageWords(std::string text) {
  for (const auto& [tools, page] : kPageWords)
    for (std::size_t at = text.find(tools); at != std::string::npos; at = text.find(tools, at)) {
      text.replace(at, tools.size(), page);
      at += page.size();
    }
  return text;
}

// The declination's warnings of `tract` (an unknown place, a whole state), each as the tools
// print it, placed at the Location: line they are about.
void AddDeclinationWarnings(std::string_view text, const tract::Tract& tract,
                            const DeskOptions& options, const std::vector<std::string>& given,
                            json& warnings) {
  TextPlace place = HeaderValuePlace(text, "location", tract.location);
  for (const std::string& message : given)
    warnings.push_back({{"line", place.line},
                        {"column", place.column},
                        {"message", message},
                        {"text", deed::WarningText(options.name, {0, 0, message})}});
}

// The JSON text of one tract of the answer, its members in the order of their names but for
// "closure", the last.
std::string TractJson(const Reading& reading, std::size_t index, tract::Tract& tract,
                      json& warnings) {
  std::string declinationError;
  std::vector<std::string> given;
  if (!reading.declinations.Give(reading.asked.declination, tract, declinationError, &given))
    declinationError = PageWords(declinationError);
  else
    declinationError.clear();
  AddDeclinationWarnings(reading.text, tract, reading.options, given, warnings);
  TractClosure closure = Closure(reading, index, tract);
  JsonText out;
  out.BeginObject();
  WriteText(out, "basis", tract.basis);
  WriteText(out, "beginning", tract.beginning);
  out.Key("calls");
  out.BeginArray();
  for (std::size_t i = 0; i < tract.calls.size(); ++i)
    WriteCall(out, reading.text, &tract, tract.calls[i], i + 1);
  out.EndArray();
  if (!closure.error.empty()) WriteText(out, "closureError", closure.error);
  if (!closure.text.empty()) WriteText(out, "closureText", closure.text);
  WriteText(out, "date", tract.date);
  out.Key("declination");
  if (tract.declination) {
    out.BeginObject();
    WriteNumber(out, "east", tract.declination->east);
    WriteText(out, "source", tract.declination->source);
    out.EndObject();
  } else {
    out.Null();
  }
  if (!declinationError.empty()) WriteText(out, "declinationError", declinationError);
  WriteText(out, "declinationLine", PageWords(tools::DeclinationLine(tract)));
  if (tract.exceptFrom) {
    out.Key("exceptFrom");
    out.Integer(static_cast<std::int64_t>(*tract.exceptFrom));
  }
  WriteText(out, "location", tract.location);
  WriteText(out, "name", tract.name);
  out.Key("references");
  out.BeginArray();
  for (const std::string& reference : tract.references) out.Text(reference);
  out.EndArray();
  out.Key("suggestions");
  out.Raw(closure.suggestions);
  out.Key("ties");
  out.BeginArray();
  for (const tract::Tie& tie : tract.ties) WriteTie(out, reading.text, tie);
  out.EndArray();
  WriteText(out, "title", tract.title);
  out.Key("witnesses");
  out.BeginArray();
  for (const tract::Witness& witness : tract.witnesses) WriteWitness(out, reading.text, witness);
  out.EndArray();
  out.Key("closure");
  out.Raw(closure.json);
  out.EndObject();
  return out.Take();
}

// The lines of the header, and the line the body begins on.
json HeaderJson(std::string_view text) {
  deed::DescriptionHeader header;
  if (deed::ReadHeader(text, header)) return nullptr;
  json lines = json::array();
  for (int line = 1; line < header.bodyLine; ++line) {
    std::optional<std::size_t> at = OffsetOf(text, {line, 1});
    if (at && *at < text.size() && text[*at] != '\n' && text[*at] != '\r') lines.push_back(line);
  }
  return {{"lines", lines}, {"bodyLine", header.bodyLine}};
}

// The plat of `reading`, in the time `work` gives; kept in `plats` by `key` once drawn, even
// when that was too late for this answer.
DeskPlat BoundedPlat(const std::shared_ptr<const DeskReading>& reading, const std::string& key,
                     const ReadingTools& tools, BoundedWork& work) {
  std::string plat;
  switch (work.Run(
      [reading, key, tools] {
        json view = PlatView(tools::ForSheet(reading->tracts), reading->plat, *tools.renderers);
        auto made = std::make_shared<DeskPlat>(
            DeskPlat{view.dump(-1, ' ', false, json::error_handler_t::replace),
                     view.contains("error") ? view["error"].get<std::string>() : ""});
        tools.plats->Keep(key, made, key.size() + made->json.size());
        return made->json;
      },
      plat)) {
    case BoundedWork::Outcome::kDone: {
      if (std::shared_ptr<const DeskPlat> kept = tools.plats->Find(key)) return *kept;
      json view = json::parse(plat);  // a plat too large to be kept
      return {std::move(plat), view.value("error", "")};
    }
    case BoundedWork::Outcome::kOverdue:
      return PlatError("laying out the plat took longer than " + json(work.seconds()).dump() +
                       " s; the reading and the closure are shown without it");
    case BoundedWork::Outcome::kBusy:
      break;
  }
  return PlatError("the plats of earlier texts are still being laid out; try again soon");
}

}  // namespace

std::shared_ptr<const DeskReading> ReadDescription(std::string_view text,
                                                   const DeskOptions& options,
                                                   const ReadingTools& tools, std::string& error) {
  Asked asked;
  if (!ReadAsked(options, asked, error)) return nullptr;
  deed::TractReading loaded = deed::LoadTract(text, options.name);
  json answer = {{"file", options.name}, {"header", HeaderJson(text)}};
  answer["refusal"] = nullptr;
  if (loaded.tracts.empty())
    answer["refusal"] = {{"line", loaded.refusal.line},
                         {"column", loaded.refusal.column},
                         {"expected", loaded.refusal.expected},
                         {"found", loaded.refusal.found},
                         {"message", deed::RefusalText(options.name, loaded.refusal)}};
  json warnings = json::array();
  for (const deed::Warning& warning : loaded.warnings)
    warnings.push_back({{"line", warning.line},
                        {"column", warning.column},
                        {"message", warning.message},
                        {"text", deed::WarningText(options.name, warning)}});
  Reading reading{text, options, asked, *tools.declinations};
  std::string tracts = "[";
  for (std::size_t i = 0; i < loaded.tracts.size(); ++i)
    tracts += (i ? "," : "") + TractJson(reading, i, loaded.tracts[i], warnings);
  answer["warnings"] = std::move(warnings);
  auto made = std::make_shared<DeskReading>();
  made->json = WithMember(answer.dump(-1, ' ', false, kReplace), "tracts", tracts + "]");
  made->tracts = std::move(loaded.tracts);
  made->plat = asked.plat;
  return made;
}

std::optional<std::string> DeskAnswer(std::string_view text, const DeskOptions& options,
                                      const ReadingTools& tools, BoundedWork* platWork,
                                      std::string& error) {
  std::string key = RecentKey(text, options);
  std::shared_ptr<const DeskReading> reading = tools.readings->Find(key);
  if (!reading) {
    if (!(reading = ReadDescription(text, options, tools, error))) return std::nullopt;
    tools.readings->Keep(key, reading, key.size() + reading->json.size());
  }
  if (!platWork)
    return WithMember(WithMember(reading->json, "plat", "null"), "platMissing", "null");
  std::shared_ptr<const DeskPlat> kept = tools.plats->Find(key);
  DeskPlat plat = kept ? *kept
                  : reading->tracts.empty()
                      ? PlatError("the description was not read, so it has no plat")
                      : BoundedPlat(reading, key, tools, *platWork);
  return WithMember(WithMember(reading->json, "plat", plat.json), "platMissing",
                    plat.error.empty() ? "null" : json(plat.error).dump());
}

}  // namespace q2::serve
