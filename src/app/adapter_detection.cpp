#include "app/adapter_detection.h"

#include <iterator>
#include <string>

#include "core/error_trap.h"
#include "core/program.h"
#include "core/screen_output.h"

namespace q2 {
namespace {

// One video mode: the screen mode, its width and height in pixels, and its name. The row's
// index is the graphics row that picks each printer's density.
struct VideoMode {
  std::int16_t mode;
  std::int16_t width;
  std::int16_t height;
  const char* name;
};

// clang-format off
constexpr VideoMode kVideoModes[] = {
    {2,  640, 200, "CGA hi res"},
    {3,  720, 348, "Hercules"},
    {4,  640, 400, "Olivetti"},
    {9,  640, 350, "EGA"},
    {10, 640, 350, "EGA/VGA mono"},
    {11, 640, 480, "VGA, MCGA"},
    {0,  80,  25,  "No video"},
};
// clang-format on

}  // namespace

void DetectAdapter(Program& p) {
  p.graphics.VideoLast = static_cast<std::int16_t>(std::size(kVideoModes) - 1);
  ArmTrap(p);
  for (int i = 0; i <= p.graphics.VideoLast; ++i) {
    const std::int16_t mode = kVideoModes[i].mode;
    const std::int16_t width = kVideoModes[i].width;
    const std::int16_t height = kVideoModes[i].height;
    const std::string name = kVideoModes[i].name;
    p.trap.ErrorNumber = 0;
    if (p.graphics.GraphicsMode == 11)
      SayLine(p,
              "The moguls of Microsoft have not seen fit to support video modes higher than VGA.");
    if (mode == 0) continue;
    p.trap.ErrorTrapQuiet = true;
    Trapped(p, p.console.SetScreenMode(mode));
    Trapped(p, p.console.SetScreenMode(0));
    if (mode == 3 && p.trap.ErrorNumber != 0)
      SayLine(p, "If you have a Hercules video card, then you must run MSHERC.COM first.");
    if (p.trap.ErrorNumber == 0) {
      p.graphics.GraphicsMode = mode;
      p.graphics.GraphicsWidth = width;
      p.graphics.GraphicsHeight = height;
      p.graphics.GraphicsName = name;
      p.graphics.GraphicsRow = static_cast<std::int16_t>(i);
      SayLine(p, name + " valid");
    }
  }
  DisarmTrap(p);
}

}  // namespace q2
