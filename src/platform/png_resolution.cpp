#include "platform/png_resolution.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace q2 {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around a chunk's data
constexpr std::size_t kPhysLength = 9;
constexpr double kMetresPerInch = 0.0254;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// The pHYs chunk, framed: length, type, data, CRC of type and data.
std::string PhysChunk(std::uint32_t pixelsPerMetre) {
  std::string chunk;
  AppendBigEndian(chunk, kPhysLength);
  chunk += "pHYs";
  AppendBigEndian(chunk, pixelsPerMetre);
  AppendBigEndian(chunk, pixelsPerMetre);
  chunk += '\x01';  // the unit is the metre
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(chunk.data() + 4), 4 + kPhysLength);
  AppendBigEndian(chunk, static_cast<std::uint32_t>(crc));
  return chunk;
}

// The offset of the chunk after the one at `at`, or 0 when that one runs past the end.
std::size_t NextChunk(const std::string& png, std::size_t at) {
  if (png.size() < at + kChunkFrame) return 0;
  std::uint64_t end = at + kChunkFrame + std::uint64_t{BigEndian(png, at)};
  return end <= png.size() ? static_cast<std::size_t>(end) : 0;
}

}  // namespace

bool SetPngResolution(std::string& png, double dotsPerInch) {
  const std::size_t ihdr = kSignature.size();
  if (!(dotsPerInch > 0) || png.compare(0, ihdr, kSignature) != 0 ||
      png.compare(ihdr + 4, 4, "IHDR") != 0)
    return false;
  std::size_t after = NextChunk(png, ihdr);
  if (after == 0) return false;
  std::string chunk =
      PhysChunk(static_cast<std::uint32_t>(std::lround(dotsPerInch / kMetresPerInch)));
  // A pHYs chunk comes before the image data; the one found there is replaced.
  for (std::size_t at = after, next = 0; (next = NextChunk(png, at)) != 0; at = next) {
    if (png.compare(at + 4, 4, "IDAT") == 0) break;
    if (png.compare(at + 4, 4, "pHYs") == 0) {
      png.replace(at, next - at, chunk);
      return true;
    }
  }
  png.insert(after, chunk);
  return true;
}

}  // namespace q2
