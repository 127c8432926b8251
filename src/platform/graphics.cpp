#include "platform/graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/dos_errors.h"

namespace q2 {
namespace {

constexpr ModeGeometry kModes[] = {
    {2, 640, 200}, {3, 720, 348}, {4, 640, 400}, {9, 640, 350}, {10, 640, 350}, {11, 640, 480},
};

struct AdapterRow {
  Adapter adapter;
  const char* name;
  std::vector<int> modes;  // the graphics modes this adapter can enter
};

const std::vector<AdapterRow>& AdapterTable() {
  static const std::vector<AdapterRow> table = {
      {Adapter::kVga, "vga", {2, 9, 10, 11}},
      {Adapter::kEga, "ega", {2, 9}},  // an EGA colour display: no monochrome mode
      {Adapter::kCga, "cga", {2}},
      {Adapter::kOlivetti, "olivetti", {2, 4}},
      {Adapter::kHercules, "hercules", {3}},
      {Adapter::kHerculesNoDriver, "hercules-nodriver", {}},
      {Adapter::kText, "text", {}},
  };
  return table;
}

}  // namespace

bool AdapterFromName(std::string_view name, Adapter& adapter) {
  for (const auto& row : AdapterTable()) {
    if (name == row.name) {
      adapter = row.adapter;
      return true;
    }
  }
  return false;
}

const ModeGeometry* FindModeGeometry(int mode) {
  for (const auto& g : kModes) {
    if (g.mode == mode) return &g;
  }
  return nullptr;
}

bool Graphics::CanEnter(int mode) const {
  for (const auto& row : AdapterTable()) {
    if (row.adapter == adapter_)
      return std::find(row.modes.begin(), row.modes.end(), mode) != row.modes.end();
  }
  return false;
}

int Graphics::SetMode(int mode) {
  if (mode == 0) {
    mode_ = 0;
    width_ = height_ = 0;
    pixels_.clear();
    windowSet_ = false;
    return 0;
  }
  const ModeGeometry* g = FindModeGeometry(mode);
  if (!g || !CanEnter(mode)) return kIllegalFunctionCall;
  mode_ = mode;
  width_ = g->width;
  height_ = g->height;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  windowSet_ = false;
  return 0;
}

void Graphics::ClearPixels() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
}

void Graphics::SetWindow(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  windowSet_ = true;
}

void Graphics::ResetWindow() {
  windowSet_ = false;
}

void Graphics::ToPixel(double x, double y, double& px, double& py) const {
  if (!windowSet_) {
    px = x;
    py = y;
    return;
  }
  double w = right_ - left_;
  double h = top_ - bottom_;
  px = w == 0 ? 0 : (x - left_) / w * (width_ - 1);
  py = h == 0 ? 0 : (top_ - y) / h * (height_ - 1);
}

void Graphics::Plot(int x, int y, std::uint8_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

std::uint8_t Graphics::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Graphics::Line(double x1, double y1, double x2, double y2, std::uint8_t color) {
  if (mode_ == 0) return;
  double ax, ay, bx, by;
  ToPixel(x1, y1, ax, ay);
  ToPixel(x2, y2, bx, by);
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  // Liang-Barsky clipping against the pixel rectangle, widened by half a pixel so that
  // points that round onto the edge rows and columns survive.
  const double xmin = -0.5, ymin = -0.5, xmax = width_ - 0.5, ymax = height_ - 0.5;
  double t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - xmin, xmax - ax, ay - ymin, ymax - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return;
  }
  int xa = static_cast<int>(std::lround(ax + t0 * dx));
  int ya = static_cast<int>(std::lround(ay + t0 * dy));
  int xb = static_cast<int>(std::lround(ax + t1 * dx));
  int yb = static_cast<int>(std::lround(ay + t1 * dy));
  int sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
  int ddx = std::abs(xb - xa), ddy = -std::abs(yb - ya), err = ddx + ddy;
  for (;;) {
    Plot(xa, ya, color);
    if (xa == xb && ya == yb) break;
    int e2 = 2 * err;
    if (e2 >= ddy) {
      err += ddy;
      xa += sx;
    }
    if (e2 <= ddx) {
      err += ddx;
      ya += sy;
    }
  }
}

}  // namespace q2
