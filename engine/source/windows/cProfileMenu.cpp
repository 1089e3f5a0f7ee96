#include "source/windows/cProfileMenu.h"

#include <algorithm>

#include "source/core/StringUtils.h"
#include "source/impl/cGameScene.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/NameRefusalBox.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cProfileManager.h"
#include "sources/win32/cWin32Application.h"

namespace {

const char* const kUsers = "window_users";
const char* const kCreate = "window_users/create";
const char* const kRename = "window_users/rename";
const char* const kDelete = "window_users/delete";
// The name a first player gets who accepts no name, when the texts have none.
const char16_t* const kDefaultPlayer = u"Player";

std::vector<std::u16string> ProfileNames() {
  std::vector<std::u16string> names;
  GetProfileManager()->GetNames(names);
  return names;
}

}  // namespace

// Attached only through the post queue, so a builder thread never changes the scene tree.
cProfileMenu::cProfileMenu(const std::string&, cGameObject* parent) : cModalWindow(kObjectName, nullptr) {
  mOnBack = &RegisterEvent("on_back");
  mOnCreateNew = &RegisterEvent("on_create_new");
  LoadScene(kSceneName);
  ModelAnimation().SetLoop("working", true);
  if (cGameObject* users = FindChild(kUsers)) users->CollectNumberedChildren(mEntries, "user_text_", 0);
  for (cGameObject* entry : mEntries) entry->SetEventHandler("on_click", MakeDelegate(this, &cProfileMenu::OnItemClick));
  SetCallback(kCreate, "on_click", MakeDelegate(this, &cProfileMenu::OnCreate));
  if (cGameObject* create = FindChildByPath(kCreate)) create->LoadDeferred();
  SetCallback(kRename, "on_click", MakeDelegate(this, &cProfileMenu::OnRename));
  SetCallback(kDelete, "on_click", MakeDelegate(this, &cProfileMenu::OnDelete));
  SetCallback("window_users/ok", "on_click", MakeDelegate(this, &cProfileMenu::OnOk));
  cGameScene* scene = GetGameScene();
  cAutoLock lock(scene->Lock());
  scene->AddObject(this, parent != nullptr ? parent : scene->GetDefaultCamera());
}

// The entries belong to the scene tree; the click sound releases its resource as it goes.
cProfileMenu::~cProfileMenu() = default;

void cProfileMenu::Open() {
  cModalWindow::Open();
  RefreshList();
}

void cProfileMenu::Update(float dt) {
  cModalWindow::Update(dt);
  ShowPendingRetry();
}

void cProfileMenu::RefreshList() {
  cProfileManager* manager = GetProfileManager();
  const std::vector<std::u16string> names = ProfileNames();
  const std::u16string current = manager->GetCurrentName();
  for (size_t index = 0; index < mEntries.size(); ++index) {
    cGameObject* entry = mEntries[index];
    const bool used = index < names.size();
    manager->SendEvent(used ? names[index] : std::u16string(), entry);
    entry->SetCString("text", used ? ToVisualOrder(names[index]) : std::u16string());
    entry->SetEnabled(used);
    // "false" is never written: the entry kind keeps one of its siblings checked.
    if (used && names[index] == current) entry->SetString("checked", "true");
  }
  if (cGameObject* create = FindChildByPath(kCreate)) create->SetEnabled(names.size() < mEntries.size());
  // Both act on the current profile, which a list rebuilt from the players' files lacks.
  for (const char* button : {kRename, kDelete}) {
    if (cGameObject* found = FindChildByPath(button)) found->SetEnabled(manager->Exists(current));
  }
}

void cProfileMenu::PlayClickSound() {
  if (mClickSound) GetSoundSet()->Play(mClickSound, false, 0);
}

void cProfileMenu::OnOk(cGameObject*) {
  PlayClickSound();
  Close();
  Fire(*mOnBack);
}

void cProfileMenu::OnItemClick(cGameObject* entry) {
  PlayClickSound();
  const std::vector<std::u16string> names = ProfileNames();
  const auto found = std::find(mEntries.begin(), mEntries.end(), entry);
  const size_t index = size_t(found - mEntries.begin());
  if (found == mEntries.end() || index >= names.size()) return;
  SelectAndRefresh(names[index]);
}

void cProfileMenu::OnCreate(cGameObject* sender) {
  if (sender == nullptr) {
    CreateFromDialog();
    return;
  }
  PlayClickSound();
  AskForNewName("");
}

void cProfileMenu::OnCreateRetry(cGameObject*) {
  PlayClickSound();
  Retry(kCreateRetry);
}

// The entry is shared and ignores a request while it still shows (closing after the answer that
// led here), so the request waits for it: a player quick with Enter still gets the entry back.
void cProfileMenu::Retry(cRetry retry) {
  mPendingRetry = retry;
  mRetryText = GetEditDialogText();
  ShowPendingRetry();
}

// A window that closed meanwhile asks for no name any more.
void cProfileMenu::ShowPendingRetry() {
  if (mPendingRetry == kNoRetry) return;
  if (GetState() != kWorking) {
    mPendingRetry = kNoRetry;
    return;
  }
  const cEditBoxDialog* entry = GetEditBoxDialog();
  if (entry != nullptr && entry->IsVisible()) return;
  const cRetry retry = mPendingRetry;
  mPendingRetry = kNoRetry;
  if (retry == kCreateRetry) {
    AskForNewName(mRetryText);
  } else {
    AskForRename(mRetryText);
  }
}

void cProfileMenu::AskForNewName(const std::string& editText) {
  ShowEditDialog(LocalizedText("enter_title"), LocalizedText("enter_your_name"), editText, MakeDelegate(this, &cProfileMenu::OnCreate),
                 MakeDelegate(this, &cProfileMenu::OnNameEntryCancel), cObjectDelegateRef());
}

// An empty name makes nothing, but a first player who gives none gets the default name.
void cProfileMenu::CreateFromDialog() {
  cProfileManager* manager = GetProfileManager();
  const std::u16string name = ToWide(GetEditDialogText());
  const bool created = manager->Create(name);
  if (!created && !name.empty()) {
    ShowNameRefusal(manager->GetRefusal(), MakeDelegate(this, &cProfileMenu::OnCreateRetry));
    return;
  }
  if (name.empty() && ProfileNames().empty()) {
    std::u16string fallback = LocalizedText("player");
    if (fallback.empty()) fallback = kDefaultPlayer;
    if (!manager->Create(fallback)) {
      ShowNameRefusal(manager->GetRefusal(), MakeDelegate(this, &cProfileMenu::OnCreateRetry));
      return;
    }
    manager->Select(fallback);
  } else {
    manager->Select(name);
  }
  RefreshList();
  Fire(*mOnCreateNew);
}

void cProfileMenu::OnNameEntryCancel(cGameObject*) {
  if (!ProfileNames().empty()) return;
  ShowMessageYesNo(LocalizedText("exit_title"), LocalizedText("quit_game"), MakeDelegate(this, &cProfileMenu::OnQuitConfirmed),
                   MakeDelegate(this, &cProfileMenu::OnCreateRetry));
}

void cProfileMenu::OnQuitConfirmed(cGameObject*) { GetApplication()->Quit(); }

void cProfileMenu::OnRename(cGameObject* sender) {
  if (sender == nullptr) {
    RenameFromDialog();
    return;
  }
  PlayClickSound();
  AskForRename(ToUtf8(GetProfileManager()->GetCurrentName()));
}

void cProfileMenu::OnRenameRetry(cGameObject*) {
  PlayClickSound();
  Retry(kRenameRetry);
}

void cProfileMenu::AskForRename(const std::string& editText) {
  ShowEditDialog(LocalizedText("enter_title"), LocalizedText("enter_your_name"), editText, MakeDelegate(this, &cProfileMenu::OnRename),
                 cObjectDelegateRef(), cObjectDelegateRef());
}

void cProfileMenu::RenameFromDialog() {
  cProfileManager* manager = GetProfileManager();
  const std::u16string newName = ToWide(GetEditDialogText());
  const std::u16string oldName = manager->GetCurrentName();
  if (newName == oldName) return;
  if (!manager->Rename(oldName, newName)) {
    ShowNameRefusal(manager->GetRefusal(), MakeDelegate(this, &cProfileMenu::OnRenameRetry));
    return;
  }
  SelectAndRefresh(newName);
}

void cProfileMenu::OnDelete(cGameObject* sender) {
  if (sender == nullptr) {
    DeleteCurrent();
    return;
  }
  PlayClickSound();
  const std::u16string prompt = LocalizedText("delete_profile_text_0") + ToVisualOrder(GetProfileManager()->GetCurrentName()) +
                                LocalizedText("delete_profile_text_1");
  ShowMessageYesNo(LocalizedText("delete_profile_title"), prompt, MakeDelegate(this, &cProfileMenu::OnDelete),
                   cObjectDelegateRef());
}

// The profile that moves into the deleted one's place becomes current, or the new last one. A
// delete the files did not allow keeps the player as they were, current and listed, and says so;
// one that only left the player's file behind (the next start removes it) deleted the player.
void cProfileMenu::DeleteCurrent() {
  cProfileManager* manager = GetProfileManager();
  std::vector<std::u16string> names = ProfileNames();
  const auto found = std::find(names.begin(), names.end(), manager->GetCurrentName());
  const size_t place = size_t(found - names.begin());
  if (found != names.end() && !manager->Delete(*found) && manager->Exists(*found)) {
    ShowFilesNotChanged(cObjectDelegateRef());
    RefreshList();
    return;
  }
  names = ProfileNames();
  if (!names.empty()) manager->Select(names[std::min(place, names.size() - 1)]);
  if (names.empty()) OnCreate(this);
  RefreshList();
}

void cProfileMenu::SelectAndRefresh(const std::u16string& name) {
  GetProfileManager()->Select(name);
  RefreshList();
}
