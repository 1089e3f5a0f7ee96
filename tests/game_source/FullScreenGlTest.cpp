#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>
// Xlib's event type of that name would rename cHeadlessGame::KeyPress, declared below.
#undef KeyPress

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "game_source/minigames/MiniGameFixture.h"
#include "platform/window/PictureFit.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameObject.h"
#include "sources/win32/cWin32Application.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"
#include "support/ObjectProbes.h"
#include "support/ScaledPictureExpect.h"
#include "support/SdlEvents.h"
#include "support/VideoModeFixtures.h"
#include "support/cHeadlessGame.h"
#include "support/cXvfbScreen.h"

// The game full screen in a real X window on screens of other shapes than the design screen's
// (an Xvfb server of the test's own, with no window manager or with one): the picture keeps its
// proportions between black bars, clicks land on what is drawn and on nothing over a bar, and
// the pointer is read again after a switch between full screen and a window.

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int32_t kDesignWidth = 1024, kDesignHeight = 768;

// A rectangle of the design screen in pixels, x right and y down.
struct DesignRect {
  int32_t left, top, width, height;
};

// A grey backdrop over the whole design screen, a blue square in its middle, strips along its
// left and top edges, and two small targets for the pointer.
const DesignRect kBackdrop{0, 0, kDesignWidth, kDesignHeight};
const DesignRect kSquare{412, 284, 200, 200};
const DesignRect kLeftStrip{0, 100, 60, 568};
const DesignRect kTopStrip{100, 0, 824, 60};
const DesignRect kBefore{130, 130, 40, 40};
const DesignRect kAfter{183, 164, 40, 40};

constexpr uint32_t kGrey = 0xFF808080u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;

cGSceneQuadLayout Layout(const char* texture, const DesignRect& rect) {
  return {texture, float(rect.left), float(kDesignHeight - rect.top - rect.height), float(rect.width),
          float(rect.height)};
}

std::string MarkScene() {
  cGSceneWriter writer;
  AddGSceneFacingQuad(writer, "backdrop", Layout("fs_grey", kBackdrop));
  AddGSceneFacingQuad(writer, "square", Layout("fs_blue", kSquare));
  for (const auto& [name, rect] : {std::pair{"left", kLeftStrip}, std::pair{"top", kTopStrip},
                                   std::pair{"before", kBefore}, std::pair{"after", kAfter}}) {
    AddGSceneFacingQuad(writer, name, Layout("fs_green", rect));
  }
  return writer.Write();
}

// The buttons stand in front of the backdrop, so a click on one reaches it.
constexpr const char* kMarkedScreen = R"(
    <geometry name="backdrop" model="fs_marks.backdrop" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
    <button name="square" model="fs_marks.square" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    <button name="left" model="fs_marks.left" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    <button name="top" model="fs_marks.top" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    <button name="before" model="fs_marks.before" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    <button name="after" model="fs_marks.after" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>)";

bool IsBlue(unsigned long pixel) { return (pixel & 0xFF) > 200 && ((pixel >> 16) & 0xFF) < 64; }
bool IsBlack(unsigned long pixel) { return (pixel & 0xFFFFFF) == 0; }

// What the X server shows in the window: what a player sees.
class cShownPicture {
 public:
  explicit cShownPicture(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return;
    mImage = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                       unsigned(attributes.height), AllPlanes, ZPixmap);
  }
  ~cShownPicture() {
    if (mImage != nullptr) XDestroyImage(mImage);
  }
  cShownPicture(const cShownPicture&) = delete;
  cShownPicture& operator=(const cShownPicture&) = delete;

  bool IsRead() const { return mImage != nullptr; }
  int32_t Width() const { return mImage->width; }
  int32_t Height() const { return mImage->height; }
  unsigned long Pixel(int32_t x, int32_t y) const { return XGetPixel(mImage, x, y); }

  // The rectangle's pixels, opaque.
  cRenderImage Cut(const cRect& rect) const {
    cRenderImage cut(uint32_t(rect.right - rect.left), uint32_t(rect.bottom - rect.top));
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
      for (int32_t x = rect.left; x < rect.right; ++x) {
        const size_t at = size_t(y - rect.top) * cut.Width() + size_t(x - rect.left);
        cut.Pixels()[at] = 0xFF000000u | uint32_t(Pixel(x, y));
      }
    }
    return cut;
  }

  cRect BoundsOf(bool (*matches)(unsigned long)) const {
    cRect bounds{Width(), Height(), -1, -1};
    for (int32_t y = 0; y < Height(); ++y) {
      for (int32_t x = 0; x < Width(); ++x) {
        if (!matches(Pixel(x, y))) continue;
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                  std::max(bounds.bottom, y + 1)};
      }
    }
    return bounds;
  }

  // Pixels that are not black inside the rectangle.
  int32_t LitIn(const cRect& rect) const {
    int32_t lit = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
      for (int32_t x = rect.left; x < rect.right; ++x) lit += !IsBlack(Pixel(x, y));
    }
    return lit;
  }

 private:
  XImage* mImage = nullptr;
};

cPoint WindowSize(SDL_Window* window) {
  cPoint size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

// Where a design pixel is shown in a window of the given size.
cPoint ShownAt(cPoint window, double x, double y) {
  const cRect picture = FitPicture({kDesignWidth, kDesignHeight}, window);
  const double scale = double(picture.right - picture.left) / kDesignWidth;
  return {int32_t(std::lround(picture.left + x * scale)), int32_t(std::lround(picture.top + y * scale))};
}

cPoint CentreShownAt(cPoint window, const DesignRect& rect) {
  return ShownAt(window, rect.left + rect.width / 2.0, rect.top + rect.height / 2.0);
}

cVideoMode FullScreen() { return cVideoMode(); }

// The game on its own X screen, with the marked scene in front of its camera.
class cFullScreenGame {
 public:
  cFullScreenGame(cPoint screenSize, cXvfbScreen::eManager manager) : screen(screenSize.x, screenSize.y, manager) {
    if (screen.Display().empty() || (manager != cXvfbScreen::eManager::kNone && !screen.HasManager())) return;
    game = std::make_unique<cHeadlessGame>(cHeadlessGame::eWindow::kRealWindow);
    game->AddSceneResource("fs_screen", kMarkedScreen);
    marks.reset(game->ApplyScene("fs_screen"));
    for (const char* name : {"square", "left", "top", "before", "after"}) {
      game->Find(name)->SetEventHandler("on_click", MakeCall([this, name](cGameObject*) { clicked += name; }));
    }
  }
  ~cFullScreenGame() {
    marks.reset();
    game.reset();
  }

  SDL_Window* Window() const { return game->Application().GetWindow(); }

  // Presses and lets go where the pointer is now, as a click without a move.
  std::string ClickAt(cPoint point) {
    clicked.clear();
    PushLeftButton(Window(), SDL_MOUSEBUTTONDOWN, point);
    game->Frame(kFrame);
    game->Frame(kFrame);
    PushLeftButton(Window(), SDL_MOUSEBUTTONUP, point);
    game->RunFor(0.2f, kFrame);
    return clicked;
  }

  std::string MoveAndClick(cPoint point) {
    PushMotion(Window(), point);
    game->Frame(kFrame);
    return ClickAt(point);
  }

  cHeldTexture grey{"fs_grey", SolidPng(kGrey)};
  cHeldTexture blue{"fs_blue", SolidPng(kBlue)};
  cHeldTexture green{"fs_green", SolidPng(kGreen)};
  cHeldScene markScene{"fs_marks", MarkScene()};
  cXvfbScreen screen;
  std::unique_ptr<cHeadlessGame> game;
  std::unique_ptr<cGameObject> marks;
  std::string clicked;
};

// The screen's top-level windows as an X connection of the test's own sees them from its start:
// every place and size a window has while it is mapped (for a managed window, its manager's frame).
class cShownWindows {
 public:
  explicit cShownWindows(const std::string& display) : mDisplay(XOpenDisplay(display.c_str())) {
    if (mDisplay == nullptr) return;
    XSelectInput(mDisplay, DefaultRootWindow(mDisplay), SubstructureNotifyMask);
    XSync(mDisplay, False);
  }
  ~cShownWindows() {
    if (mDisplay != nullptr) XCloseDisplay(mDisplay);
  }
  cShownWindows(const cShownWindows&) = delete;
  cShownWindows& operator=(const cShownWindows&) = delete;

  bool IsRecording() const { return mDisplay != nullptr; }

  // Every geometry shown so far.
  const std::vector<cRect>& Read() {
    XSync(mDisplay, False);
    while (XPending(mDisplay) > 0) {
      XEvent event;
      XNextEvent(mDisplay, &event);
      Take(event);
    }
    return mShown;
  }

 private:
  void Take(const XEvent& event) {
    switch (event.type) {
      case CreateNotify: {
        const XCreateWindowEvent& created = event.xcreatewindow;
        mGeometry[created.window] = {created.x, created.y, created.x + created.width, created.y + created.height};
        break;
      }
      case ConfigureNotify: {
        const XConfigureEvent& configured = event.xconfigure;
        const cRect geometry{configured.x, configured.y, configured.x + configured.width,
                             configured.y + configured.height};
        mGeometry[configured.window] = geometry;
        if (mMapped.count(configured.window) != 0) mShown.push_back(geometry);
        break;
      }
      case MapNotify:
        mMapped.insert(event.xmap.window);
        mShown.push_back(mGeometry[event.xmap.window]);
        break;
      case UnmapNotify: mMapped.erase(event.xunmap.window); break;
      default: break;
    }
  }

  ::Display* mDisplay;
  std::map<::Window, cRect> mGeometry;
  std::set<::Window> mMapped;
  std::vector<cRect> mShown;
};

struct ScreenCase {
  const char* name;
  cPoint screen;
  cXvfbScreen::eManager manager;
  // The picture: the largest of the design screen's proportions the screen holds.
  cPoint picture;
};

}  // namespace

// On a 16:9, a 5:4 and a 16:10 screen, and with a window manager doing the switch, the window
// covers the screen before the first frame, the picture is drawn at the largest size of its own
// proportions that the screen holds (a square stays square) between black bars, and a click
// lands on what is drawn under it, but on nothing over a bar, even beside something drawn at the
// picture's edge.
TEST(FullScreenGlTest, ThePictureKeepsItsProportionsBetweenBlackBars) {
  const ScreenCase cases[] = {
      {"16:9, no window manager", {1600, 900}, cXvfbScreen::eManager::kNone, {1200, 900}},
      {"5:4, no window manager", {1280, 1024}, cXvfbScreen::eManager::kNone, {1280, 960}},
      {"16:10, no window manager", {1920, 1200}, cXvfbScreen::eManager::kNone, {1600, 1200}},
      {"16:9, a window manager", {1600, 900}, cXvfbScreen::eManager::kOpenbox, {1200, 900}},
  };
  for (const ScreenCase& test : cases) {
    SCOPED_TRACE(test.name);
    cFullScreenGame play(test.screen, test.manager);
    ASSERT_NE(play.game, nullptr) << "no X screen: " << play.screen.Error();
    // Before any frame: the window already has the screen's size.
    cShownPicture first(play.Window());
    ASSERT_TRUE(first.IsRead());
    EXPECT_EQ(first.Width(), test.screen.x);
    EXPECT_EQ(first.Height(), test.screen.y);
    const D3DPRESENT_PARAMETERS& buffer = play.game->Graphics().GetPresentParameters();
    EXPECT_EQ(int32_t(buffer.BackBufferWidth), test.picture.x);
    EXPECT_EQ(int32_t(buffer.BackBufferHeight), test.picture.y);

    play.game->RunFor(0.2f, kFrame);
    play.game->Render();
    cShownPicture shown(play.Window());
    ASSERT_TRUE(shown.IsRead());
    ASSERT_EQ(shown.Width(), test.screen.x);
    const cRect square = shown.BoundsOf(IsBlue);
    const int32_t side = int32_t(std::lround(kSquare.width * double(test.picture.y) / kDesignHeight));
    EXPECT_NEAR(square.right - square.left, side, 1);
    EXPECT_NEAR(square.bottom - square.top, side, 1);
    EXPECT_NEAR((square.left + square.right) / 2.0, test.screen.x / 2.0, 1.5);
    EXPECT_NEAR((square.top + square.bottom) / 2.0, test.screen.y / 2.0, 1.5);

    // The picture lit from edge to edge, the bars around it black.
    const cRect picture = FitPicture({kDesignWidth, kDesignHeight}, test.screen);
    EXPECT_EQ(shown.LitIn(picture), (picture.right - picture.left) * (picture.bottom - picture.top));
    const cRect bars[] = {{0, 0, picture.left, test.screen.y},
                          {picture.right, 0, test.screen.x, test.screen.y},
                          {0, 0, test.screen.x, picture.top},
                          {0, picture.bottom, test.screen.x, test.screen.y}};
    for (const cRect& bar : bars) EXPECT_EQ(shown.LitIn(bar), 0) << "a bar at " << bar.left << ", " << bar.top;

    const cPoint window = WindowSize(play.Window());
    EXPECT_EQ(play.MoveAndClick(CentreShownAt(window, kSquare)), "square");
    EXPECT_EQ(play.MoveAndClick(CentreShownAt(window, kLeftStrip)), "left");
    EXPECT_EQ(play.MoveAndClick(CentreShownAt(window, kTopStrip)), "top");
    // Over the bar beside the strip at the picture's edge.
    const cPoint onBar = picture.left > 0 ? cPoint{picture.left / 2, test.screen.y / 2}
                                          : cPoint{test.screen.x / 2, picture.top / 2};
    EXPECT_EQ(play.MoveAndClick(onBar), "") << "a click at " << onBar.x << ", " << onBar.y;
    std::string file = std::string("full_screen_") + test.name;
    for (char& c : file) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    play.game->SaveScreenshot(file);
  }
}

// The pointer rests over a target drawn in a window; the window goes full screen around it, so
// the pointer is over another place of the picture without having moved. What lies under it now
// is what a click without a move presses; and back in the window the same.
TEST(FullScreenGlTest, ThePointerIsReadAgainAfterASwitch) {
  cFullScreenGame play({1600, 900}, cXvfbScreen::eManager::kNone);
  ASSERT_NE(play.game, nullptr) << "no X screen: " << play.screen.Error();
  play.game->Graphics().ResetDevice(WindowedMode(kDesignWidth, kDesignHeight));
  play.game->RunFor(0.2f, kFrame);
  int32_t windowX = 0, windowY = 0;
  SDL_GetWindowPosition(play.Window(), &windowX, &windowY);
  const cPoint inWindow = CentreShownAt(WindowSize(play.Window()), kBefore);
  const cPoint pointer{windowX + inWindow.x, windowY + inWindow.y};
  SDL_WarpMouseGlobal(pointer.x, pointer.y);
  play.game->RunFor(0.2f, kFrame);
  ASSERT_EQ(play.ClickAt(inWindow), "before");

  play.game->Graphics().ResetDevice(FullScreen());
  play.game->RunFor(0.2f, kFrame);
  // Full screen the window lies at the screen's corner: the pointer's screen point is its own.
  const cPoint overAfter = CentreShownAt({1600, 900}, kAfter);
  ASSERT_NEAR(pointer.x, overAfter.x, 8) << "the targets no longer fit the screen's arithmetic";
  ASSERT_NEAR(pointer.y, overAfter.y, 8);
  EXPECT_EQ(play.ClickAt(pointer), "after");

  play.game->Graphics().ResetDevice(WindowedMode(kDesignWidth, kDesignHeight));
  play.game->RunFor(0.2f, kFrame);
  EXPECT_EQ(play.ClickAt(inWindow), "before");
}

// A minigame's board, clipped to its frame, shows whole on a 1920 x 1080 screen: what the screen
// shows of the picture, scaled to the design screen, is the board as a 1024 x 768 window shows it,
// over the whole frame (also past the back buffer's column 1024 and row 768).
TEST(FullScreenGlTest, AMiniGameBoardShowsWholeInItsFrame) {
  const cPoint screenSize{1920, 1080};
  cXvfbScreen screen(screenSize.x, screenSize.y);
  ASSERT_FALSE(screen.Display().empty()) << "no X screen: " << screen.Error();
  cHeadlessGame game(cHeadlessGame::eWindow::kRealWindow);
  cTestPanel panel;
  cMiniGameForm* board = OpenDemoMiniGame(game, "connectors");
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(
      game.RunUntil([&] { return board->GetState() == cGameWindow::kWorking && !board->IsAnimating(); }, 3));
  game.Render();
  cShownPicture shown(game.Application().GetWindow());
  ASSERT_TRUE(shown.IsRead());
  ASSERT_EQ(shown.Width(), screenSize.x);
  const cRenderImage large = shown.Cut(FitPicture({kDesignWidth, kDesignHeight}, screenSize));
  EXPECT_TRUE(large.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" /
                              "full_screen_connectors_1920x1080.png")
                                 .string()));

  game.Graphics().ResetDevice(WindowedMode(kDesignWidth, kDesignHeight));
  game.Render();
  const cRenderImage design = game.Screenshot();
  ASSERT_EQ(design.Width(), uint32_t(kDesignWidth));
  RefreshTransforms(board);
  cGameObject* border = board->FindChild("border");
  ASSERT_NE(border, nullptr);
  border->UpdateWorldBounds();
  const cAABB frame = border->GetWorldBox();
  ExpectSameScaledPicture(design, large,
                          {int32_t(frame.min.x), kDesignHeight - int32_t(frame.max.y), int32_t(frame.max.x),
                           kDesignHeight - int32_t(frame.min.y)},
                          "connectors");
}

// A start in full screen shows no window before the window covers the screen: nothing is ever
// mapped but at the screen's size and place, with a window manager (whose frame would show a
// window of the initial size first) or without one.
TEST(FullScreenGlTest, AStartInFullScreenShowsOnlyTheFullScreenWindow) {
  const struct {
    const char* name;
    cXvfbScreen::eManager manager;
  } cases[] = {{"no window manager", cXvfbScreen::eManager::kNone}, {"a window manager", cXvfbScreen::eManager::kOpenbox}};
  const cPoint screenSize{1600, 900};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    cXvfbScreen screen(screenSize.x, screenSize.y, test.manager);
    ASSERT_FALSE(screen.Display().empty()) << screen.Error();
    ASSERT_TRUE(test.manager == cXvfbScreen::eManager::kNone || screen.HasManager()) << screen.Error();
    cShownWindows shown(screen.Display());
    ASSERT_TRUE(shown.IsRecording());
    auto game = std::make_unique<cHeadlessGame>(cHeadlessGame::eWindow::kRealWindow);
    game->RunFor(0.3f, kFrame);
    const std::vector<cRect>& geometries = shown.Read();
    EXPECT_FALSE(geometries.empty()) << "no window shown";
    for (const cRect& geometry : geometries) {
      EXPECT_EQ(geometry.left, 0);
      EXPECT_EQ(geometry.top, 0);
      EXPECT_EQ(geometry.right, screenSize.x);
      EXPECT_EQ(geometry.bottom, screenSize.y);
    }
    game.reset();
  }
}
