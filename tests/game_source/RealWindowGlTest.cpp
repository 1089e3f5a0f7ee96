#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "platform/input/ScancodeTable.h"
#include "platform/window/PictureFit.h"
#include "source/core/StringUtils.h"
#include "source/core/cAABB.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameObject.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "sources/win32/cWin32Application.h"
#include "support/DesktopStandIn.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"
#include "support/ObjectProbes.h"
#include "support/SdlEvents.h"
#include "support/UsKeyboardLayout.h"
#include "support/VideoModeFixtures.h"
#include "support/cHeadlessGame.h"

// The game in a window of the video driver's own (offscreen here), fed with SDL events as the
// system sends them: mouse positions in the window's points, whatever size the window really
// has, and key presses and releases at the moments a player makes them.

namespace {

constexpr float kFrame = 1.0f / 30;

SDL_Window* Window(const cHeadlessGame& game) { return game.Application().GetWindow(); }

struct BufferPoint {
  double x, y;
};

// Where a point of the design screen is drawn in the back buffer: the picture stretched over the
// frame's viewport (the pillarbox's when it is on).
BufferPoint InBackBuffer(float worldX, float worldY) {
  const D3DVIEWPORT9& view = ScreenViewport;
  return {view.X + worldX * view.Width / cHeadlessGame::kScreenWidth,
          view.Y + (cHeadlessGame::kScreenHeight - worldY) * view.Height / cHeadlessGame::kScreenHeight};
}

// Where a point of the design screen is drawn in the window, in the window's points: the back
// buffer shown whole and centred in the drawable, the drawable counted in points.
cPoint DrawnAt(const cHeadlessGame& game, float worldX, float worldY) {
  const auto [bufferX, bufferY] = InBackBuffer(worldX, worldY);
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

struct WindowCase {
  const char* name;
  // 0 x 0: full screen.
  cVideoMode mode;
  // 0 x 0: as the mode left it.
  cPoint resizedTo;
  // With the stretch on, the largest picture of the design screen's proportions that the window
  // got at the switch; off, all of it.
  cPoint expectedBuffer;
  // Off: a back buffer of ratio 1.5 or wider shows the picture between bars of its own.
  bool stretch = true;
};

// Windows of other sizes and proportions, made so or resized later, with and without the
// pillarbox, and the back buffer each gives.
std::vector<WindowCase> WindowCases() {
  const cVideoMode fullScreen;
  return {
      {"full screen", fullScreen, {}, {1024, 768}},
      {"windowed 1024 x 768", WindowedMode(1024, 768), {}, {1024, 768}},
      {"windowed 921 x 690", WindowedMode(921, 690), {}, {920, 690}},
      {"windowed 1280 x 1024", WindowedMode(1280, 1024), {}, {1280, 960}},
      {"resized to 921 x 690", WindowedMode(1024, 768), {921, 690}, {1024, 768}},
      {"resized to 1280 x 1024", WindowedMode(1024, 768), {1280, 1024}, {1024, 768}},
      {"resized to 800 x 500", WindowedMode(1024, 768), {800, 500}, {1024, 768}},
      {"pillarbox 1280 x 720", WindowedMode(1280, 720), {}, {1280, 720}, false},
      {"pillarbox resized to 1024 x 768", WindowedMode(1280, 720), {1024, 768}, {1280, 720}, false},
  };
}

// A desktop larger than the window sizes asked for, so windowed modes keep their size; the
// offscreen driver's screen, which full screen covers, is 1024 x 768.
class RealWindowGlTest : public ::testing::Test {
 protected:
  void SetMode(const WindowCase& test) {
    game.Graphics().SetStretch(test.stretch);
    if (test.mode.windowed) game.Graphics().ResetDevice(test.mode);
    if (test.resizedTo.x > 0) {
      SDL_SetWindowSize(Window(game), test.resizedTo.x, test.resizedTo.y);
      game.Frame(kFrame);
    }
    const D3DPRESENT_PARAMETERS& buffer = game.Graphics().GetPresentParameters();
    EXPECT_EQ(int32_t(buffer.BackBufferWidth), test.expectedBuffer.x);
    EXPECT_EQ(int32_t(buffer.BackBufferHeight), test.expectedBuffer.y);
  }

  cDesktopStandIn desktop{1920, 1200};
  cHeadlessGame game{cHeadlessGame::eWindow::kRealWindow};
};

}  // namespace

// A click where the button is drawn presses it, whatever the window's size and proportions, and
// with the pillarbox on.
TEST_F(RealWindowGlTest, AClickWhereAButtonIsDrawnPressesIt) {
  cGameObject* window = game.ApplyScene("mb_ok");
  ASSERT_NE(window, nullptr);
  cGameObject* ok = game.Find("ok");
  ASSERT_NE(ok, nullptr);
  int clicks = 0;
  ok->SetEventHandler("on_click", MakeCall([&](cGameObject*) { ++clicks; }));
  PushEnter(Window(game));
  for (const WindowCase& test : WindowCases()) {
    SCOPED_TRACE(test.name);
    SetMode(test);
    game.RunFor(0.5f, kFrame);
    const D3DXVECTOR3 centre = Centre(ok);
    const cPoint drawn = DrawnAt(game, centre.x, centre.y);
    clicks = 0;
    PushMotion(Window(game), drawn);
    game.Frame(kFrame);
    PushLeftButton(Window(game), SDL_MOUSEBUTTONDOWN, drawn);
    game.Frame(kFrame);
    game.Frame(kFrame);
    PushLeftButton(Window(game), SDL_MOUSEBUTTONUP, drawn);
    game.RunFor(0.2f, kFrame);
    EXPECT_EQ(clicks, 1) << "clicked at " << drawn.x << ", " << drawn.y;

    // Off the button (on the dialog's panel, below the button) the click does nothing.
    const cPoint beside = DrawnAt(game, centre.x, centre.y - 60);
    PushMotion(Window(game), beside);
    game.Frame(kFrame);
    PushLeftButton(Window(game), SDL_MOUSEBUTTONDOWN, beside);
    game.Frame(kFrame);
    PushLeftButton(Window(game), SDL_MOUSEBUTTONUP, beside);
    game.RunFor(0.2f, kFrame);
    EXPECT_EQ(clicks, 1);
  }
}

// ---- Typing in the name prompt -------------------------------------------------------------
// The shared edit dialog, as the game asks a player's name, fed with key events as SDL sends them.

namespace {

// One keystroke: the key goes down and comes up at these times (seconds from the case's start).
struct Stroke {
  SDL_Scancode key;
  float down;
  float up;
};

struct TypingCase {
  const char* name;
  std::u16string before;
  std::vector<Stroke> strokes;
  // Frame lengths, taken in turn.
  std::vector<float> frames;
  // What the box holds at the end, and the text Enter accepted (none: no Enter was accepted).
  std::u16string typed;
  std::optional<std::u16string> accepted = std::nullopt;
  bool capsLock = true;
  // How often the dialog told of a change of the text, when the case counts it.
  std::optional<int> edits = std::nullopt;
};

// The modifier state SDL gives a key event: the state after the event, Caps Lock as the case has
// it.
class cModifierKeys {
 public:
  explicit cModifierKeys(bool capsLock) : mState(capsLock ? KMOD_CAPS : KMOD_NONE) {}

  Uint16 After(Uint32 type, SDL_Scancode key) {
    Uint16 bit = KMOD_NONE;
    if (key == SDL_SCANCODE_LSHIFT) bit = KMOD_LSHIFT;
    if (key == SDL_SCANCODE_RSHIFT) bit = KMOD_RSHIFT;
    if (key == SDL_SCANCODE_LCTRL) bit = KMOD_LCTRL;
    mState = type == SDL_KEYDOWN ? Uint16(mState | bit) : Uint16(mState & ~bit);
    return mState;
  }

 private:
  Uint16 mState;
};

// The key's event, and after a key going down the text a US desktop's text input makes of it.
void PushKey(const cHeadlessGame& game, Uint32 type, SDL_Scancode scancode, Uint16 modifiers) {
  SDL_Event event{};
  event.type = type;
  event.key.windowID = SDL_GetWindowID(Window(game));
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  PushSdlEvent(event);
  const std::string text = UsLayoutText(KeyCodeFromScancode(scancode), (modifiers & KMOD_SHIFT) != 0,
                                        (modifiers & KMOD_CAPS) != 0, (modifiers & KMOD_CTRL) != 0);
  if (type != SDL_KEYDOWN || text.empty()) return;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  typed.text.windowID = event.key.windowID;
  SDL_strlcpy(typed.text.text, text.c_str(), sizeof typed.text.text);
  PushSdlEvent(typed);
}

// Each frame takes the events of the time that went by before it, as the main loop's pump does
// at the start of a pass; the frames go on 0.3 s after the last event.
void PlayStrokes(cHeadlessGame& game, const TypingCase& test) {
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
  cModifierKeys modifiers(test.capsLock);
  const float end = events.back().at + 0.3f;
  float now = 0;
  size_t next = 0;
  for (size_t frame = 0; now < end; ++frame) {
    const float dt = test.frames[frame % test.frames.size()];
    now += dt;
    for (; next < events.size() && events[next].at < now; ++next) {
      const Event& event = events[next];
      PushKey(game, event.type, event.key, modifiers.After(event.type, event.key));
    }
    game.Frame(dt);
  }
}

}  // namespace

// Each keystroke reaches the box once, in the order typed, with the text the system made of it:
// keys held 100 ms at 30 frames a second, quicker and overlapping ones, taps inside a frame,
// Backspace and Enter among letters, the keys after an Enter the dialog refused; a key held
// longer repeats every 0.25 s. Keys that type nothing (Tab, the arrows, a letter held with Ctrl)
// change nothing, even held.
TEST_F(RealWindowGlTest, KeystrokesReachTheNameBoxOnceEachInTheOrderTyped) {
  const SDL_Scancode m = SDL_SCANCODE_M, i = SDL_SCANCODE_I, a = SDL_SCANCODE_A, b = SDL_SCANCODE_B;
  const SDL_Scancode back = SDL_SCANCODE_BACKSPACE, enter = SDL_SCANCODE_RETURN, shift = SDL_SCANCODE_LSHIFT;
  const SDL_Scancode n = SDL_SCANCODE_N, e = SDL_SCANCODE_E, t = SDL_SCANCODE_T;
  const std::vector<float> perFrame{kFrame};
  const TypingCase cases[] = {
      {"100 ms holds", u"", {{m, 0.00f, 0.10f}, {i, 0.20f, 0.30f}, {a, 0.40f, 0.50f}}, perFrame, u"MIA"},
      {"the next key goes down as the last goes up", u"",
       {{m, 0.00f, 0.10f}, {i, 0.105f, 0.20f}, {a, 0.205f, 0.30f}}, perFrame, u"MIA"},
      {"overlapping keys", u"", {{m, 0.00f, 0.12f}, {i, 0.08f, 0.20f}, {a, 0.16f, 0.28f}}, perFrame, u"MIA"},
      {"taps inside a frame", u"", {{m, 0.01f, 0.015f}, {i, 0.11f, 0.115f}, {a, 0.21f, 0.215f}}, perFrame, u"MIA"},
      {"frames of uneven length", u"", {{m, 0.00f, 0.10f}, {i, 0.15f, 0.25f}, {a, 0.30f, 0.40f}},
       {0.01f, 0.09f, 0.02f, 0.1f, 0.005f}, u"MIA"},
      {"the same key twice in one long frame", u"", {{a, 0.00f, 0.02f}, {a, 0.04f, 0.06f}}, {0.1f}, u"AA"},
      {"a key held 0.6 s repeats twice", u"", {{m, 0.00f, 0.60f}}, perFrame, u"MMM"},
      {"Backspace held 0.6 s repeats twice", u"ANNA", {{back, 0.00f, 0.60f}}, perFrame, u"A"},
      {"the last letter and Enter within one frame", u"BO", {{b, 0.01f, 0.015f}, {enter, 0.02f, 0.025f}}, perFrame,
       u"BOB", u"BOB"},
      {"x then Backspace within one frame", u"ANN",
       {{SDL_SCANCODE_X, 0.01f, 0.015f}, {back, 0.02f, 0.025f}}, perFrame, u"ANN"},
      {"Backspace held, e pressed before it is let go", u"ANNA", {{back, 0.00f, 0.20f}, {e, 0.10f, 0.15f}}, perFrame,
       u"ANNE"},
      {"Shift+a, then b, within one frame", u"",
       {{shift, 0.005f, 0.018f}, {a, 0.01f, 0.015f}, {b, 0.022f, 0.026f}}, perFrame, u"Ab", {}, false},
      {"two Backspace taps between two reads at 10 fps", u"ANNA", {{back, 0.01f, 0.02f}, {back, 0.04f, 0.05f}},
       {0.1f}, u"AN"},
      {"Jo Ann typed, then Enter", u"",
       {{shift, 0.00f, 0.05f}, {SDL_SCANCODE_J, 0.01f, 0.04f}, {SDL_SCANCODE_O, 0.06f, 0.09f},
        {SDL_SCANCODE_SPACE, 0.11f, 0.14f}, {shift, 0.16f, 0.21f}, {a, 0.17f, 0.20f}, {n, 0.22f, 0.25f},
        {n, 0.27f, 0.30f}, {enter, 0.32f, 0.35f}},
       perFrame, u"Jo Ann", u"Jo Ann", false},
      {"Quentin typed fast, Shift let go within the frame", u"",
       {{shift, 0.000f, 0.012f}, {SDL_SCANCODE_Q, 0.004f, 0.010f}, {SDL_SCANCODE_U, 0.016f, 0.030f},
        {e, 0.032f, 0.045f}, {n, 0.048f, 0.060f}, {t, 0.063f, 0.075f}, {i, 0.078f, 0.090f}, {n, 0.094f, 0.105f}},
       perFrame, u"Quentin", {}, false},
      {"the keys after a refused Enter stay", u"",
       {{enter, 0.000f, 0.005f}, {m, 0.010f, 0.015f}, {i, 0.020f, 0.025f}, {a, 0.10f, 0.13f},
        {SDL_SCANCODE_R, 0.20f, 0.23f}, {SDL_SCANCODE_O, 0.30f, 0.33f}, {enter, 0.40f, 0.43f}},
       perFrame, u"MIARO", u"MIARO"},
      {"Tab, the arrows and Ctrl with a letter type nothing", u"MIA",
       {{SDL_SCANCODE_TAB, 0.00f, 0.10f}, {SDL_SCANCODE_LEFT, 0.15f, 0.25f}, {SDL_SCANCODE_LCTRL, 0.30f, 0.50f},
        {a, 0.35f, 0.45f}, {b, 0.55f, 0.65f}, {SDL_SCANCODE_TAB, 0.70f, 1.10f}},
       perFrame, u"MIAB", {}, true, 1},
  };
  game.TextRenderer().RegisterFont(0, "demo_font");
  CreateSharedDialogs();
  game.Frame(kFrame);
  ASSERT_NE(GetEditBoxDialog(), nullptr);
  auto* box = dynamic_cast<cGameEditBox*>(GetEditBoxDialog()->FindChildByPath("window_profile_small_q/edit_box"));
  ASSERT_NE(box, nullptr);
  std::optional<std::u16string> accepted;
  const cObjectDelegateRef onAccept = MakeCall([&](cGameObject*) { accepted = box->GetText(); });
  int edits = 0;
  const cObjectDelegateRef onEdit = MakeCall([&](cGameObject*) { ++edits; });
  for (const TypingCase& test : cases) {
    SCOPED_TRACE(test.name);
    accepted.reset();
    ShowEditDialog(u"New player", u"Enter your name:", ToUtf8(test.before), onAccept, {}, onEdit);
    ASSERT_TRUE(game.RunUntil([] { return GetEditBoxDialog()->GetState() == cGameWindow::kWorking; }, 1, kFrame));
    edits = 0;
    PlayStrokes(game, test);
    EXPECT_EQ(box->GetText(), test.typed);
    EXPECT_EQ(accepted, test.accepted);
    if (test.edits) {
      EXPECT_EQ(edits, *test.edits);
    }
    CloseSharedDialogs();
    game.RunFor(0.5f, kFrame);
  }
}

// ---- end of typing in the name prompt ---------------------------------------------------------

namespace {

// A rectangle of the design screen, x right and y up.
struct DesignRect {
  float left, bottom, width, height;
};

struct PixelRect {
  int32_t left, top, right, bottom;
  bool Holds(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

PixelRect InBackBuffer(const DesignRect& rect) {
  const BufferPoint topLeft = InBackBuffer(rect.left, rect.bottom + rect.height);
  const BufferPoint bottomRight = InBackBuffer(rect.left + rect.width, rect.bottom);
  return {int32_t(std::lround(topLeft.x)), int32_t(std::lround(topLeft.y)), int32_t(std::lround(bottomRight.x)),
          int32_t(std::lround(bottomRight.y))};
}

constexpr uint32_t kMarkColour = 0xFF0000FFu;

bool IsMark(uint32_t pixel) { return (pixel & 0xFF) > 200 && ((pixel >> 16) & 0xFF) < 64; }
// White letters, or their soft edges over a mark.
bool IsLetter(uint32_t pixel) { return ((pixel >> 16) & 0xFF) > 128; }

// Blue marks under the texts: one under a text centred on the screen by its alignment, one under
// a text placed by its position, and a strip of two lines under a text longer than the design
// screen is wide.
const DesignRect kCentredMark{512 - 90, 384 - 20, 180, 40};
const DesignRect kPlacedMark{92, 592, 120, 34};
const DesignRect kLongMark{0, 36, 1024, 44};
const DesignRect kLongBottomLine{0, 40, 1024, 18};
const DesignRect kLongTopLine{0, 58, 1024, 18};

std::string MarkScene() {
  cGSceneWriter writer;
  const std::pair<const char*, DesignRect> quads[] = {
      {"centred", kCentredMark}, {"placed", kPlacedMark}, {"long", kLongMark}};
  for (const auto& [name, rect] : quads) {
    AddGSceneFacingQuad(writer, name, {"text_mark", rect.left, rect.bottom, rect.width, rect.height});
  }
  return writer.Write();
}

int32_t LettersIn(const cRenderImage& picture, const PixelRect& rect) {
  int32_t count = 0;
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    for (int32_t x = rect.left; x < rect.right; ++x) count += IsLetter(picture.Pixel(uint32_t(x), uint32_t(y)));
  }
  return count;
}

}  // namespace

// Texts without a mesh of their own lie where the rest of the picture puts their design place,
// whatever the window's size and proportions, with the pillarbox on, and after a resize: each
// text's letters lie on the mark drawn under it, and a long text wraps at the design screen's
// width. The scene is made after a frame was drawn, as the game makes its scenes.
TEST_F(RealWindowGlTest, TextsLieOnWhatIsDrawnUnderThem) {
  cHeldTexture markTexture{"text_mark", SolidPng(kMarkColour)};
  cHeldScene marks{"text_marks", MarkScene()};
  game.TextRenderer().RegisterFont(0, "demo_font");
  game.AddSceneResource("marked_texts", R"(
      <geometry name="centred_mark" model="text_marks.centred"/>
      <geometry name="placed_mark" model="text_marks.placed"/>
      <geometry name="long_mark" model="text_marks.long"/>
      <text name="centred" font_id="0" alignment="cc" text="CENTRE" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
      <text name="placed" font_id="0" text="PLACED" local="1 0 0 0 1 0 0 0 1 100 600 -1"/>
      <text name="long" font_id="0" local="1 0 0 0 1 0 0 0 1 0 40 -1"
            text="THIS TEXT IS LONGER THAN THE SCREEN IS WIDE SO IT WRAPS ONTO A SECOND LINE AT THE RIGHT EDGE OF IT"/>)");
  for (const WindowCase& test : WindowCases()) {
    SCOPED_TRACE(test.name);
    SetMode(test);
    game.Render();
    std::unique_ptr<cGameObject> texts{game.ApplyScene("marked_texts")};
    ASSERT_NE(texts, nullptr);
    game.Frame(kFrame);
    std::string file = std::string("real_window_texts_") + test.name;
    std::replace(file.begin(), file.end(), ' ', '_');
    const cRenderImage picture = game.SaveScreenshot(file);

    const PixelRect centred = InBackBuffer(kCentredMark), placed = InBackBuffer(kPlacedMark);
    const PixelRect longMark = InBackBuffer(kLongMark);
    for (const PixelRect& mark : {centred, placed, longMark}) {
      EXPECT_TRUE(IsMark(picture.Pixel(uint32_t(mark.left + 2), uint32_t(mark.top + 2))))
          << "a mark's corner at " << mark.left << ", " << mark.top;
      EXPECT_TRUE(IsMark(picture.Pixel(uint32_t(mark.right - 3), uint32_t(mark.bottom - 3))));
    }
    int32_t stray = 0;
    for (uint32_t y = 0; y < picture.Height(); ++y) {
      for (uint32_t x = 0; x < picture.Width(); ++x) {
        const auto inside = [&](const PixelRect& mark) { return mark.Holds(int32_t(x), int32_t(y)); };
        stray += IsLetter(picture.Pixel(x, y)) && !inside(centred) && !inside(placed) && !inside(longMark);
      }
    }
    EXPECT_EQ(stray, 0) << "letter pixels off their marks";
    EXPECT_GT(LettersIn(picture, centred), 40);
    EXPECT_GT(LettersIn(picture, placed), 40);
    EXPECT_GT(LettersIn(picture, InBackBuffer(kLongBottomLine)), 40) << "the long text's second line";
    EXPECT_GT(LettersIn(picture, InBackBuffer(kLongTopLine)), 400) << "the long text's first line";
  }
}
