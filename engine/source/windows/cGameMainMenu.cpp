/*
 * Builds the main menu and runs its flow. Construction loads the optional overlay scene, the menu
 * scene, the options and profile sub-windows, a hidden console edit box and the button bindings;
 * the public constructor then posts the overlay, or the menu, to the scene. Update drives the end
 * of the first opening, the pending name prompt and the game start. Open and Close play the
 * overlay's animation around the modal window's own, and DisappearStep waits for it. The game
 * starts only with a current player; the name prompt, refusal box and quit question hand control
 * to one another through delegates.
 */
#include "source/windows/cGameMainMenu.h"

#include <utility>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"
#include "source/input/cInputManager.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/NameRefusalBox.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cOptionsMenu.h"
#include "source/windows/cProfileManager.h"
#include "source/windows/cProfileMenu.h"
#include "sources/win32/cWin32Application.h"

namespace {

const char* const kMenuSource = "source\\windows\\cGameMainMenu";
const char* const kTextParent = "text_parent";
const char* const kProfileSelect = "text_profile_select";

// A scene reference that stays empty after assignment means no scene of that name exists.
bool SceneExists(const std::string& name) {
  cSceneResourceRef scene;
  AssignSceneByName(name, scene);
  return bool(scene);
}

cGameWindow* MakeOptionsMenu(const std::string& name, cGameObject* parent) { return new cOptionsMenu(name, parent); }

cGameWindow* MakeProfileMenu(const std::string& name, cGameObject* parent) { return new cProfileMenu(name, parent); }

void PlayBothChannels(cGameObject* object, const std::string& name) {
  object->ObjectAnimation().PlayMotion(name);
  object->ModelAnimation().Play(name);
}

void StopBothChannels(cGameObject* object) {
  object->ObjectAnimation().StopAll();
  object->ModelAnimation().StopAll();
}

bool IsOverlayAnimating(const cGameObject* object) {
  return object->ObjectAnimation().IsAnyPlaying() || object->ModelAnimation().IsAnyPlaying();
}

}  // namespace

cGameMainMenu::cGameMainMenu(const std::string& overlayScene, cGameObject* postParent)
    : cGameMainMenu(overlayScene, cPostLater{}) {
  PostToScene(postParent);
}

cGameMainMenu::cGameMainMenu(const std::string& overlayScene, cPostLater)
    : cModalWindow(kObjectName, nullptr),
      mOnGame(&RegisterEvent("on_game")),
      mOnOptions(&RegisterEvent("on_options")),
      mOnHighScore(&RegisterEvent("on_high_score")),
      mOnHelp(&RegisterEvent("on_help")),
      mOnProfile(&RegisterEvent("on_profile")),
      mOnChangeProfile(&RegisterEvent("on_change_profile")),
      mOptionsHolder(&MakeOptionsMenu),
      mProfileHolder(&MakeProfileMenu) {
  BuildOverlay(overlayScene);
  LoadScene(kSceneName);
  ModelAnimation().SetLoop("working", true);
  BuildSubWindows();
  // The text parent is found before the console is added as a child, since FindTextParent starts
  // from the only child when there is exactly one.
  cGameObject* textParent = FindTextParent();
  BuildConsole();
  BindButtons(textParent);
  mWelcomePrefix = LocalizedText("profile_welcome_0");
  mWelcomeSuffix = LocalizedText("profile_welcome_1");
  // The property writes straight into mLogoEnd; Update ends the first opening only once it reads
  // true.
  Properties().RegisterBool("logo_end", &mLogoEnd);
}

// The holders mark their windows for deletion as they go; the sounds release their resources.
cGameMainMenu::~cGameMainMenu() = default;

cGameWindow* cGameMainMenu::Create(const std::string& overlayScene, cGameObject* parent) {
  return new cGameMainMenu(overlayScene, parent);
}

// Without "rt/target" the menu goes straight under the overlay, so it is still shown.
void cGameMainMenu::BuildOverlay(const std::string& overlayScene) {
  if (overlayScene.empty()) return;
  cSceneResourceRef scene;
  AssignSceneByName(overlayScene, scene);
  if (!scene) return;
  mOverlay = new cGameObject(kOverlayObjectName, nullptr);
  mOverlay->LoadFromNode(scene->GetRoot());
  mOverlay->SetSortRecursive(kOverlaySort);
  cGameObject* target = mOverlay->FindChildByPath("rt/target");
  // The menu is reparented into the overlay, so posting the overlay brings the menu along with it.
  SetParent(target != nullptr ? target : mOverlay, false);
}

void cGameMainMenu::BuildSubWindows() {
  cGameObject* camera = GetGameScene()->GetDefaultCamera();
  mOptionsHolder.SetName("options");
  mOptionsHolder.SetParent(camera);
  mOptionsHolder.Build();
  // The profile menu is built only when its scene exists; otherwise its holder stays empty.
  if (!SceneExists(cProfileMenu::kSceneName)) return;
  mProfileHolder.SetName(cProfileMenu::kSceneName);
  mProfileHolder.SetParent(camera);
  mProfileHolder.Build();
}

// From the menu, or its only child, down through the direct children named "text_parent".
cGameObject* cGameMainMenu::FindTextParent() {
  cGameObject* parent = this;
  // With a single root child the search starts there: root/text_parent/text_parent yields the
  // inner "text_parent".
  if (GetChildren().size() == 1) parent = GetChildren().front();
  while (cGameObject* next = parent->FindChild(kTextParent)) parent = next;
  return parent;
}

void cGameMainMenu::BuildConsole() {
  cGameObject* console = GetGameScene()->GetFactory().CreateObject("editbox", kConsoleName, this);
  mConsole = dynamic_cast<cGameEditBox*>(console);
  if (mConsole == nullptr) return;
  mConsole->SetVisible(false);
  mConsole->SetString("max_length", "16");
  mConsole->SetString("font_id", "0");
  mConsole->SetEventHandler("on_enter", MakeDelegate(this, &cGameMainMenu::OnConsoleEnter));
}

// Missing buttons are left unbound.
void cGameMainMenu::BindButtons(cGameObject* textParent) {
  mWelcomeText = textParent->FindChildByPath("text_profile_welcome");
  // The profile-select button is bound here as a direct child of the text parent, and again below
  // by its path from the menu.
  if (cGameObject* select = textParent->FindChild(kProfileSelect)) {
    select->SetEventHandler("on_click", MakeDelegate(this, &cGameMainMenu::OnProfile));
  }
  SetCallbackRecursive("start", "on_click", MakeDelegate(this, &cGameMainMenu::OnStart));
  SetCallback(std::string(kTextParent) + "/" + kProfileSelect, "on_click", MakeDelegate(this, &cGameMainMenu::OnProfile));
  SetCallbackRecursive("options", "on_click", MakeDelegate(this, &cGameMainMenu::OnOptions));
  SetCallbackRecursive("quit", "on_click", MakeDelegate(this, &cGameMainMenu::OnQuit));
  SetCallbackRecursive("high_score", "on_click", MakeDelegate(this, &cGameMainMenu::OnHighScore));
  SetCallbackRecursive("help", "on_click", MakeDelegate(this, &cGameMainMenu::OnHelp));
}

void cGameMainMenu::PostToScene(cGameObject* parent) {
  // A second post would add the subtree twice, so later calls do nothing.
  if (mPosted) return;
  mPosted = true;
  cGameScene* scene = GetGameScene();
  // The add is made under the scene's lock because a factory may run on a builder thread.
  cAutoLock lock(scene->Lock());
  scene->AddObject(mOverlay != nullptr ? mOverlay : this, parent != nullptr ? parent : scene->GetDefaultCamera());
}

void cGameMainMenu::SetSubWindowOpenSound(const std::string& target, const std::string& soundName) {
  cGameWindow* options = mOptionsHolder.GetForm();
  // An empty target applies the sound to both sub-windows; a sub-window not yet built is skipped.
  if ((target.empty() || target == "options") && options != nullptr) options->SetOpenSound(soundName);
  cGameWindow* profile = mProfileHolder.GetForm();
  if ((target.empty() || target == "profile") && profile != nullptr) profile->SetOpenSound(soundName);
}

void cGameMainMenu::SetMusic(const std::string& soundName) { AssignSoundByName(mMusic, soundName); }

void cGameMainMenu::SetStartSound(const std::string& soundName) { AssignSoundByName(mStartSound, soundName); }

void cGameMainMenu::SetClickSound(const std::string& soundName) { AssignSoundByName(mClickSound, soundName); }

// Playing "disappear" and stopping it at once puts the overlay at the start of it. The menu is in
// the overlay's subtree, so its "start" begins only after that stop.
void cGameMainMenu::Open() {
  if (mOverlay != nullptr) {
    mOverlay->SetVisible(true);
    PlayBothChannels(mOverlay, "disappear");
    StopBothChannels(mOverlay);
  }
  PlayBothChannels(this, "start");
  CloseSharedDialogs();
  cModalWindow::Open();
  // Reopening drops any game start still pending from before.
  mGameStartPending = false;
  if (mMusic) GetSoundSet()->PlayMusic(mMusic, GetSoundSet()->CrossfadeTime());
  // mFirstOpen is cleared here, so only the first opening can leave the menu disabled until the
  // logos end.
  mFirstOpenPending = mFirstOpen;
  mFirstOpen = false;
  SetEnabled(!mFirstOpenPending);
}

void cGameMainMenu::Close() {
  StopBothChannels(mOverlay != nullptr ? mOverlay : this);
  cModalWindow::Close();
  // The overlay's disappear starts after the modal close, and DisappearStep holds the window until
  // it finishes.
  if (mOverlay != nullptr) PlayBothChannels(mOverlay, "disappear");
}

void cGameMainMenu::Update(float dt) {
  cModalWindow::Update(dt);
  // The key code is the keyboard block times 256 plus the DirectInput scan code of F1.
  if (IsKeyPressed(cInputManager::kKeyboardBlock * 256 + DIK_F1)) ToggleConsole();
  // The first opening ends only once the logos are done, the menu is working and it is still
  // disabled.
  if (mFirstOpenPending && mLogoEnd && GetState() == kWorking && !IsEnabled()) EndFirstOpening();
  if (mNamePromptPending) AskPlayerName(nullptr);
  // In the frame the game start ends, the welcome line is not updated.
  if (mGameStartPending && EndGameStart()) return;
  UpdateWelcomeLine();
}

bool cGameMainMenu::DisappearStep(float dt) {
  if (mOverlay != nullptr) {
    // Only once both overlay channels are idle is the overlay hidden, and it is deleted with the
    // menu when the menu deletes on close.
    if (IsOverlayAnimating(mOverlay)) return false;
    mOverlay->SetVisible(false);
    if (IsDeleteOnClose()) mOverlay->MarkForDelete();
  }
  return cModalWindow::DisappearStep(dt);
}

void cGameMainMenu::ToggleConsole() {
  if (mConsole == nullptr) return;
  mConsole->SetVisible(!mConsole->IsVisible());
  mConsole->SetString("text", "");
}

// The name prompt of the first opening needs the profile menu.
void cGameMainMenu::EndFirstOpening() {
  mFirstOpenPending = false;
  SetEnabled(true);
  if (GetProfileMenu() != nullptr) AskPlayerName(nullptr);
}

bool cGameMainMenu::EndGameStart() {
  // While "game_start" plays on either channel the menu stays disabled; when it ends the menu is
  // re-enabled and "on_game" fires once.
  if (IsPlayingOnEitherChannel("game_start")) return false;
  SetEnabled(true);
  mGameStartPending = false;
  Fire(*mOnGame);
  return true;
}

void cGameMainMenu::UpdateWelcomeLine() {
  const std::u16string name = GetProfileManager()->GetCurrentName();
  // The text is rebuilt only when the name changes; without the text object nothing is recorded.
  if (name == mLastShownName || mWelcomeText == nullptr) return;
  mLastShownName = name;
  // The line is the prefix, a space, the name and then the suffix: with "Hello," and "!" it reads
  // "Hello, Ann!". A change to a non-empty name fires "on_change_profile".
  mWelcomeText->SetCString("text", mWelcomePrefix + u" " + ToVisualOrder(name) + mWelcomeSuffix);
  if (!name.empty()) Fire(*mOnChangeProfile);
}

void cGameMainMenu::PlayClickSound() {
  if (mClickSound) GetSoundSet()->Play(mClickSound, false, 0);
}

// The prompt is shared: while it still shows (closing after an answer) the question waits.
// Players without a current one (a list rebuilt from their files) pick theirs in the profile
// menu: the prompt would only find a returning player's name taken.
void cGameMainMenu::AskPlayerName(cGameObject*) {
  mNamePromptPending = false;
  cProfileManager* manager = GetProfileManager();
  // With a current player nothing is asked, and any typing kept from before is dropped.
  if (!manager->GetCurrentName().empty()) {
    mPromptText.clear();
    return;
  }
  std::vector<std::u16string> players;
  if (manager->GetNames(players)) {
    mPromptText.clear();
    cGameWindow* profileMenu = GetProfileMenu();
    const int32_t state = profileMenu != nullptr ? profileMenu->GetState() : kWorking;
    // The profile menu opens only when it is hidden or done. Without a profile menu the state
    // defaults to working, so nothing opens.
    if (state == kHidden || state == kDone) OpenSubWindow(profileMenu);
    return;
  }
  const cEditBoxDialog* prompt = GetEditBoxDialog();
  if (prompt != nullptr && prompt->IsVisible()) {
    // Update sees this flag and calls again each frame until the prompt is gone.
    mNamePromptPending = true;
    return;
  }
  // The kept typing is moved into the prompt and cleared, so it is offered only once.
  ShowEditDialog(LocalizedText("enter_title"), LocalizedText("enter_your_name"),
                 std::exchange(mPromptText, {}), MakeDelegate(this, &cGameMainMenu::OnNameAccepted),
                 MakeDelegate(this, &cGameMainMenu::OnNameCancelled), cObjectDelegateRef());
}

// The game starts only with a current player: without one the name is asked for first.
void cGameMainMenu::OnStart(cGameObject*) {
  if (GetProfileManager()->GetCurrentName().empty()) {
    AskPlayerName(nullptr);
    return;
  }
  SetEnabled(false);
  if (mStartSound) GetSoundSet()->Play(mStartSound, false, 0);
  mGameStartPending = true;
  // Update's EndGameStart watches this animation and fires "on_game" when it ends.
  PlayBothChannels(this, "game_start");
}

void cGameMainMenu::OpenSubWindow(cGameWindow* window) {
  if (window == nullptr) return;
  window->MoveInSiblings(false);
  window->Open();
}

void cGameMainMenu::OnOptions(cGameObject*) {
  PlayClickSound();
  OpenSubWindow(GetOptionsMenu());
  Fire(*mOnOptions);
}

void cGameMainMenu::OnProfile(cGameObject*) {
  PlayClickSound();
  OpenSubWindow(GetProfileMenu());
  Fire(*mOnProfile);
}

void cGameMainMenu::OnQuit(cGameObject* sender) {
  // A null sender quits at once. Any other sender gets the yes/no question first, whose yes answer
  // calls this method again.
  if (sender == nullptr) {
    GetApplication()->Quit();
    return;
  }
  ShowMessageYesNo(LocalizedText("exit_title"), LocalizedText("quit_game"), MakeDelegate(this, &cGameMainMenu::OnQuit),
                   cObjectDelegateRef());
}

void cGameMainMenu::OnHighScore(cGameObject*) {
  PlayClickSound();
  Fire(*mOnHighScore);
}

void cGameMainMenu::OnHelp(cGameObject*) {
  PlayClickSound();
  Fire(*mOnHelp);
}

// An empty name leaves no player, so the name is simply asked for again.
void cGameMainMenu::OnNameAccepted(cGameObject*) {
  PlayClickSound();
  cProfileManager* manager = GetProfileManager();
  const std::string typed = GetEditDialogText();
  const std::u16string name = ToWide(typed);
  // A successful Create selects the new player, so the next AskPlayerName finds a current name and
  // stops. A refused non-empty name keeps the typing and shows the refusal, whose answer asks
  // again.
  if (manager->Create(name)) {
    manager->Select(name);
  } else if (!name.empty()) {
    mPromptText = typed;
    ShowNameRefusal(manager->GetRefusal(), MakeDelegate(this, &cGameMainMenu::OnNameRefused));
    return;
  }
  AskPlayerName(nullptr);
}

void cGameMainMenu::OnNameRefused(cGameObject*) {
  PlayClickSound();
  AskPlayerName(nullptr);
}

// A player who does not leave after all gets the prompt back with the name typed so far.
void cGameMainMenu::OnNameCancelled(cGameObject*) {
  PlayClickSound();
  mPromptText = GetEditDialogText();
  // A yes quits through OnQuit; a no returns to AskPlayerName with the kept typing.
  ShowMessageYesNo(LocalizedText("exit_title"), LocalizedText("quit_game"), MakeDelegate(this, &cGameMainMenu::OnQuit),
                   MakeDelegate(this, &cGameMainMenu::AskPlayerName));
}

void cGameMainMenu::OnConsoleEnter(cGameObject*) {
  if (mConsole == nullptr) return;
  const std::u16string& text = mConsole->GetText();
  // Either the whole text or the text without its first character may match the word: with the
  // word "abc", both "abc" and "xabc" turn cheat mode on.
  const std::u16string tail = text.empty() ? text : text.substr(1);
  if (tail == mConsoleWord || text == mConsoleWord) {
    GetProfileManager()->SetCheat(true);
    GetApplication()->SetTitle("Cheat mode");
  }
  LogAt(cLog::kInfo, kMenuSource, 0, "Word: %s\n", ToUtf8(tail).c_str());
  mConsole->SetVisible(false);
}
