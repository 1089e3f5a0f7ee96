/*
 * Sets the game's sounds, music, appear overlay and event handlers on the engine main menu, then
 * posts it. Open shows the end pose of "normal" on its first call only. Close passes control to
 * the travel map, and "on_game" closes the menu before the first location starts. The credits
 * movie is a separate form, created on demand and added to the scene's default camera.
 */
#include "sources/cMainMenuForm.h"

#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"
#include "sources/KDXFeatures.h"
#include "sources/cGameApp.h"
#include "sources/cMovieForm.h"

namespace {

void ApplyPartnerLogo(cGameObject* window) {
  // The partner logo is applied only while the KDXFeatures object is alive; otherwise the window
  // is left as it is.
  if (KDXFeatures::IsAlive()) GetKDXFeatures()->ApplyPartnerLogo(window);
}

}  // namespace

cMainMenuForm::cMainMenuForm(const std::string& overlayScene, cGameObject* postParent)
    : cGameMainMenu(overlayScene, cPostLater{}) {
  BuildAppearOverlay();
  SetCloseSound(kCloseSound);
  SetMusic(kMusic);
  SetStartSound(kStartSound);
  SetSubWindowOpenSound("", kSubWindowSound);
  SetOpenSound(kOpenSound);
  // The options menu may be absent. When it exists, its "close" fades the menu back in, which
  // pairs with "on_options" fading it out.
  if (cGameWindow* options = GetOptionsMenu()) options->SetEventHandler("close", MakeDelegate(this, &cMainMenuForm::FadeIn));
  SetEventHandler("on_game", MakeDelegate(this, &cMainMenuForm::OnGame));
  SetEventHandler("on_options", MakeDelegate(this, &cMainMenuForm::FadeOut));
  SetCallback(kCreditsButton, "on_click", MakeDelegate(this, &cMainMenuForm::OnCreditsClick));
  mFirstOpen = true;
  // Posting comes last, so the menu enters the scene with its overlay and handlers already in
  // place.
  PostToScene(postParent);
}

cGameWindow* cMainMenuForm::Create(const std::string& overlayScene, cGameObject* parent) {
  return new cMainMenuForm(overlayScene, parent);
}

// The menu is not in the scene yet, so the overlay joins it directly rather than by a post.
void cMainMenuForm::BuildAppearOverlay() {
  cSceneResourceRef scene;
  AssignSceneByName(kAppearScene, scene);
  // A missing appear scene leaves mAppear null, and the menu works without the overlay.
  if (!scene) return;
  mAppear = new cGameObject(kAppearName, this);
  mAppear->LoadFromNode(scene->GetRoot());
}

void cMainMenuForm::Open() {
  ApplyPartnerLogo(this);
  cGameMainMenu::Open();
  if (!mFirstOpen) return;
  mFirstOpen = false;
  // Only the first opening jumps both channels to the end of "normal": it plays the animation,
  // then seeks each channel to its full length, so the final pose shows at once.
  PlayOnBothChannels(kNormalAnimation);
  ObjectAnimation().SeekMotion(kNormalAnimation, ObjectAnimation().GetMotionLength(kNormalAnimation));
  ModelAnimation().SetTime(kNormalAnimation, ModelAnimation().GetLength(kNormalAnimation));
}

void cMainMenuForm::Close() {
  cGameMainMenu::Close();
  // Without the game application there is no map holder, so closing stops after the engine menu's
  // closing.
  if (gameApp == nullptr) return;
  cFormHolder& maps = gameApp->GetMapHolder();
  maps.Build();
  // GetForm can still give null after Build; then no map opens.
  if (cGameWindow* map = maps.GetForm()) map->Open();
}

void cMainMenuForm::OnGame(cGameObject*) {
  // Close runs first, so the travel map is already opening when the first location starts loading.
  Close();
  if (gameApp != nullptr) gameApp->StartFirstLocation();
}

void cMainMenuForm::FadeOut(cGameObject*) { PlayOnBothChannels("fade_out"); }

void cMainMenuForm::FadeIn(cGameObject*) { PlayOnBothChannels("fade_in"); }

void cMainMenuForm::OnCreditsClick(cGameObject*) {
  SetVisible(false);
  ShowCredits();
}

cMovieForm* cMainMenuForm::ShowCredits() {
  auto* credits = new cMovieForm(kCreditsName, nullptr);
  ApplyPartnerLogo(credits);
  credits->Open();
  // This is set after Open because Open turns notclicked on for a scene without "movie"; the value
  // set here is the one that holds.
  credits->SetString("notclicked", "false");
  credits->SetDeleteOnClose(true);
  if (gameApp != nullptr) credits->SetEventHandler("on_finish", MakeDelegate(gameApp, &cGameApp::OnCreditsFinished));
  cGameScene* scene = GetGameScene();
  // The credits join the scene under its default camera, not under the menu.
  scene->AddObject(credits, scene->GetDefaultCamera());
  return credits;
}
