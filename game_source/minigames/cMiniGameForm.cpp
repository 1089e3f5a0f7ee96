/*
 * Holds the behaviour every minigame shares. The constructor builds the camera, scene and border
 * on the loader thread, and Open resets the per-session state. Each Update then runs, in order:
 * input return after a dialogue, the close guard, the skip charge, the cheat key, outside clicks
 * and the win close. Solve only marks the window solved and sets a delay; CloseWhenWon turns that
 * into a close with "win", while OnSkip closes with "win" at once. The special effect is one
 * window for all minigames, held in atomics because it is built on one thread and read on another.
 */
#include "minigames/cMiniGameForm.h"

#include <algorithm>
#include <atomic>

#include "platform/input/KeyCodes.h"
#include "source/core/cLog.h"
#include "source/core/cMatrix.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cProfileManager.h"
#include "sources/cDialogManager.h"
#include "sources/cPanelSeam.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameForm";
constexpr int kEffectSort = 100;
const D3DXVECTOR3 kEffectPosition{394, 384, -1700};

std::atomic<cGameWindow*> gEffect{nullptr};
// The same object as its base, to know it again while it is being destroyed.
std::atomic<cGameObject*> gEffectObject{nullptr};

void ForgetEffect(cGameObject* effect) {
  // Any other deleted object, or an effect that is no longer the current one, leaves both pointers
  // alone.
  if (gEffectObject.load() != effect) return;
  gEffectObject.store(nullptr);
  gEffect.store(nullptr);
}

// Visible with a model animation or a motion playing anywhere in its subtree.
bool IsEffectBusy() {
  cGameWindow* effect = GetMiniGameEffect();
  // CloseWhenWon holds the close while this is true, so the effect plays out before the window
  // hides.
  return effect != nullptr && effect->IsVisible() && effect->IsAnimating();
}

bool IsDialogueActive() {
  cDialogManager* dialogs = GetDialogManager();
  return dialogs != nullptr && dialogs->IsActive();
}

// IsAlive is asked first, so the profile manager is never fetched when it does not exist.
bool IsCheatOn() { return cProfileManager::IsAlive() && GetProfileManager()->IsCheatOn(); }

// The object's world box, fresh, with z from 0 to 1: an area of the screen, at any depth.
cAABB ScreenArea(cGameObject* object) {
  // Bounds are refreshed first, so a box read right after a move is current.
  object->UpdateWorldBounds();
  cAABB area = object->GetWorldBox();
  area.min.z = 0;
  area.max.z = 1;
  return area;
}

}  // namespace

cMiniGameForm::cMiniGameForm(const std::string& name, cGameObject* parent) : cGameWindow(name, parent) {
  MakeCamera();
  if (!LoadScene(name)) {
    LogAt(cLog::kWarning, kSourceFile, __LINE__, "The minigame %s has no scene: it stays empty", name.c_str());
  }
  SetCallback("border/close", "on_click", MakeDelegate<cGameWindow, cGameObject*>(this, &cGameWindow::OnCloseClick));
  SetCallback("border/skip", "on_click", MakeDelegate(this, &cMiniGameForm::OnSkip));
  TakeBorder();
  BindSound("victory", "victory");
  if (cGameObject* description = FindChildByPath("border/description")) {
    description->SetString("text_id", "minigame\\" + name);
  }
  mHasBorder = mBorder != nullptr;
}

cMiniGameForm::~cMiniGameForm() = default;

// Set through the device camera: the camera's own properties would copy the default camera.
void cMiniGameForm::MakeCamera() {
  mCamera = dynamic_cast<cGameCamera*>(GetGameScene()->GetFactory().CreateObject("camera", "camera", this));
  if (mCamera == nullptr) return;
  // The view spans 0 to 1024 by 0 to 768 at depths 1 to 2000, from a camera at z -1800 facing the
  // origin. A border at z -1000 therefore lies 800 in front of it.
  mCamera->GetCamera().SetOrtho(0, 0, kScreenWidth, kScreenHeight, kCameraNear, kCameraFar);
  cMatrix placement;
  placement.SetTranslation({0, 0, kCameraZ});
  placement.TurnTowards({0, 0, 0});
  mCamera->SetLocalMatrix(placement);
  mCamera->GetCamera().SetView(placement);
}

void cMiniGameForm::TakeBorder() {
  mBorder = FindChild("border");
  if (mBorder == nullptr) {
    // Without a border mHasBorder ends up false, and outside clicks are then ignored whatever this
    // box is.
    mBorderBox = GetGraphics()->GetDesignBox();
    return;
  }
  mBorder->SetSortRecursive(kBorderSort);
  D3DXMATRIX local = mBorder->GetLocalMatrix();
  local._43 = kBorderDepth;
  mBorder->SetLocalMatrix(local);
  mCloseButton = mBorder->FindChild("close");
  mSkipButton = mBorder->FindChild("skip");
  // Refreshed after the depth change, so the border's screen area is read from its new place.
  RefreshTransforms(this);
  mBorderBox = ScreenArea(mBorder);
}

void cMiniGameForm::SetBorderBox(const cAABB& box) {
  mBorderBox = box;
  mBorderBox.min.z = 0;
  mBorderBox.max.z = 1;
}

bool cMiniGameForm::ClipToChild(const std::string& name, cAABB* box) {
  cGameObject* child = FindChild(name);
  if (child == nullptr) return false;
  RefreshTransforms(this);
  const cAABB clip = ScreenArea(child);
  if (mCamera != nullptr) mCamera->GetCamera().SetClipBox(true, clip);
  if (box != nullptr) *box = clip;
  return true;
}

void cMiniGameForm::BindSound(const std::string& key, const std::string& soundName) {
  AssignSoundByName(mSounds[key], soundName);
}

void cMiniGameForm::Open() {
  SetColor(1, 1, 1, 1);
  mClosed = false;
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetHintAllowed(false);
  // Outside clicks cannot close the window until this has counted below zero, 0.4 s after opening.
  mCloseGuard = kCloseGuard;
  PlayStart();
  mResult.clear();
  mWinDelay = 0;
  mSkipReady = false;
  mSolved = false;
  SetModal(true);
  ResetSkipCharge();
  SetSkipEnabled(false);
  cGameWindow::Open();
}

// The first pose of "start" shows at once.
void cMiniGameForm::PlayStart() {
  ObjectAnimation().PlayMotion("start");
  cAnimationPlayer* player = ObjectAnimation().GetPlayer();
  if (player != nullptr && player->IsPlaying()) player->Update(0);
  ModelAnimation().Play("start");
}

// "fill" is played only to be measured and rest at its start; the update moves it on.
void cMiniGameForm::ResetSkipCharge() {
  ObjectAnimation().PlayMotion("fill");
  ModelAnimation().Play("fill");
  ModelAnimation().StopAll();
  ObjectAnimation().StopAll();
  mSkipTime = 0;
  // The charge takes the longer of the two: a 2 s motion and a 3 s model animation give 3 s.
  mSkipLength = std::max(ObjectAnimation().GetMotionLength("fill"), ModelAnimation().GetLength("fill"));
  ModelAnimation().SetPosition("fill", 0);
  ObjectAnimation().SeekMotion("fill", 0);
}

void cMiniGameForm::SetSkipEnabled(bool enabled) {
  if (cGameObject* skip = FindChildByPath("border/skip")) skip->SetEnabled(enabled);
}

void cMiniGameForm::Close() {
  mClosed = true;
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetHintAllowed(true);
  cGameWindow* effect = GetMiniGameEffect();
  if (effect != nullptr && effect->IsVisible()) effect->Close();
  cGameWindow::Close();
  SetModal(false);
}

void cMiniGameForm::Update(float dt) {
  // This runs first, so the window is enabled again before the rest of the update runs.
  GiveInputBackAfterDialogue();
  cGameWindow::Update(dt);
  mCloseGuard -= dt;
  ChargeSkip(dt);
  SolveOnCheatKey();
  CloseOnOutsideClick();
  CloseWhenWon(dt);
}

// A minigame closed while the dialogue played stays off the modal stack: once hidden on top of it,
// it would keep every click from the game.
void cMiniGameForm::GiveInputBackAfterDialogue() {
  if (IsEnabled() || IsDialogueActive()) return;
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetTooltip(u"");
  SetEnabled(true);
  // A window closed in the meantime gets its input back but not its modality.
  if (!mClosed) SetModal(true);
}

void cMiniGameForm::ChargeSkip(float dt) {
  if (mSkipReady) return;
  mSkipTime += dt;
  // Without any "fill" the charge is complete at once.
  const float fraction = mSkipLength > 0 ? std::min(mSkipTime / mSkipLength, 1.0f) : 1.0f;
  // The model animation takes a fraction and the motion takes seconds: with a 4 s charge after 1
  // s, these are 0.25 and 1 s.
  ModelAnimation().SetPosition("fill", fraction);
  ObjectAnimation().SeekMotion("fill", mSkipTime);
  if (mSkipTime < mSkipLength) return;
  // This is reached on the first update when mSkipLength is 0, and it holds until the next Open.
  mSkipReady = true;
  ObjectAnimation().PlayMotion("complete");
  ModelAnimation().Play("complete");
  SetSkipEnabled(true);
}

void cMiniGameForm::SolveOnCheatKey() {
  if (IsCheatOn() && IsKeyPressed(DIK_F3)) Solve(0);
}

void cMiniGameForm::Solve(float winDelay) {
  mSolved = true;
  // No result is set here; CloseWhenWon writes "win" when it closes.
  mWinDelay = winDelay;
}

bool cMiniGameForm::IsSubtreePlaying() const {
  return ObjectAnimation().IsAnyPlaying() || ModelAnimation().IsAnyPlaying();
}

void cMiniGameForm::CloseOnOutsideClick() {
  // Closing here keeps the result as it stands: empty after Open unless "victory" was played.
  if (mClosed || mCloseGuard >= 0 || !IsLeftButtonPressed() || IsOutsideClickIgnored()) return;
  Close();
}

bool cMiniGameForm::IsOutsideClickIgnored() {
  cPanelSeam* panel = GetPanelSeam();
  // With no panel, with the objectives shown, or with no border, outside clicks never close the
  // window.
  if (panel == nullptr || panel->IsObjectivesVisible() || !mHasBorder) return true;
  if (panel->HitTest() || panel->HitsHintButton() || mSolved || IsDialogueActive()) return true;
  if (mBorderBox.HitsSegment(GetGameScene()->GetPickRay())) return true;
  return IsBorderButtonPicked();
}

// The border's buttons act through their own handlers, on the release. A minigame whose box is
// smaller than its border (a frame of its own) would otherwise close on the press of its skip
// button with an empty result.
bool cMiniGameForm::IsBorderButtonPicked() const {
  for (cGameObject* button : {mCloseButton, mSkipButton}) {
    if (button != nullptr && button->Collision().HitTest(button->GetLocalPickRay())) return true;
  }
  return false;
}

void cMiniGameForm::CloseWhenWon(float dt) {
  if (!mSolved) return;
  mWinDelay -= dt;
  // The delay counts on while the effect is busy: Solve(2.5) closes on the first update after 2.5
  // s at which the effect has stopped.
  if (mClosed || mWinDelay >= 0 || IsEffectBusy()) return;
  mResult = "win";
  Close();
}

void cMiniGameForm::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  cCamera* outer = camera;
  const bool borderShown = mBorder != nullptr && mBorder->IsVisible();
  // Hidden so the base pass leaves it out and it can be collected last.
  if (borderShown) mBorder->SetVisible(false);
  cGameWindow::CollectForDrawing(list, camera);
  // Restored because the base pass may have swapped in another camera through the reference.
  camera = outer;
  if (!borderShown) return;
  mBorder->SetVisible(true);
  mBorder->CollectForDrawing(list, camera);
}

float cMiniGameForm::PlaySound(const std::string& key, bool loop) {
  if (key == "victory") {
    mResult = "win";
    if (cGameWindow* effect = GetMiniGameEffect()) effect->Open();
  }
  // An unbound key gets an empty entry here and returns 0; StopSound and IsSoundPlaying look keys
  // up without adding them.
  const cSoundResourceRef& sound = mSounds[key];
  if (!sound) return 0;
  GetSoundSet()->Play(sound, loop, 0);
  // The fan and fingers minigames pass this length to Solve as the win delay.
  return sound->Length();
}

void cMiniGameForm::StopSound(const std::string& key, float fadeOut) {
  auto found = mSounds.find(key);
  if (found != mSounds.end() && found->second) GetSoundSet()->Stop(found->second, fadeOut);
}

bool cMiniGameForm::IsSoundPlaying(const std::string& key) const {
  auto found = mSounds.find(key);
  return found != mSounds.end() && found->second && GetSoundSet()->IsPlaying(found->second);
}

void cMiniGameForm::OnSkip(cGameObject*) {
  // The skip closes at once, without Solve or a win delay.
  mResult = "win";
  Close();
}

void NeedCode(cMiniGameForm* minigame, const std::string& dialog) {
  if (cDialogManager* dialogs = GetDialogManager()) dialogs->Play(dialog, "need_code");
  // Once the dialogue ends, GiveInputBackAfterDialogue enables the window again and, if it is
  // still open, makes it modal again.
  minigame->SetEnabled(false);
  minigame->SetModal(false);
}

void CreateMiniGameEffect() {
  auto* effect = new cGameWindow("special_effect", nullptr);
  // This handler is what makes GetMiniGameEffect return null after the window is deleted.
  effect->SetEventHandler("on_delete", MakeDelegate(&ForgetEffect));
  if (!effect->LoadScene("minigame_effect")) {
    LogAt(cLog::kWarning, kSourceFile, __LINE__, "The scene minigame_effect is missing: the special effect is empty");
  }
  cMatrix placement;
  placement.SetTranslation(kEffectPosition);
  effect->SetWorldMatrix(placement);
  effect->SetSortRecursive(kEffectSort);
  // Handed out only once built: the main thread may ask for it while this thread still builds.
  gEffectObject.store(effect);
  gEffect.store(effect);
  cGameScene* scene = GetGameScene();
  scene->AddObject(effect, scene->GetRoot());
}

cGameWindow* GetMiniGameEffect() { return gEffect.load(); }

bool IsUnderPointer(cGameObject* object) { return object->Collision().HitTest(object->GetLocalPickRay()); }
