// The resolution a PNG file says it has, read by libpng as other programs read it.
#pragma once
#include <png.h>

#include <cstring>
#include <string>

namespace q2::test {

struct PngResolution {
  bool read = false;  // the file read as a PNG with a pHYs chunk
  png_uint_32 xPerMetre = 0, yPerMetre = 0;
  int unit = -1;  // PNG_RESOLUTION_METER or PNG_RESOLUTION_UNKNOWN
};

inline PngResolution ReadPngResolution(const std::string& bytes) {
  struct Source {
    const std::string& bytes;
    std::size_t at = 0;
  } source{bytes};
  PngResolution result;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_set_read_fn(png, &source, [](png_structp reader, png_bytep data, png_size_t length) {
    auto* from = static_cast<Source*>(png_get_io_ptr(reader));
    if (from->bytes.size() - from->at < length) png_error(reader, "the file ends early");
    std::memcpy(data, from->bytes.data() + from->at, length);
    from->at += length;
  });
  png_read_info(png, info);
  result.read = png_get_pHYs(png, info, &result.xPerMetre, &result.yPerMetre, &result.unit) != 0;
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

}  // namespace q2::test
