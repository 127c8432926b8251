#include "geomag/model_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <vector>

namespace q2::geomag {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Blank-separated numbers of a text, read one at a time.
class Numbers {
 public:
  explicit Numbers(std::string_view text) : text_(text) {}

  // The next number; false at the end or when the next word is not a finite number.
  bool Next(double& value) {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    if (at_ == text_.size()) return false;
    std::size_t start = at_ + (text_[at_] == '+' ? 1 : 0);
    auto [end, status] = std::from_chars(text_.data() + start, text_.data() + text_.size(), value);
    if (status != std::errc() || !std::isfinite(value)) return false;
    at_ = static_cast<std::size_t>(end - text_.data());
    return at_ == text_.size() || IsBlank(text_[at_]);
  }

  // The next number when it is a whole number in [low, high].
  bool NextWhole(int low, int high, int& value) {
    double number = 0;
    if (!Next(number) || number != std::floor(number) || number < low || number > high)
      return false;
    value = static_cast<int>(number);
    return true;
  }

  bool AtEnd() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    return at_ == text_.size();
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Knots that never decrease and rise strictly over the span of order `order`.
bool KnotsAreSound(const std::vector<double>& knots, int order, std::size_t splines) {
  for (std::size_t i = 1; i < knots.size(); ++i) {
    bool inSpan = i >= static_cast<std::size_t>(order) && i <= splines;
    if (inSpan ? !(knots[i] > knots[i - 1]) : !(knots[i] >= knots[i - 1])) return false;
  }
  return true;
}

std::optional<GaussModel> Refuse(std::string& error, std::string reason) {
  error = std::move(reason);
  return std::nullopt;
}

// The lines of a text without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Reads the "n m value..." row for one coefficient into every epoch of `model`.
bool ReadShcRow(std::string_view line, int n, int m, GaussModel& model) {
  Numbers numbers(line);
  int rowN = 0;
  int rowM = 0;
  if (!numbers.NextWhole(0, kLargestDegree, rowN) ||
      !numbers.NextWhole(-kLargestDegree, kLargestDegree, rowM) || rowN != n || rowM != m)
    return false;
  for (GaussCoefficients& epoch : model.splines) {
    double value = 0;
    if (!numbers.Next(value)) return false;
    if (m >= 0) epoch.c[static_cast<std::size_t>(IndexOfG(model.degree, n, m))] = value;
    if (m < 0) epoch.s[static_cast<std::size_t>(IndexOfH(model.degree, n, -m))] = value;
  }
  return numbers.AtEnd();
}

// The header line's NMIN, NMAX, NTIMES and ORDER.
struct ShcHeader {
  int minDegree = 0;
  int maxDegree = 0;
  int times = 0;
  int order = 0;
};

bool ReadShcHeader(std::string_view line, ShcHeader& header) {
  Numbers numbers(line);
  int steps = 0;
  return numbers.NextWhole(1, kLargestDegree, header.minDegree) &&
         numbers.NextWhole(header.minDegree, kLargestDegree, header.maxDegree) &&
         numbers.NextWhole(2, kMostSplines, header.times) &&
         numbers.NextWhole(1, 10, header.order) && numbers.NextWhole(0, kMostSplines, steps);
}

}  // namespace

std::optional<GaussModel> ReadShcModel(std::string_view text, std::string name,
                                       std::string& error) {
  std::vector<std::string_view> lines = Lines(text);
  std::size_t at = 0;
  auto skipComments = [&] {
    while (at < lines.size() &&
           (lines[at].empty() || lines[at][0] == '#' || Numbers(lines[at]).AtEnd()))
      ++at;
  };
  skipComments();
  ShcHeader header;
  if (at == lines.size() || !ReadShcHeader(lines[at], header))
    return Refuse(error, "line " + std::to_string(at + 1) + ": not a model header");
  if (header.order != 2)
    return Refuse(error, "only models linear in time (spline order 2) are read");
  ++at;
  skipComments();
  GaussModel model;
  model.name = std::move(name);
  model.degree = header.maxDegree;
  model.order = 2;
  model.splines.assign(static_cast<std::size_t>(header.times), ZeroCoefficients(model.degree));
  Numbers epochs(at < lines.size() ? lines[at] : std::string_view());
  for (int i = 0; i < header.times; ++i) {
    double year = 0;
    if (!epochs.Next(year)) return Refuse(error, "line " + std::to_string(at + 1) + ": bad epochs");
    model.knots.push_back(year);
  }
  if (!epochs.AtEnd()) return Refuse(error, "line " + std::to_string(at + 1) + ": bad epochs");
  model.knots.insert(model.knots.begin(), model.knots.front());
  model.knots.push_back(model.knots.back());
  if (!KnotsAreSound(model.knots, model.order, model.splines.size()))
    return Refuse(error, "the epochs do not rise");
  for (int n = header.minDegree; n <= header.maxDegree; ++n) {
    for (int k = 0; k <= 2 * n; ++k) {
      int m = k == 0 ? 0 : ((k + 1) / 2) * (k % 2 == 1 ? 1 : -1);
      ++at;
      if (at >= lines.size() || !ReadShcRow(lines[at], n, m, model))
        return Refuse(error, "line " + std::to_string(at + 1) + ": expected the row of n = " +
                                 std::to_string(n) + ", m = " + std::to_string(m));
    }
  }
  for (++at; at < lines.size(); ++at)
    if (!Numbers(lines[at]).AtEnd())
      return Refuse(error, "line " + std::to_string(at + 1) + ": more rows than the header says");
  return model;
}

std::optional<GaussModel> ReadGufmModel(std::string_view text, std::string name,
                                        std::string& error) {
  std::size_t firstLineEnd = text.find('\n');
  if (firstLineEnd == std::string_view::npos) return Refuse(error, "no numbers after line 1");
  Numbers numbers(text.substr(firstLineEnd + 1));
  GaussModel model;
  model.name = std::move(name);
  model.order = 4;
  int splines = 0;
  if (!numbers.NextWhole(1, kLargestDegree, model.degree) ||
      !numbers.NextWhole(model.order, kMostSplines, splines))
    return Refuse(error, "the degree and the number of splines are missing or out of range");
  const auto count = static_cast<std::size_t>(splines);
  model.knots.resize(count + static_cast<std::size_t>(model.order));
  for (double& knot : model.knots)
    if (!numbers.Next(knot)) return Refuse(error, "the knots are missing or damaged");
  if (!KnotsAreSound(model.knots, model.order, count))
    return Refuse(error, "the knots do not rise");
  model.splines.assign(count, ZeroCoefficients(model.degree));
  for (std::size_t i = 0; i < count; ++i) {
    for (int n = 1; n <= model.degree; ++n) {
      for (int m = 0; m <= n; ++m) {
        GaussCoefficients& spline = model.splines[i];
        bool read = numbers.Next(spline.c[static_cast<std::size_t>(IndexOfG(model.degree, n, m))]);
        if (read && m > 0)
          read = numbers.Next(spline.s[static_cast<std::size_t>(IndexOfH(model.degree, n, m))]);
        if (!read)
          return Refuse(error, "the coefficients of spline " + std::to_string(i + 1) +
                                   " are missing or damaged");
      }
    }
  }
  if (!numbers.AtEnd()) return Refuse(error, "more numbers than the header says");
  return model;
}

}  // namespace q2::geomag
