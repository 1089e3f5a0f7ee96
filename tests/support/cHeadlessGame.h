#pragma once
// The game without a window, for GL tests: the engine's services made in the game's order on the
// test's own exit lists, so they answer their accessors while the harness lives: a configuration
// "vt2", an application whose clock is virtual, a 1024 x 768 device that stretches, scripted
// input devices, the scene with the game's object kinds and default camera, the text renderer, the
// cursor manager over a recording host, and the demo data (build/<preset>/demo) as resource
// sources.
//
// Frame(dt) moves the clock on and runs one update in the game's order; the loading screen's
// sleep in each frame is off while the harness lives. Points are world points
// of the design screen (x right, y up): the mouse goes to window pixel (x, 768 - y). The gestures
// run frames of kFrameStep; the state setters (MoveMouse, KeyDown, KeyUp) show at the next frame.
//
//   cHeadlessGame game;
//   cGameObject* window = game.ApplyScene("mb_ok");
//   game.ClickObject("ok");
//   game.RunUntil([&] { return !window->IsVisible(); }, 2.0f);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderImage.h"
#include "source/core/cSingleton.h"
#include "support/cRecordingCursorHost.h"
#include "support/cVirtualClock.h"

class cConfig;
class cCursorManager;
class cDirectXGraphics;
class cDirectXGraphicsText;
class cGameObject;
class cGameScene;
class cInputManager;
class cMessagePump;
class cSceneResource;
class cWin32Application;
struct cFakeInput;

class cHeadlessGame {
 public:
  static constexpr float kScreenWidth = 1024;
  static constexpr float kScreenHeight = 768;
  // The step of the gestures' frames and the default of Frame, RunFor and RunUntil: a power of
  // two, so sums of steps are exact.
  static constexpr float kFrameStep = 1.0f / 64;
  static constexpr int kLeftButton = 0;
  static constexpr int kRightButton = 1;

  // kRealWindow: the game in a window of the video driver the environment names (offscreen in
  // tests): the application makes its window and handles SDL's messages before each frame, the
  // device draws for that window and the input comes from SDL's keyboard and mouse, so a test
  // pushes SDL events as the system would. The gestures and key setters need the scripted input.
  enum class eWindow { kNone, kRealWindow };

  explicit cHeadlessGame(eWindow window = eWindow::kNone);
  ~cHeadlessGame();
  cHeadlessGame(const cHeadlessGame&) = delete;
  cHeadlessGame& operator=(const cHeadlessGame&) = delete;

  // The clock moves on by dt, then the input is read, the scene takes input and updates, the
  // cursor and the sound manager step and the sound set forgets finished voices.
  void Frame(float dt = kFrameStep);
  // Frames of dt until at least the time has passed.
  void RunFor(float seconds, float dt = kFrameStep);
  // Frames of dt until the condition holds (checked before each frame) or the timeout has passed
  // on the clock; whether it held.
  bool RunUntil(const std::function<bool()>& condition, float timeout, float dt = kFrameStep);
  // Draws a frame as the game does: the scene, then the cursor.
  void Render();
  // The back buffer as Render left it; the pixel of world point (x, y) is (x, 768 - y).
  cRenderImage Screenshot();
  // Renders a frame and saves it as <name>.png in the build folder's "screenshots"; the picture.
  cRenderImage SaveScreenshot(const std::string& name);

  void MoveMouse(float x, float y);
  // The move, the press and the release each take frames: four frames in all.
  void Click(float x, float y);
  void RightClick(float x, float y);
  // Clicks the centre of the object's world box (of the first object of that name under the root).
  void ClickObject(cGameObject* object);
  void ClickObject(const std::string& name);
  // Presses at the start, moves in steps frames to the end, and lets go there.
  void Drag(float fromX, float fromY, float toX, float toY, int steps = 8);
  // The pointer goes to the point in one frame, then the left button goes down and stays down:
  // the press shows in the second frame.
  void PressLeftAt(float x, float y);
  // The same at the centre of the object's world box.
  void PressLeftOn(cGameObject* object);
  // The left button goes up: frames until the release shows (the second, as the mouse keeps a
  // press latched for one read), a failure if it never does.
  void ReleaseLeft();
  // A DIK_* key code (or cInputManager::kVirtualEnter's key, DIK_RETURN).
  void KeyDown(uint8_t key);
  void KeyUp(uint8_t key);
  // Down for one frame, then up for one.
  void KeyPress(uint8_t key);
  void SeedRandom(uint32_t seed);
  // The scene and what stands on it go now, as at the end of the program, before the services
  // under them (a test's profiles among them).
  void DeleteScene();

  // A folder of resources the test wrote, a resource source until the harness ends.
  void AddResourceFolder(const std::string& path);
  // A scene resource made from the XML of its elements, registered under the name until the
  // harness ends.
  void AddSceneResource(const std::string& name, const std::string& elements);
  // A new object named after the scene under the default camera, with the scene applied; null
  // (and a test failure) when no scene of that name is registered.
  cGameObject* ApplyScene(const std::string& scene);
  // The first object of that name below the scene's root; null when there is none.
  cGameObject* Find(const std::string& name) const;

  double Time() const { return mClock->Seconds(); }
  cGameScene& Scene() const { return *mScene; }
  cDirectXGraphics& Graphics() const { return *mGraphics; }
  cFakeInput& Input() const { return *mInput; }
  cWin32Application& Application() const { return *mApplication; }
  cCursorManager& Cursors() const { return *mCursors; }
  cRecordingCursorHost& CursorHost() const { return *mCursorHost; }
  cDirectXGraphicsText& TextRenderer() const { return *mTextRenderer; }

 private:
  void CreateApplication(eWindow window, std::unique_ptr<cVirtualClock> clock);
  void StartInput(eWindow window);
  void StartDevice();
  // Sound in virtual time: the sound manager's test mode, switched on before the demo data is
  // added so its sounds are registered as sounds.
  void StartSoundInVirtualTime();
  void AddDemoSources();
  void SetDefaultCamera();
  void PressAt(int button, float x, float y);
  void Release(int button);
  void ClickWith(int button, float x, float y);

  // The configuration, the application and the device; deleted last.
  cSingletonList mDeviceServices;
  // The scene, the text renderer and the cursor manager; deleted first.
  cSingletonList mSceneServices;
  cVirtualClock* mClock = nullptr;
  cConfig* mConfig = nullptr;
  cWin32Application* mApplication = nullptr;
  cDirectXGraphics* mGraphics = nullptr;
  std::unique_ptr<cFakeInput> mInput;
  // The manager of either input; with a real window it is on the scene services' list.
  cInputManager* mInputManager = nullptr;
  // Owned by the application; with a real window only.
  cMessagePump* mSdlPump = nullptr;
  cGameScene* mScene = nullptr;
  cDirectXGraphicsText* mTextRenderer = nullptr;
  cCursorManager* mCursors = nullptr;
  cRecordingCursorHost* mCursorHost = nullptr;
  std::vector<std::string> mSources;
  std::vector<std::unique_ptr<cSceneResource>> mSceneResources;
  std::vector<std::string> mPumpCalls;
  bool mShadersBefore = false;
};
