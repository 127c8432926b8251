#include "export/georeference.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace q2::exports {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// A finite decimal number filling all of `text` (a leading '+' allowed).
bool ReadNumber(std::string_view text, double& value) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool SplitPair(std::string_view text, std::string_view& first, std::string_view& second) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
    return false;
  first = text.substr(0, comma);
  second = text.substr(comma + 1);
  return true;
}

}  // namespace

bool ReadEastNorth(std::string_view text, double& east, double& north, std::string& error) {
  std::string_view first, second;
  if (!SplitPair(text, first, second) || !ReadNumber(first, east) || !ReadNumber(second, north)) {
    error = "expected E,N, the easting and northing of the beginning corner, not \"" +
            std::string(text) + "\"";
    return false;
  }
  return true;
}

bool ReadCrsName(std::string_view text, std::string& crs, std::string& error) {
  text = Trimmed(text);
  std::size_t colon = text.find(':');
  std::string authority;
  for (char c : text.substr(0, colon))
    authority += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string_view code =
      colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  bool digits = !code.empty() && code.size() <= 9;
  for (char c : code) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if ((authority != "EPSG" && authority != "ESRI") || !digits) {
    error = "expected a coordinate system as EPSG:NNNN (or ESRI:NNNN), not \"" + std::string(text) +
            "\"";
    return false;
  }
  crs = authority + ":" + std::string(code);
  return true;
}

}  // namespace q2::exports
