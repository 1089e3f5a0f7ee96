/*
 * Carries out the game's start-up steps over the engine's services. Start creates the game
 * application, sets up the text renderer and the main camera, then launches the game screen.
 * Finish releases what the startup holds, and the destructor calls it again. The profile factory,
 * CreateProfileData, only ever builds an empty cGameProgress.
 */
#include "sources/cGameStartup.h"

#include "source/core/cMatrix.h"
#include "source/directx/cCamera.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/windows/cProfileManager.h"
#include "sources/KDXFeatures.h"
#include "sources/cCharacter.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cGameScreen.h"
#include "sources/cInventorySlot.h"
#include "sources/cLight.h"

namespace {

// The camera sits this far along negative z, in front of the design plane at z 0.
constexpr float kCameraZ = -1800;

}  // namespace

std::unique_ptr<cProfile> CreateProfileData() { return std::make_unique<cGameProgress>(); }

// The projection spans the design screen from (0, 0). The view moves to (0, 0, kCameraZ) and then
// turns towards the origin, so the camera looks along positive z.
void PlaceMainCamera(cCamera& camera) {
  camera.SetOrtho(0, 0, cGameApp::kScreenWidth, cGameApp::kScreenHeight, cGameApp::kNear, cGameApp::kFar);
  cMatrix placement;
  placement.SetTranslation({0, 0, kCameraZ});
  placement.TurnTowards({0, 0, 0});
  camera.SetView(placement);
}

cGameStartup::cGameStartup() = default;

// Runs even after the entry's own Finish. A second reset of the already empty mApp does nothing.
cGameStartup::~cGameStartup() { Finish(); }

void cGameStartup::StartProfiles() { GetProfileManager()->Init(CreateProfileData, nullptr, kProfileVersion); }

void cGameStartup::RegisterObjectKinds() {
  RegisterLightKind();
  RegisterInventoryKind();
  RegisterCharacterKind();
}

void cGameStartup::Start() {
  StartPartnerFeatures();
  HoldChapterFont();
  TurnCullingOn();
  MakeGameApp();
  StartTextRenderer();
  StartMainCamera();
  MakeGameScreen();
}

void cGameStartup::StartPartnerFeatures() { GetKDXFeatures(); }

void cGameStartup::HoldChapterFont() { mChapterFont.Assign(kChapterFont); }

void cGameStartup::TurnCullingOn() { GetGameScene()->SetCulling(true); }

void cGameStartup::MakeGameApp() { mApp = std::make_unique<cGameApp>(); }

// The design size is cast to int32_t to fill the renderer's integer layout rectangle.
void cGameStartup::StartTextRenderer() {
  cDirectXGraphicsText* renderer = CreateTextRenderer();
  renderer->layoutRect = {0, 0, int32_t(cGameApp::kScreenWidth), int32_t(cGameApp::kScreenHeight)};
  AssignEffectByName("default", renderer->textEffect);
}

void cGameStartup::StartMainCamera() {
  PlaceMainCamera(*GetGameScene()->GetDefaultDeviceCamera());
  cCursorManager* cursors = GetCursorManager();
  cursors->Show(true);
  cursors->SetUseWindowsArrow(true);
}

// The startup keeps no pointer to the screen. Resume is called right away, because the constructor
// leaves starting the loading thread to its creator.
void cGameStartup::MakeGameScreen() { (new cGameScreen())->Resume(); }

void cGameStartup::Finish() {
  mApp.reset();
  mChapterFont = nullptr;
}
