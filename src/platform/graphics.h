// Graphics framebuffers of the PC screen modes and the emulated display adapter that decides
// which of them can be entered. Coordinates are pixels (column 0..width-1, row 0..height-1)
// unless a world window is set; then they are world units with north (y) up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace q2 {

struct ModeGeometry {
  int mode;
  int width;
  int height;
};

// The emulated adapters and the screen modes each can enter.
enum class Adapter { kVga, kEga, kCga, kOlivetti, kHercules, kHerculesNoDriver, kText };

// Adapter from its command-line name (vga, ega, cga, olivetti, hercules, hercules-nodriver,
// text); false when the name is none of them.
bool AdapterFromName(std::string_view name, Adapter& adapter);

// Geometry of a graphics mode (2, 3, 4, 9, 10, 11); nullptr for any other number.
const ModeGeometry* FindModeGeometry(int mode);

class Graphics {
 public:
  explicit Graphics(Adapter adapter = Adapter::kVga) : adapter_(adapter) {}

  Adapter CurrentAdapter() const { return adapter_; }
  bool CanEnter(int mode) const;

  // Enters graphics mode `mode` (0 = text mode). Returns 0, or 5 when the adapter refuses the
  // mode; the framebuffer is cleared and the window reset on success.
  int SetMode(int mode);
  int Mode() const { return mode_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Palette attribute 1 (the colour of the map's lines), as the program last set it.
  void SetPaletteAttribute1(long value) { palette1_ = value; }
  long PaletteAttribute1() const { return palette1_; }

  void ClearPixels();
  // World window: left and right edges in x, top and bottom in y (top > bottom: north up).
  void SetWindow(double left, double top, double right, double bottom);
  // Back to pixel coordinates.
  void ResetWindow();
  // A solid line in a colour attribute, clipped at the screen edges.
  void Line(double x1, double y1, double x2, double y2, std::uint8_t color);
  // Colour attribute of a pixel in pixel coordinates; 0 outside the screen.
  std::uint8_t Pixel(int x, int y) const;
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  void ToPixel(double x, double y, double& px, double& py) const;
  void Plot(int x, int y, std::uint8_t color);

  Adapter adapter_;
  int mode_ = 0;
  int width_ = 0;
  int height_ = 0;
  long palette1_ = 0;
  bool windowSet_ = false;
  double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
  std::vector<std::uint8_t> pixels_;
};

// The colour (0xRRGGBB) that a pixel of colour `attribute` shows as: black for attribute 0;
// any other attribute the EGA colour of palette attribute 1 (two bits each of red, green and
// blue) once the program has set one, else white.
inline std::uint32_t AttributeColor(const Graphics& graphics, std::uint8_t attribute) {
  if (attribute == 0) return 0;
  const long palette = graphics.PaletteAttribute1();
  if (palette <= 0 || palette > 63) return 0xFFFFFF;
  auto channel = [palette](int primary, int secondary) {
    return ((palette >> primary) & 1) * 0xAA + ((palette >> secondary) & 1) * 0x55;
  };
  return static_cast<std::uint32_t>(channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3));
}

}  // namespace q2
