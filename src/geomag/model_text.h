// Readers of the two text forms in which the main-field models are published. Both take the
// whole text of a file and check every count, number and range, so that a damaged or
// hostile file gives a refusal and never a model that evaluates to nonsense.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "geomag/gauss_model.h"

namespace q2::geomag {

// The largest degree and the most B-splines either reader accepts.
inline constexpr int kLargestDegree = 30;
inline constexpr int kMostSplines = 2000;

// A ".shc" file (the IGRF's table form): lines beginning with "#" are comments; then the
// header "NMIN NMAX NTIMES ORDER STEPS [FIRST LAST]", a line of the NTIMES epochs in years,
// and a row "n m value..." for every (n, m) from degree NMIN to NMAX, m >= 0 for g(n, m) and
// m < 0 for h(n, |m|). Only ORDER 2 (linear between epochs) is read. The model is named
// `name`. On failure returns nothing, with a one-line reason ("line 7: ...") in `error`.
std::optional<GaussModel> ReadShcModel(std::string_view text, std::string name, std::string& error);

// gufm1's file: a first line ("Model gufm1"), then numbers separated by blanks and line
// ends: the degree N, the number of cubic B-splines K, the K + 4 knots in years, and for
// each spline the N (N + 2) coefficients g(1,0), g(1,1), h(1,1), g(2,0), ... in nT. Named
// `name`. On failure returns nothing, with a one-line reason in `error`.
std::optional<GaussModel> ReadGufmModel(std::string_view text, std::string name,
                                        std::string& error);

}  // namespace q2::geomag
