// The built program in a terminal (tmux) on an Xvfb display: M opens the graphics window,
// and the display's framebuffer, read from Xvfb's XWD file, shows the map in it. Skipped
// when Xvfb or tmux is missing.
#include "platform/graphics_window.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "test_support.h"

namespace q2::test {
namespace {

constexpr auto kBound = std::chrono::seconds(20);

bool Installed(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls `ready` every few milliseconds until it holds or the bound has passed.
bool PollFor(const std::function<bool()>& ready) {
  auto deadline = std::chrono::steady_clock::now() + kBound;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The box around the bright pixels of an XWD screen dump of 32-bit pixels.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right < 0 ? 0 : right - left + 1; }
  int Height() const { return bottom < 0 ? 0 : bottom - top + 1; }
};

Box BrightBox(const std::string& xwd) {
  Box box;
  if (xwd.size() < 100) return box;
  const std::uint32_t headerSize = BigEndian(xwd, 0), width = BigEndian(xwd, 16),
                      height = BigEndian(xwd, 20), bitsPerPixel = BigEndian(xwd, 44),
                      bytesPerLine = BigEndian(xwd, 48), colors = BigEndian(xwd, 76);
  const std::size_t pixels = headerSize + colors * 12;
  if (bitsPerPixel != 32 || xwd.size() < pixels + bytesPerLine * height) return box;
  for (int y = 0; y < static_cast<int>(height); ++y) {
    for (int x = 0; x < static_cast<int>(width); ++x) {
      if (static_cast<unsigned char>(xwd[pixels + y * bytesPerLine + x * 4 + 1]) < 128) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// A display of its own: Xvfb picks a free display number and tells it (-displayfd), so that
// tests running side by side never take the same one; its screen is kept as an XWD file in
// `dir`.
class VirtualDisplay {
 public:
  // `screen` is Xvfb's screen geometry, "1024x768x24".
  explicit VirtualDisplay(const std::string& dir, const std::string& screen = "1024x768x24")
      : dir_(dir) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      std::freopen("/dev/null", "w", stderr);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir",
               dir_.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    numberPipe_ = fds[0];
  }
  ~VirtualDisplay() {
    if (numberPipe_ >= 0) ::close(numberPipe_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool Up() {
    if (pid_ <= 0 || !ReadNumber()) return false;
    return PollFor([&] {
      return std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number_)) &&
             std::filesystem::exists(dir_ + "/Xvfb_screen0");
    });
  }
  std::string Name() const { return ":" + std::to_string(number_); }
  std::string Screen() const { return ReadBytes(dir_ + "/Xvfb_screen0"); }

 private:
  // The display number Xvfb writes, followed by a line end, once it is ready.
  bool ReadNumber() {
    std::string text;
    char c;
    while (text.find('\n') == std::string::npos) {
      pollfd p{numberPipe_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(kBound / std::chrono::milliseconds(1))) <= 0) break;
      if (::read(numberPipe_, &c, 1) != 1) break;
      text += c;
    }
    if (text.find('\n') == std::string::npos) return false;
    number_ = std::atoi(text.c_str());
    return true;
  }

  std::string dir_;
  int number_ = -1;
  int numberPipe_ = -1;
  pid_t pid_ = -1;
};

// The program in an 80x25 tmux window on a tmux server of its own, on the display named
// (none when empty).
class Terminal {
 public:
  Terminal(const std::string& display, const std::string& dir, const std::string& options = {})
      : socket_(dir + "/tmux-" + std::to_string(++made_)) {
    std::string env =
        display.empty() ? "env -u DISPLAY -u WAYLAND_DISPLAY" : "env DISPLAY=" + display;
    Tmux("new-session -d -x 80 -y 25 -c " + dir + " '" + env + " " + QUORBEL2_BINARY + " " +
         options + "; sleep 60'");
  }
  ~Terminal() { Tmux("kill-server"); }
  void Keys(const std::string& keys) { Tmux("send-keys " + keys); }
  std::string Pane() {
    std::string file = "pane-" + std::to_string(::getpid()) + ".txt";
    Tmux("capture-pane -p > " + file);
    std::string text = ReadBytes(file);
    std::remove(file.c_str());
    return text;
  }
  bool Shows(const std::string& text) {
    return PollFor([&] { return Pane().find(text) != std::string::npos; });
  }

 private:
  void Tmux(const std::string& command) {
    std::system(("tmux -S " + socket_ + " " + command + " 2>/dev/null").c_str());
  }
  // Each terminal has a server of its own (the server of the one before may still be ending),
  // its socket in the test's directory, which goes with the test.
  static inline int made_ = 0;
  std::string socket_;
};

#ifdef QUORBEL2_HAVE_SDL2
constexpr bool kWindowBuilt = true;
#else
constexpr bool kWindowBuilt = false;
#endif

// DISPLAY set for this process while the object lives.
class DisplayVariable {
 public:
  explicit DisplayVariable(const std::string& name) {
    if (const char* old = std::getenv("DISPLAY")) old_ = old;
    ::setenv("DISPLAY", name.c_str(), 1);
  }
  ~DisplayVariable() {
    if (old_.empty()) {
      ::unsetenv("DISPLAY");
    } else {
      ::setenv("DISPLAY", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

#ifdef QUORBEL2_HAVE_SDL2
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  return e;
}
#endif

class GraphicsWindowTest : public TempDirTest {
 protected:
  // Start-up in the terminal, then R of the shipped square.
  void ReadSquare(Terminal& terminal) {
    WriteBytes("SQUARE.QRB", ReadBytes(std::string(QUORBEL2_SOURCE_DIR) + "/data/1SQUARE.plt"));
    ASSERT_TRUE(terminal.Shows("Stroke my key"));
    terminal.Keys("Space Enter Enter Space");  // the start-up keys
    ASSERT_TRUE(terminal.Shows(kMenu)) << terminal.Pane();
    terminal.Keys("R SQUARE.QRB Enter");
    ASSERT_TRUE(terminal.Shows("\"SQUARE.QRB\"")) << terminal.Pane();
  }
  static constexpr const char* kMenu = "C D H I K L M Q R S T W ?";
};

TEST_F(GraphicsWindowTest, MapOpensAWindowThatShowsTheSquare) {
  if (!kWindowBuilt || !Installed("Xvfb") || !Installed("tmux"))
    GTEST_SKIP() << "needs the window backend, Xvfb and tmux";
  std::filesystem::create_directory("screen");
  VirtualDisplay display(dir_ + "/screen");
  ASSERT_TRUE(display.Up());
  // The 100-foot square at the default aspect fills the height of the 640 by 480 window and
  // stays square, whether the screen has 640 by 480 pixels or the Hercules 720 by 348.
  for (const char* options : {"", "--adapter hercules"}) {
    Terminal terminal(display.Name(), dir_, options);
    ReadSquare(terminal);
    terminal.Keys("M N");
    Box box;
    EXPECT_TRUE(PollFor([&] {
      box = BrightBox(display.Screen());
      return box.Width() == 480 && box.Height() == 480;
    })) << options
        << ": " << box.Width() << " x " << box.Height();
    terminal.Keys("Space");  // the map's key: the window closes
    EXPECT_TRUE(PollFor([&] { return BrightBox(display.Screen()).Width() == 0; }));
    terminal.Keys("Q Enter");
  }
}

// On desktops of every size the window opens at the largest whole multiple of 640 by 480
// that fits, centred, and the square fills the height of its drawing area.
TEST_F(GraphicsWindowTest, TheWindowFitsDesktopsOfEverySize) {
  if (!kWindowBuilt || !Installed("Xvfb") || !Installed("tmux"))
    GTEST_SKIP() << "needs the window backend, Xvfb and tmux";
  struct Desktop {
    const char* screen;
    int width, height, side;  // the display's pixels, the square's expected side
  } desktops[] = {{"800x600x24", 800, 600, 480},
                  {"1920x1080x24", 1920, 1080, 960},
                  {"2560x1600x24", 2560, 1600, 1440}};
  for (const Desktop& d : desktops) {
    std::string folder = dir_ + "/screen-" + std::to_string(d.width);
    std::filesystem::create_directory(folder);
    VirtualDisplay display(folder, d.screen);
    ASSERT_TRUE(display.Up()) << d.screen;
    Terminal terminal(display.Name(), dir_);
    ReadSquare(terminal);
    terminal.Keys("M N");
    Box box;
    EXPECT_TRUE(PollFor([&] {
      box = BrightBox(display.Screen());
      return box.Width() == d.side && box.Height() == d.side;
    })) << d.screen
        << ": " << box.Width() << " x " << box.Height();
    // The window is centred on the display, and the map puts the square against the east edge
    // of the picture, over its whole height: never pushed to the left.
    const int windowRight = (d.width + d.side * 4 / 3) / 2;
    EXPECT_NEAR(box.right + 1, windowRight, 2) << d.screen;
    EXPECT_NEAR((box.top + box.bottom) / 2.0, d.height / 2.0, 2.0) << d.screen;
    terminal.Keys("Space");
    EXPECT_TRUE(PollFor([&] { return BrightBox(display.Screen()).Width() == 0; }));
    terminal.Keys("Q Enter");
  }
}

TEST_F(GraphicsWindowTest, WithoutADisplayTheMapIsDrawnInCharacters) {
  if (!Installed("tmux")) GTEST_SKIP() << "needs tmux";
  Terminal terminal("", dir_);
  ReadSquare(terminal);
  terminal.Keys("M N");
  ASSERT_TRUE(terminal.Shows("I can't figger out yer graphics maladapter.")) << terminal.Pane();
  terminal.Keys("Space");
  EXPECT_TRUE(terminal.Shows("+" + std::string(37, '-') + "+")) << terminal.Pane();
  terminal.Keys("Space");
  EXPECT_TRUE(terminal.Shows("Scale = 26.08696  feet per inch.")) << terminal.Pane();
  terminal.Keys("Space Q Enter");
}

}  // namespace
}  // namespace q2::test

#ifdef QUORBEL2_HAVE_SDL2
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// SDL and the libraries it opens on an X display keep a few allocations to the end of the
// process; the leak checker of the sanitizer build leaves out what is allocated meanwhile.
struct IgnoreLibraryLeaks {
  IgnoreLibraryLeaks() { __lsan_disable(); }
  ~IgnoreLibraryLeaks() { __lsan_enable(); }
};
#else
struct IgnoreLibraryLeaks {
  IgnoreLibraryLeaks() {}
  ~IgnoreLibraryLeaks() {}
};
#endif

namespace q2::test {
namespace {

TEST_F(GraphicsWindowTest, KeysTypedInTheWindowBecomeDosKeys) {
  if (!Installed("Xvfb")) GTEST_SKIP() << "needs Xvfb";
  std::filesystem::create_directory("screen");
  VirtualDisplay display(dir_ + "/screen");
  ASSERT_TRUE(display.Up());
  DisplayVariable variable(display.Name());
  IgnoreLibraryLeaks libraries;
  std::unique_ptr<GraphicsWindow> window = OpenGraphicsWindow();
  ASSERT_NE(window, nullptr);
  Graphics graphics;
  ASSERT_EQ(graphics.SetMode(11), 0);
  window->Show(graphics);
  struct Case {
    SDL_Event event;
    std::vector<int> keys;  // what the buffer holds afterwards; -1: the hot key was taken
  };
  const Case cases[] = {
      {Text("a"), {'a'}},
      {Text("\xC2\xB0"), {0xF8}},  // the degree sign in code page 437
      {KeyDown(SDLK_RETURN, KMOD_NONE), {13}},
      {KeyDown(SDLK_ESCAPE, KMOD_NONE), {27}},
      {KeyDown(SDLK_UP, KMOD_NONE), {0, 72}},
      {KeyDown(SDLK_KP_9, KMOD_NONE), {0, 73}},  // NumLock off: the keypad's Page Up
      {KeyDown(SDLK_v, KMOD_LCTRL), {-1}},       // Ctrl-V with both locks off
      {KeyDown(SDLK_v, KMOD_LCTRL | KMOD_NUM), {22}},
      {KeyDown(SDLK_v, KMOD_LCTRL | KMOD_CAPS), {22}},
  };
  for (const Case& c : cases) {
    SDL_Event event = c.event;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    Keyboard keys;
    ASSERT_TRUE(PollFor([&] { return window->PumpKeys(keys); }));
    std::vector<int> got;
    if (keys.TakeHotKey()) got.push_back(-1);
    while (!keys.Empty()) got.push_back(keys.Pop());
    EXPECT_EQ(got, c.keys) << c.event.type << " " << c.event.key.keysym.sym;
  }
  window->Hide();
  window.reset();
}

}  // namespace
}  // namespace q2::test
#endif
