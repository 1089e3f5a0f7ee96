/*
 * Builds the game's services on two singleton lists, the device list and the scene list, and tears
 * them down in the reverse order. Frame is the one place time moves: it advances the virtual
 * clock, then steps input, scene, cursors and sound. RunFor and RunUntil loop Frame against that
 * clock. The gestures write the scripted mouse and keyboard of cFakeInput and run the frames each
 * step needs. With a real window, SDL messages are drained into the application at the start of
 * each frame instead.
 */
#include "support/cHeadlessGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "fixtures/SceneFileWriter.h"
#include "platform/crt/CrtRandom.h"
#include "platform/input/cSdlInputSystem.h"
#include "platform/window/cSdlMessagePump.h"
#include "platform/render/cRenderDevice.h"
#include "source/core/cAABB.h"
#include "source/core/cConfig.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cCamera.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"
#include "source/input/cApplicationInputHost.h"
#include "source/resource/cResourceManager.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/EngineStartup.h"
#include "source/windows/cGameLoadingScreenBase.h"
#include "sources/cGameStartup.h"
#include "sources/win32/ScriptedApplication.h"
#include "support/ByteFixtures.h"
#include "support/FakeInput.h"

namespace {

// The key-state byte of a held key: only the high bit is set.
constexpr uint8_t kDown = 0x80;

// The centre of the object's world box, its transforms brought up to date first; none (and a
// failure) without an object.
std::optional<D3DXVECTOR3> BoxCentre(cGameObject* object) {
  // Without an object the caller gets no centre, records a failure and does nothing further.
  if (object == nullptr) {
    ADD_FAILURE() << "no object to point at";
    return std::nullopt;
  }
  // The world box is derived from the transforms, so they are refreshed first and the box reflects
  // moves made since the last frame.
  RefreshTransforms(object);
  object->UpdateWorldBounds();
  return GetBoxCenter(object->GetWorldBox());
}

}  // namespace

cHeadlessGame::cHeadlessGame(eWindow window) {
  // Kept so the destructor can put the global back for the next test in the same process.
  mShadersBefore = ShadersAvailable;
  // Frames run on the virtual clock: the loading screen does not sleep in them.
  cGameLoadingScreenBase::SetFrameSleep(std::chrono::milliseconds(0));
  mConfig = new cConfig(mDeviceServices);
  mConfig->Set("short_name", "vt2");
  // The application takes ownership of the clock; mClock keeps a pointer for Frame and Time.
  auto clock = std::make_unique<cVirtualClock>();
  mClock = clock.get();
  // The game seeds from the time at start-up; here that is the virtual clock's 0.
  CrtSeedRandom(uint32_t(mClock->Seconds()));
  // The device needs the application and the configuration, and the real-window input needs the
  // device, so these three steps keep this order.
  CreateApplication(window, std::move(clock));
  StartDevice();
  StartInput(window);
  mScene = new cGameScene(mSceneServices);
  GetTextManager();
  cGameStartup::RegisterObjectKinds();
  StartSoundInVirtualTime();
  AddDemoSources();
  mTextRenderer = new cDirectXGraphicsText(mSceneServices);
  mTextRenderer->layoutRect = {0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight)};
  AssignEffectByName("default", mTextRenderer->textEffect);
  SetDefaultCamera();
  // The cursor manager owns the host; mCursorHost keeps a pointer for CursorHost().
  auto host = std::make_unique<cRecordingCursorHost>();
  mCursorHost = host.get();
  mCursors = new cCursorManager(mSceneServices, std::move(host));
  mCursors->Show(true);
}

// The objects let go of their resources before the sources delete them, and the sources go while
// the device that made their textures is still there.
cHeadlessGame::~cHeadlessGame() {
  // Deleting the scene list first removes the scene, the text renderer, the cursors and, with a
  // real window, the input manager, while everything under them still exists.
  mSceneServices.DeleteSingletons();
  mInput.reset();
  // Each scene resource is unregistered before it is freed.
  for (const std::unique_ptr<cSceneResource>& resource : mSceneResources) resource->Unregister();
  mSceneResources.clear();
  // Voices hold their sounds: they stop before the demo sources delete them, music tracks too.
  if (cSoundSet::IsAlive()) {
    cSoundSet* sounds = GetSoundSet();
    sounds->StopAll();
    // One round for each music entry present at the start: each round fades the last track out
    // with no fade time and updates the set, so 2 tracks take 2 rounds.
    for (size_t tracks = sounds->MusicEntries().size(); tracks > 0; --tracks) {
      sounds->FadeOutLastMusic(0);
      sounds->Update();
    }
  }
  for (const std::string& source : mSources) GetResourceManager()->RemoveSource(source);
  mDeviceServices.DeleteSingletons();
  // The process-wide state is restored for later tests: the shader flag, the loading screen's
  // sleep, and the five matrices reset to default-constructed ones.
  ShadersAvailable = mShadersBefore;
  cGameLoadingScreenBase::SetFrameSleep(cGameLoadingScreenBase::kDefaultFrameSleep);
  World = View = Projection = ViewProjection = WorldViewProjection = D3DXMATRIX();
}

void cHeadlessGame::DeleteScene() { mSceneServices.DeleteSingletons(); }

void cHeadlessGame::CreateApplication(eWindow window, std::unique_ptr<cVirtualClock> clock) {
  // Without a window the pump is scripted with an empty message queue and is given mPumpCalls.
  if (window == eWindow::kNone) {
    mApplication = new cWin32Application(
        mDeviceServices, std::make_unique<cScriptedPump>(std::deque<std::optional<cWindowMessage>>{}, mPumpCalls),
        std::move(clock));
    return;
  }
  // mSdlPump is kept so that Frame can drain the pump's messages; the application owns the pump.
  auto pump = std::make_unique<cSdlMessagePump>();
  mSdlPump = pump.get();
  mApplication = new cWin32Application(mDeviceServices, std::move(pump), std::move(clock));
  cStartupInfo startup;
  // A window that fails to open is recorded as a test failure, and the constructor goes on.
  startup.singleInstance = false;
  startup.showCommand = SW_SHOWNORMAL;
  EXPECT_TRUE(mApplication->Create(startup, "vt2_test", "vt2 test")) << "no window";
}

void cHeadlessGame::StartInput(eWindow window) {
  if (window == eWindow::kNone) {
    // mInput owns the fake devices; mInputManager points at the fake's own manager, so Frame works
    // the same way with either kind of input.
    mInput = std::make_unique<cFakeInput>();
    mInputManager = mInput->manager;
    return;
  }
  mInputManager =
      new cInputManager(mSceneServices, std::make_unique<cSdlInputSystem>(), std::make_unique<cApplicationInputHost>());
  // A failed SDL input start is recorded as a failure, not an abort.
  EXPECT_TRUE(mInputManager->Init(false)) << "no SDL input";
}

// The game's device step over the harness's configuration, which stores no mode.
void cHeadlessGame::StartDevice() {
  mGraphics = new cDirectXGraphics(mDeviceServices, *mApplication, *mConfig);
  cEngineSettings settings;
  settings.designWidth = int32_t(kScreenWidth);
  settings.designHeight = int32_t(kScreenHeight);
  // Both shader versions are set to the same value that CheckShaders uses in the text tests.
  settings.vertexShaderVersion = settings.pixelShaderVersion = 0x200;
  StartDesignDevice(*mGraphics, settings);
}

// Sounds end in virtual time: no sound thread, a voice stops once its sound's length has passed on
// the application's clock, and the sound set records its calls. The manager registers the sound
// kind, so this comes before the demo folders are scanned.
void cHeadlessGame::StartSoundInVirtualTime() {
  GetSoundManager()->EnterTestMode();
  GetSoundSet()->ClearRecord();
}

void cHeadlessGame::AddDemoSources() {
  // Each of the three folders is added only if it exists, so a demo build without one still
  // starts.
  for (const char* folder : {"data", "localization", "splash"}) {
    const std::string path = std::string(DEMO_DATA_DIR) + "/" + folder;
    if (std::filesystem::is_directory(path)) AddResourceFolder(path);
  }
}

void cHeadlessGame::AddResourceFolder(const std::string& path) {
  GetResourceManager()->AddSource(path);
  // Recorded so that the destructor removes the source.
  mSources.push_back(path);
}

// The game's own camera step: the 1024 x 768 design screen, seen from z -1800 towards the origin.
void cHeadlessGame::SetDefaultCamera() { PlaceMainCamera(*mScene->GetDefaultDeviceCamera()); }

void cHeadlessGame::Frame(float dt) {
  mClock->Advance(dt);
  // Every waiting SDL message goes through WindowProc before input is read, so an event the test
  // pushed shows in this same frame.
  if (mSdlPump != nullptr) {
    while (mSdlPump->PeekMessage()) mApplication->WindowProc(mSdlPump->GetMessage());
  }
  mInputManager->Update(dt);
  mScene->ProcessInput();
  mScene->Update(dt);
  mCursors->Update(dt);
  // The sound services are stepped only while they exist.
  if (cSoundManager::IsAlive()) GetSoundManager()->Update(dt);
  if (cSoundSet::IsAlive()) GetSoundSet()->Update();
}

void cHeadlessGame::RunFor(float seconds, float dt) {
  // The end is fixed at the call. Starting at 0, RunFor(0.1) with dt 1/64 runs 7 frames, because
  // 6/64 = 0.09375 is still short of 0.1.
  const double end = Time() + seconds;
  while (Time() < end) Frame(dt);
}

bool cHeadlessGame::RunUntil(const std::function<bool()>& condition, float timeout, float dt) {
  const double end = Time() + timeout;
  // The condition is tested before the deadline, so a condition that already holds returns true
  // without a frame. With a timeout of 2 and dt 1/64, at most 128 frames run.
  while (!condition()) {
    if (Time() >= end) return false;
    Frame(dt);
  }
  return true;
}

void cHeadlessGame::Render() {
  mGraphics->BeginFrame();
  // The cursors are drawn after the scene, so they end up on top of it.
  mScene->Render();
  mCursors->Draw();
  mGraphics->EndFrame();
}

// Reads the back buffer without rendering first.
cRenderImage cHeadlessGame::Screenshot() { return GetDevice()->ReadBackBuffer(); }

cRenderImage cHeadlessGame::SaveScreenshot(const std::string& name) {
  Render();
  cRenderImage picture = Screenshot();
  // The folder sits next to the demo data folder and is created when missing.
  const std::filesystem::path folder = std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  picture.WritePng((folder / (name + ".png")).string());
  return picture;
}

void cHeadlessGame::MoveMouse(float x, float y) {
  // The point is rounded and y is flipped: world (100.4, 700) becomes pixel (100, 68).
  const cPoint pixel{int32_t(std::lround(x)), int32_t(std::lround(kScreenHeight - y))};
  mInput->host->cursor = pixel;
  mInput->host->lastMouseMove = pixel;
}

void cHeadlessGame::PressAt(int button, float x, float y) {
  // The pointer's frame comes before the press, so the press is read at the new position; the
  // press shows after the second frame.
  MoveMouse(x, y);
  Frame();
  mInput->system->mouse->Press(size_t(button));
  Frame();
}

// Frames until the release shows; the mouse keeps a press latched for one read.
void cHeadlessGame::Release(int button) {
  mInput->system->mouse->Release(size_t(button));
  for (int frame = 0; frame < 2; ++frame) {
    Frame();
    // At most two frames are run, stopping at the first in which the mouse block reports the
    // release.
    if (mInput->Block(cInputManager::kMouseBlock).IsReleased(uint8_t(button))) return;
  }
  ADD_FAILURE() << "the release of mouse button " << button << " never showed";
}

void cHeadlessGame::ClickWith(int button, float x, float y) {
  PressAt(button, x, y);
  Release(button);
}

void cHeadlessGame::Click(float x, float y) { ClickWith(kLeftButton, x, y); }

void cHeadlessGame::RightClick(float x, float y) { ClickWith(kRightButton, x, y); }

void cHeadlessGame::ClickObject(cGameObject* object) {
  // When there is no centre, nothing is clicked.
  if (const std::optional<D3DXVECTOR3> centre = BoxCentre(object)) Click(centre->x, centre->y);
}

void cHeadlessGame::ClickObject(const std::string& name) {
  cGameObject* object = Find(name);
  // A missing name records this failure and then the "no object to point at" failure as well.
  if (object == nullptr) ADD_FAILURE() << "no object named " << name;
  ClickObject(object);
}

void cHeadlessGame::Drag(float fromX, float fromY, float toX, float toY, int steps) {
  PressAt(kLeftButton, fromX, fromY);
  // The fraction runs from 1/steps up to exactly 1, so the last move lands on the end. For
  // example, x from 0 to 100 in 4 steps visits 25, 50, 75 and 100. With 0 steps the button goes
  // down and up at the start.
  for (int step = 1; step <= steps; ++step) {
    const float along = float(step) / float(steps);
    MoveMouse(fromX + (toX - fromX) * along, fromY + (toY - fromY) * along);
    Frame();
  }
  Release(kLeftButton);
}

void cHeadlessGame::PressLeftAt(float x, float y) { PressAt(kLeftButton, x, y); }

void cHeadlessGame::PressLeftOn(cGameObject* object) {
  if (const std::optional<D3DXVECTOR3> centre = BoxCentre(object)) PressLeftAt(centre->x, centre->y);
}

void cHeadlessGame::ReleaseLeft() { Release(kLeftButton); }

// The key state shows at the next frame.
void cHeadlessGame::KeyDown(uint8_t key) { mInput->system->keyboard->keys[key] = kDown; }

void cHeadlessGame::KeyUp(uint8_t key) { mInput->system->keyboard->keys[key] = 0; }

void cHeadlessGame::KeyPress(uint8_t key) {
  KeyDown(key);
  Frame();
  KeyUp(key);
  Frame();
}

void cHeadlessGame::SeedRandom(uint32_t seed) { CrtSeedRandom(seed); }

void cHeadlessGame::AddSceneResource(const std::string& name, const std::string& elements) {
  // An empty result is reported as a scene that does not parse, and the resource is still
  // registered.
  const std::string file = WriteSceneFile("<resource name=\"" + name + "\">" + elements + "</resource>", name);
  EXPECT_FALSE(file.empty()) << "the scene " << name << " does not parse";
  auto resource = std::make_unique<cSceneResource>(name, cResourceDescriptor());
  // The resource reads the file's bytes from memory; its descriptor names no path.
  resource->Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(file)));
  resource->Register();
  // Kept so that the destructor unregisters it before the sources go.
  mSceneResources.push_back(std::move(resource));
}

cGameObject* cHeadlessGame::ApplyScene(const std::string& scene) {
  cSceneResourceRef resource;
  AssignSceneByName(scene, resource);
  // A name that resolves to no registered scene is a failure with a null result.
  if (!resource) {
    ADD_FAILURE() << "no scene resource " << scene;
    return nullptr;
  }
  auto* object = new cGameObject(scene, mScene->GetDefaultCamera());
  object->LoadFromNode(resource->GetRoot());
  return object;
}

// The search runs through the whole tree below the root and returns the first match.
cGameObject* cHeadlessGame::Find(const std::string& name) const { return mScene->GetRoot()->FindChildRecursive(name); }
