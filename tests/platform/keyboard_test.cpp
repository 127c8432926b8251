// The keyboard buffer and the hot key: Ctrl-V is trapped only with NumLock and CapsLock off
// and neither Shift nor Alt held; otherwise it is the ordinary character 22.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace q2 {
namespace {

TEST(Keyboard, CtrlVIsTheHotKeyOnlyWithBothLocksOffAndNoShiftOrAlt) {
  struct Case {
    LockState locks;
    bool hotKey;
  };
  const Case cases[] = {
      {{false, false, false}, true},
      {{true, false, false}, false},
      {{false, true, false}, false},
      {{false, false, true}, false},
  };
  for (const Case& c : cases) {
    Keyboard keys;
    keys.PushChar(kHotKeyChar, c.locks);
    keys.PushChar('q', c.locks);
    EXPECT_EQ(keys.TakeHotKey(), c.hotKey);
    EXPECT_FALSE(keys.TakeHotKey());  // once per press
    EXPECT_EQ(keys.Size(), c.hotKey ? 1u : 2u);
    if (!c.hotKey) {
      EXPECT_EQ(keys.Pop(), kHotKeyChar);
    }
    EXPECT_EQ(keys.Pop(), 'q');
  }
}

}  // namespace
}  // namespace q2
