// Texts of numbers, and texts cut to a length, as every part of a plat writes them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace q2::plat {

// The most characters of one text on a plat.
inline constexpr std::size_t kLongestText = 200;

// `text` (UTF-8) cut after its first `most` characters with "…" when it is longer.
std::string Shortened(std::string_view text, std::size_t most = kLongestText);

// The shortest text of a finite number with at most six decimals: "100", "2.5", "0.25".
std::string ShortNumber(double value);

// A whole number with its thousands grouped by commas: "1,234,567".
std::string GroupedNumber(double whole);

}  // namespace q2::plat
