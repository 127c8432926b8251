// The graphics window on SDL2: the framebuffer of the graphics mode, stretched to 4:3 as a
// monitor shows it, and the keys typed in the window as DOS keyboard characters.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics_window.h"
#include "platform/window_geometry.h"

namespace q2 {
namespace {

// The video drivers that put a window on a desktop the user sees; the others (offscreen,
// dummy, a console framebuffer) mean there is no display to open a window on.
constexpr const char* kDisplayDrivers[] = {"x11", "wayland"};

// Keys without a character: the scan code the PC keyboard gives them.
struct ScanKey {
  SDL_Keycode key;
  std::uint8_t scan;
};
constexpr ScanKey kScanKeys[] = {
    {SDLK_UP, 72},  {SDLK_DOWN, 80},   {SDLK_LEFT, 75},     {SDLK_RIGHT, 77},  {SDLK_HOME, 71},
    {SDLK_END, 79}, {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},  {SDLK_F2, 60},     {SDLK_F3, 61},       {SDLK_F4, 62},     {SDLK_F5, 63},
    {SDLK_F6, 64},  {SDLK_F7, 65},     {SDLK_F8, 66},       {SDLK_F9, 67},     {SDLK_F10, 68},
};
// The numeric keypad with NumLock off: the same keys as the grey ones.
constexpr ScanKey kKeypadKeys[] = {
    {SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73},      {SDLK_KP_4, 75},
    {SDLK_KP_5, 76}, {SDLK_KP_6, 77}, {SDLK_KP_1, 79},      {SDLK_KP_2, 80},
    {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};
// Keys with a control character.
struct CharKey {
  SDL_Keycode key;
  std::uint8_t ch;
};
constexpr CharKey kCharKeys[] = {
    {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},
};

template <typename Row, std::size_t N>
const Row* Find(const Row (&table)[N], SDL_Keycode key) {
  for (const Row& row : table)
    if (row.key == key) return &row;
  return nullptr;
}

LockState Locks(Uint16 mod) {
  return LockState{(mod & KMOD_NUM) != 0, (mod & KMOD_CAPS) != 0,
                   (mod & (KMOD_SHIFT | KMOD_ALT)) != 0};
}

class SdlWindow : public GraphicsWindow {
 public:
  ~SdlWindow() override {
    Hide();
    SDL_Quit();
  }

  void Show(const Graphics& graphics) override {
    if (graphics.Mode() == 0 || !Open(graphics.Width(), graphics.Height())) return;
    for (std::size_t i = 0; i < frame_.size(); ++i)
      frame_[i] = AttributeColor(graphics, graphics.Pixels()[i]);
    SDL_UpdateTexture(texture_, nullptr, frame_.data(), width_ * 4);
    Present();
  }

  void Hide() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  bool PumpKeys(Keyboard& keys) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) Hide();
      if (event.type == SDL_WINDOWEVENT) Present();
      if (event.type == SDL_TEXTINPUT && PushText(keys, event.text.text)) return true;
      if (event.type == SDL_KEYDOWN && PushKey(keys, event.key.keysym)) return true;
    }
    return false;
  }

 private:
  // A window and a texture of the framebuffer's size; false when SDL cannot make them.
  bool Open(int width, int height) {
    if (window_ && (width != width_ || height != height_)) Hide();
    if (window_) return true;
    PixelRect size = OpeningSize();
    window_ = SDL_CreateWindow("QUORBEL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) {
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height);
    }
    if (!texture_) {
      Hide();
      return false;
    }
    width_ = width;
    height_ = height;
    frame_.assign(static_cast<std::size_t>(width) * height, 0);
    return true;
  }

  // The largest whole multiple of 640 x 480 that the desktop the window opens on holds.
  static PixelRect OpeningSize() {
    SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    return OpeningWindowSize(usable.w, usable.h);
  }

  // The picture at 4:3 in the window's drawing area as it is now (the user may have resized
  // it, a window manager may have given it another size than asked), with black bars.
  void Present() {
    if (!renderer_) return;
    int areaWidth = 0, areaHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &areaWidth, &areaHeight) != 0) return;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    PixelRect picture = PictureInArea(areaWidth, areaHeight);
    SDL_Rect target{picture.x, picture.y, picture.width, picture.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
  }

  // Typed characters, as code page 437.
  static bool PushText(Keyboard& keys, const char* utf8) {
    std::string text = Utf8ToCp437(utf8);
    LockState locks = Locks(SDL_GetModState());
    for (char c : text) keys.PushChar(static_cast<std::uint8_t>(c), locks);
    return !text.empty();
  }

  // Keys that type no text: control characters, Ctrl with a letter, keys with a scan code.
  static bool PushKey(Keyboard& keys, const SDL_Keysym& sym) {
    const LockState locks = Locks(sym.mod);
    if (const CharKey* row = Find(kCharKeys, sym.sym)) {
      keys.PushChar(row->ch, locks);
      return true;
    }
    if ((sym.mod & KMOD_CTRL) && sym.sym >= SDLK_a && sym.sym <= SDLK_z) {
      keys.PushChar(static_cast<std::uint8_t>(sym.sym - SDLK_a + 1), locks);
      return true;
    }
    const ScanKey* row = Find(kScanKeys, sym.sym);
    if (!row && !locks.numLock) row = Find(kKeypadKeys, sym.sym);
    if (!row) return false;
    keys.PushScan(row->scan);
    return true;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> frame_;
};

}  // namespace

// The entry point of the window module, which OpenGraphicsWindow loads: a new window that the
// caller owns, or nullptr when there is no display.
extern "C" GraphicsWindow* Quorbel2OpenGraphicsWindow() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the terminal keeps its own handlers
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* shown : kDisplayDrivers) {
    if (driver && std::strcmp(driver, shown) == 0) return new SdlWindow();
  }
  SDL_Quit();
  return nullptr;
}

}  // namespace q2
