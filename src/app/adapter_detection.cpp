#include "app/adapter_detection.h"

#include "app/fixed_tables.h"
#include "core/error_trap.h"
#include "core/program.h"
#include "core/screen_output.h"

namespace q2 {

void DetectAdapter(Program& p, FixedTableStream& tables) {
  ArmTrap(p);
  for (int i = 0; i <= p.graphics.VideoLast; ++i) {
    std::int16_t mode = tables.ReadInt();
    std::int16_t width = tables.ReadInt();
    std::int16_t height = tables.ReadInt();
    std::string name = tables.ReadText();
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
