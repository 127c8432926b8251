// The files of the desk's page, built into the program (the generated page_assets.cpp holds
// the bundle esbuild made of web/ at build time): the page works with no network.
#pragma once
#include <span>
#include <string_view>

namespace q2::serve {

struct PageAsset {
  std::string_view path;   // "/", "/page.js", ...
  std::string_view type;   // its media type
  std::string_view bytes;  // its content
};

std::span<const PageAsset> PageAssets();

}  // namespace q2::serve
