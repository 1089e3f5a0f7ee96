#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/PictureFit.h"
#include "source/core/cAABB.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameObject.h"
#include "sources/win32/cWin32Application.h"
#include "support/DesktopStandIn.h"
#include "support/ObjectProbes.h"
#include "support/cHeadlessGame.h"

// The game in a window of the video driver's own (offscreen here), fed with SDL events as the
// system sends them: mouse positions in the window's points, whatever size the window really
// has, and key presses and releases at the moments a player makes them.

namespace {

constexpr float kFrame = 1.0f / 30;

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Window* Window(const cHeadlessGame& game) { return game.Application().GetWindow(); }

void PushEnter(const cHeadlessGame& game) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_ENTER;
  event.window.windowID = SDL_GetWindowID(Window(game));
  Push(event);
}

void PushMotion(const cHeadlessGame& game, cPoint point) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(Window(game));
  event.motion.x = point.x;
  event.motion.y = point.y;
  Push(event);
}

void PushLeftButton(const cHeadlessGame& game, Uint32 type, cPoint point) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = SDL_GetWindowID(Window(game));
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = point.x;
  event.button.y = point.y;
  Push(event);
}

// Caps Lock is on, so letters type capitals.
void PushKey(const cHeadlessGame& game, Uint32 type, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.windowID = SDL_GetWindowID(Window(game));
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = KMOD_CAPS;
  Push(event);
}

// Where a point of the design screen is drawn in the window, in the window's points: the
// picture stretched over the back buffer's viewport, the back buffer shown whole and centred in
// the drawable, the drawable counted in points.
cPoint DrawnAt(const cHeadlessGame& game, float worldX, float worldY) {
  const D3DVIEWPORT9& view = ScreenViewport;
  const double bufferX = view.X + worldX * view.Width / cHeadlessGame::kScreenWidth;
  const double bufferY = view.Y + (cHeadlessGame::kScreenHeight - worldY) * view.Height / cHeadlessGame::kScreenHeight;
  const D3DPRESENT_PARAMETERS& buffer = game.Graphics().GetPresentParameters();
  cPoint drawable, points;
  SDL_GL_GetDrawableSize(Window(game), &drawable.x, &drawable.y);
  SDL_GetWindowSize(Window(game), &points.x, &points.y);
  const cRect shown = FitPicture({int32_t(buffer.BackBufferWidth), int32_t(buffer.BackBufferHeight)}, drawable);
  const double pixelX = shown.left + bufferX * (shown.right - shown.left) / buffer.BackBufferWidth;
  const double pixelY = shown.top + bufferY * (shown.bottom - shown.top) / buffer.BackBufferHeight;
  return {int32_t(std::lround(pixelX * points.x / drawable.x)), int32_t(std::lround(pixelY * points.y / drawable.y))};
}

D3DXVECTOR3 Centre(cGameObject* object) {
  RefreshTransforms(object);
  object->UpdateWorldBounds();
  return GetBoxCenter(object->GetWorldBox());
}

cVideoMode Windowed(int32_t width, int32_t height) {
  cVideoMode mode;
  mode.width = width;
  mode.height = height;
  mode.windowed = true;
  return mode;
}

struct WindowCase {
  const char* name;
  // 0 x 0: full screen.
  cVideoMode mode;
  // 0 x 0: as the mode left it.
  cPoint resizedTo;
  cPoint expectedBuffer;
};

// A desktop larger than the window sizes asked for, so windowed modes keep their size; the
// offscreen driver's screen, which full screen covers, is 1024 x 768.
class RealWindowGlTest : public ::testing::Test {
 protected:
  void SetMode(const WindowCase& test) {
    if (test.mode.windowed) game.Graphics().ResetDevice(test.mode);
    if (test.resizedTo.x > 0) {
      SDL_SetWindowSize(Window(game), test.resizedTo.x, test.resizedTo.y);
      game.Frame(kFrame);
    }
  }

  cDesktopStandIn desktop{1920, 1200};
  cHeadlessGame game{cHeadlessGame::eWindow::kRealWindow};
};

}  // namespace

// The back buffer is what the window really got; a click where the button is drawn presses it,
// whatever the window's size and proportions.
TEST_F(RealWindowGlTest, AClickWhereAButtonIsDrawnPressesIt) {
  cVideoMode fullScreen;
  const WindowCase cases[] = {
      {"full screen", fullScreen, {}, {1024, 768}},
      {"windowed 1024 x 768", Windowed(1024, 768), {}, {1024, 768}},
      {"windowed 921 x 690", Windowed(921, 690), {}, {921, 690}},
      {"windowed 1280 x 1024", Windowed(1280, 1024), {}, {1280, 1024}},
      {"resized to 921 x 690", Windowed(1024, 768), {921, 690}, {1024, 768}},
      {"resized to 1280 x 1024", Windowed(1024, 768), {1280, 1024}, {1024, 768}},
      {"resized to 800 x 500", Windowed(1024, 768), {800, 500}, {1024, 768}},
  };
  cGameObject* window = game.ApplyScene("mb_ok");
  ASSERT_NE(window, nullptr);
  cGameObject* ok = game.Find("ok");
  ASSERT_NE(ok, nullptr);
  int clicks = 0;
  ok->SetEventHandler("on_click", MakeCall([&](cGameObject*) { ++clicks; }));
  PushEnter(game);
  for (const WindowCase& test : cases) {
    SCOPED_TRACE(test.name);
    SetMode(test);
    const D3DPRESENT_PARAMETERS& buffer = game.Graphics().GetPresentParameters();
    EXPECT_EQ(int32_t(buffer.BackBufferWidth), test.expectedBuffer.x);
    EXPECT_EQ(int32_t(buffer.BackBufferHeight), test.expectedBuffer.y);
    game.RunFor(0.5f, kFrame);
    const D3DXVECTOR3 centre = Centre(ok);
    const cPoint drawn = DrawnAt(game, centre.x, centre.y);
    clicks = 0;
    PushMotion(game, drawn);
    game.Frame(kFrame);
    PushLeftButton(game, SDL_MOUSEBUTTONDOWN, drawn);
    game.Frame(kFrame);
    game.Frame(kFrame);
    PushLeftButton(game, SDL_MOUSEBUTTONUP, drawn);
    game.RunFor(0.2f, kFrame);
    EXPECT_EQ(clicks, 1) << "clicked at " << drawn.x << ", " << drawn.y;

    // Off the button (on the dialog's panel, below the button) the click does nothing.
    const cPoint beside = DrawnAt(game, centre.x, centre.y - 60);
    PushMotion(game, beside);
    game.Frame(kFrame);
    PushLeftButton(game, SDL_MOUSEBUTTONDOWN, beside);
    game.Frame(kFrame);
    PushLeftButton(game, SDL_MOUSEBUTTONUP, beside);
    game.RunFor(0.2f, kFrame);
    EXPECT_EQ(clicks, 1);
  }
}

// Keys held 100 ms at 30 frames a second type each letter once; so do quicker and overlapping
// keystrokes and frames of uneven length, and a key held longer repeats every 0.25 s.
TEST_F(RealWindowGlTest, KeystrokesTypeOneCharacterEach) {
  struct Stroke {
    SDL_Scancode key;
    float down;
    float up;
  };
  struct Case {
    const char* name;
    std::vector<Stroke> strokes;
    std::vector<float> frames;
    std::u16string typed;
  };
  const SDL_Scancode m = SDL_SCANCODE_M, i = SDL_SCANCODE_I, a = SDL_SCANCODE_A;
  const Case cases[] = {
      {"100 ms holds", {{m, 0.00f, 0.10f}, {i, 0.20f, 0.30f}, {a, 0.40f, 0.50f}}, {kFrame}, u"MIA"},
      {"the next key goes down as the last goes up",
       {{m, 0.00f, 0.10f}, {i, 0.105f, 0.20f}, {a, 0.205f, 0.30f}}, {kFrame}, u"MIA"},
      {"overlapping keys", {{m, 0.00f, 0.12f}, {i, 0.08f, 0.20f}, {a, 0.16f, 0.28f}}, {kFrame}, u"MIA"},
      {"taps inside a frame", {{m, 0.01f, 0.015f}, {i, 0.11f, 0.115f}, {a, 0.21f, 0.215f}}, {kFrame}, u"MIA"},
      {"frames of uneven length", {{m, 0.00f, 0.10f}, {i, 0.15f, 0.25f}, {a, 0.30f, 0.40f}},
       {0.01f, 0.09f, 0.02f, 0.1f, 0.005f}, u"MIA"},
      {"the same key twice in one long frame", {{a, 0.00f, 0.02f}, {a, 0.04f, 0.06f}}, {0.1f}, u"AA"},
      {"a key held 0.6 s repeats twice", {{m, 0.00f, 0.60f}}, {kFrame}, u"MMM"},
  };
  game.TextRenderer().RegisterFont(0, "demo_font");
  cGameObject* dialog = game.ApplyScene("edit_box");
  ASSERT_NE(dialog, nullptr);
  auto* box = dynamic_cast<cGameEditBox*>(dialog->FindChildByPath("window_profile_small_q/edit_box"));
  ASSERT_NE(box, nullptr);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    box->SetText(u"");
    struct Event {
      float at;
      Uint32 type;
      SDL_Scancode key;
    };
    std::vector<Event> events;
    for (const Stroke& stroke : test.strokes) {
      events.push_back({stroke.down, SDL_KEYDOWN, stroke.key});
      events.push_back({stroke.up, SDL_KEYUP, stroke.key});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.at < y.at; });
    // Each frame takes the events of the time that went by before it, as the main loop's pump
    // does at the start of a pass.
    const float end = events.back().at + 0.3f;
    float now = 0;
    size_t next = 0;
    for (size_t frame = 0; now < end; ++frame) {
      const float dt = test.frames[frame % test.frames.size()];
      now += dt;
      for (; next < events.size() && events[next].at < now; ++next) PushKey(game, events[next].type, events[next].key);
      game.Frame(dt);
    }
    EXPECT_EQ(box->GetText(), test.typed);
  }
}
