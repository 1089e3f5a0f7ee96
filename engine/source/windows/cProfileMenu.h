#pragma once
// The modal window in which the player picks the current profile, creates one, or renames or
// deletes the current one. Its list entries ("window_users/user_text_0", 1, ...; as many as the
// scene holds) mirror the profile manager's names in order, the current one checked; the buttons
// drive the manager through the shared dialogs. The game never runs without a player: with no
// profile left, cancelling the name entry asks whether to quit.
//
// A handler bound to a button and to a dialog's answer tells the two apart by its argument: the
// button passes itself, a dialog passes nothing. The owner binds "on_back" (the window closed
// through OK) and "on_create_new" (a profile was made), each fired with the window. The
// constructor may run on a builder thread; the window reaches the scene through its post queue.
// Everything else runs on the main thread.

#include <string>
#include <vector>

#include "source/sound/cResourceSound.h"
#include "source/windows/cModalWindow.h"

class cProfileMenu : public cModalWindow {
 public:
  static constexpr const char* kObjectName = "Profile Menu";
  // The one scene the window is built from, whatever its owner names.
  static constexpr const char* kSceneName = "profile_menu";

  // Builds the children, collects the entries, binds the handlers and posts the window under the
  // parent, or under the scene's default camera without one; it joins the scene at the scene's
  // next update, never at once.
  cProfileMenu(const std::string& sceneName, cGameObject* parent);
  ~cProfileMenu() override;

  // Opens as a modal window, then shows the list.
  void Open() override;
  // The window's step, then a name entry that waited for the entry to be free.
  void Update(float dt) override;
  // Entry i shows the i-th name (in visual order) enabled, the current one checked; the others
  // are empty and disabled. "create" is enabled while an entry is free, "rename" and "delete"
  // while a profile is current.
  void RefreshList();

  void OnOk(cGameObject* sender);
  void OnItemClick(cGameObject* entry);
  // From the button: the name entry; from the dialog: a profile of the entered name.
  void OnCreate(cGameObject* sender);
  void OnRename(cGameObject* sender);
  // From the button: the question; from the dialog: the current profile deleted, or, when its
  // files could not be changed, the box saying so with the player kept.
  void OnDelete(cGameObject* sender);
  // The name entry again, with the text that was typed. An answer quicker than the entry's
  // disappearing keeps the retry until the entry has gone, then shows it.
  void OnCreateRetry(cGameObject* sender);
  void OnRenameRetry(cGameObject* sender);
  bool IsRetryPending() const { return mPendingRetry != kNoRetry; }
  // With no profile at all, asks whether to quit the game.
  void OnNameEntryCancel(cGameObject* sender);
  void OnQuitConfirmed(cGameObject* sender);

  const std::vector<cGameObject*>& GetEntries() const { return mEntries; }

 private:
  enum cRetry { kNoRetry, kCreateRetry, kRenameRetry };

  void PlayClickSound();
  void Retry(cRetry retry);
  void ShowPendingRetry();
  void AskForNewName(const std::string& editText);
  void AskForRename(const std::string& editText);
  void CreateFromDialog();
  void RenameFromDialog();
  void DeleteCurrent();
  // Selects the name and shows it; a failure is logged by the manager.
  void SelectAndRefresh(const std::u16string& name);

  std::vector<cGameObject*> mEntries;
  cObjectDelegateRef* mOnBack;
  cObjectDelegateRef* mOnCreateNew;
  // Played by every button and entry; nothing sets it yet.
  cSoundResourceRef mClickSound;
  // The name entry asked for again while it was still disappearing, with the text typed then.
  cRetry mPendingRetry = kNoRetry;
  std::string mRetryText;
};
