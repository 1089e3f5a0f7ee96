#pragma once
// The one window that plays the game's dialogues ("dialog_manager"): speaker figures slide in, a
// speech cloud shows one line at a time, a click at least lineTimer after a line goes on (the
// skip button drops the rest), and the figures slide out again. The dialogues come from the
// document "strings"; there is one speaker window per speaker named there, built from the scene
// of that name. While a dialogue runs (IsActive) the scenario waits and the panel and the
// minigames ignore clicks.
//
// Built on the game screen's loading thread, off-scene; it joins the scene under the page-turn
// window's "rt/target" through the scene's post queue. Everything else runs on the main thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source/windows/cGameWindow.h"
#include "sources/DialogTable.h"

class cDialogManager : public cGameWindow {
 public:
  static constexpr const char* kObjectName = "dialog_manager";
  // Seconds after a line is shown in which clicks do not go on.
  static constexpr float kLineDelay = 0.2f;
  static constexpr float kDepth = -1500;
  static constexpr int kSort = 10;

  // Reads "strings", builds the skip button and the speakers, and posts the manager under the
  // page-turn window's "rt/target" (under the default camera, with a level-2 line, when that is
  // missing). GetDialogManager gives it once it is built.
  explicit cDialogManager(cGameObject* pageTurnWindow);
  ~cDialogManager() override;

  // Queues the entry's lines (or the lines of the entry it is an alias of) and brings in their
  // speakers; while the manager is hidden it is remembered for the next Open instead, a later
  // request replacing it.
  void Play(const std::string& dialog, const std::string& entry);
  // Lines queued, or a speaker of the current dialogue still visible.
  bool IsActive() const;
  // On a location change: the speakers go at once, and the queued lines with them.
  void Stop();
  // The skip button's handler: drops the queued lines, so the ending starts.
  void Skip(cGameObject* sender);
  // From now on a request for the entry plays the other entry.
  void SetAlias(const std::string& entry, const std::string& playedInstead);

  // A click once lineTimer has run out lets the next line come; the children keep their input.
  bool HandleInput() override;
  void Update(float dt) override;
  // Plays a request that waited while the manager was hidden; the skip button starts hidden.
  void Open() override;
  // The window's close, then as Stop: the speakers and the queued lines go.
  void Close() override;

  const cDialogTable& Dialogs() const { return mDialogs; }
  // The speaker's window; null for a name no line of the document has.
  cGameWindow* GetSpeaker(const std::string& name) const;
  cGameObject* GetSkipButton() const { return mSkipButton; }
  size_t QueuedLines() const { return mQueue.size(); }
  const std::vector<cGameWindow*>& Shown() const { return mShown; }
  cGameWindow* GetCurrentSpeaker() const { return mCurrent; }

 private:
  void BuildSpeakers();
  void ShowNextLine();
  // Whether the queue's end closes a dialogue: its current speaker still shows, or no line has
  // shown yet but speakers have come in.
  bool IsEnding() const;
  // One step of the ending: each speaker rests in "dialogue_stop", then plays "move_out"; true
  // in the step that sends the last of them out (they slide out after it).
  bool EndStep();
  void PlayOnSpeaker(cGameWindow* speaker, const std::string& animation);
  void SetSkipShown(bool shown);

  std::string mPendingDialog;
  std::string mPendingEntry;
  cDialogTable mDialogs;
  std::map<std::string, cGameWindow*> mSpeakers;
  std::map<std::string, std::string> mAliases;
  std::vector<cDialogLine> mQueue;
  std::vector<cGameWindow*> mShown;
  cGameWindow* mCurrent = nullptr;
  cGameObject* mSkipButton = nullptr;
  // What each speaker was last told to play of the dialogue's animations: the speaker windows'
  // motions live on their children, so this, not a player of their own, says where they rest.
  std::map<const cGameWindow*, std::string> mLastPlayed;
  bool mAdvance = false;
  bool mEntering = false;
  float mLineTimer = 0;
};

// The game's dialogue manager; null before it is built and after it is deleted.
cDialogManager* GetDialogManager();
