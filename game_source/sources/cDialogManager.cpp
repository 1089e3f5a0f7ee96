/*
 * Runs each dialogue from Update. Play queues lines and sends their speakers in with "move_in",
 * and Update waits until none is animating. Each click after kLineDelay then puts the front line
 * into its speaker's cloud, and an empty queue drives EndStep until every shown speaker has played
 * "move_out". A request made while hidden waits for Open, and Close and Stop drop everything. An
 * atomic pointer publishes the manager only once it is built.
 */
#include "sources/cDialogManager.h"

#include <algorithm>
#include <atomic>

#include "platform/render/D3dxMath.h"
#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"

namespace {

const char* const kSourceFile = "sources\\cDialogManager";
const char* const kTarget = "rt/target";

// Set on the loading thread that builds the manager, read on the main thread.
std::atomic<cDialogManager*> dialogManager{nullptr};

// The speech cloud's text: "cloud/text", else a direct child "text".
cGameObject* TextOf(cGameWindow& speaker) {
  if (cGameObject* text = speaker.FindChildByPath("cloud/text")) return text;
  return speaker.FindChild("text");
}

}  // namespace

cDialogManager* GetDialogManager() { return dialogManager.load(); }

cDialogManager::cDialogManager(cGameObject* pageTurnWindow) : cGameWindow(kObjectName, nullptr) {
  mSkipButton = new cGameObject("skip", this);
  cSceneResourceRef skipScene;
  AssignSceneByName("skip_button", skipScene);
  if (skipScene) mSkipButton->LoadFromNode(skipScene->GetRoot());
  // The button gets its content from the scene "skip_button" when that exists; its click reaches
  // Skip through the callback on the path "skip/skip".
  SetCallback("skip/skip", "on_click", MakeDelegate(this, &cDialogManager::Skip));
  mDialogs = LoadDialogTable();
  BuildSpeakers();
  // Handed out only once built: the main thread may ask for it while this thread still builds.
  dialogManager.store(this);
  cGameObject* target = pageTurnWindow != nullptr ? pageTurnWindow->FindChildByPath(kTarget) : nullptr;
  if (target == nullptr) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The page-turn window has no %s: dialogues go under the camera",
          kTarget);
    target = GetGameScene()->GetDefaultCamera();
  }
  GetGameScene()->AddObject(this, target);
}

cDialogManager::~cDialogManager() {
  cDialogManager* expected = this;
  // Clears the global only while it still points at this manager, so deleting an older manager
  // cannot erase a newer one.
  dialogManager.compare_exchange_strong(expected, nullptr);
}

void cDialogManager::BuildSpeakers() {
  for (const auto& [dialogName, entries] : mDialogs) {
    for (const auto& [entryName, lines] : entries) {
      for (const cDialogLine& line : lines) {
        // Speakers are keyed by name across all dialogues and entries, so a speaker used in many
        // lines gets one window.
        if (mSpeakers.count(line.speaker) != 0) continue;
        auto* speaker = new cGameWindow(line.speaker, this);
        if (!speaker->LoadScene(line.speaker)) {
          LogAt(cLog::kError, kSourceFile, __LINE__, "The speaker %s has no scene: its window stays empty",
                line.speaker.c_str());
        }
        mSpeakers[line.speaker] = speaker;
      }
    }
  }
}

cGameWindow* cDialogManager::GetSpeaker(const std::string& name) const {
  const auto found = mSpeakers.find(name);
  return found == mSpeakers.end() ? nullptr : found->second;
}

void cDialogManager::Play(const std::string& dialog, const std::string& entry) {
  if (!IsVisible()) {
    mPendingDialog = dialog;
    mPendingEntry = entry;
    return;
  }
  GetCursorManager()->SetCursor("dialog");
  const auto alias = mAliases.find(entry);
  // An alias is looked up once and not followed further: its own alias is not applied.
  const std::string& played = alias == mAliases.end() ? entry : alias->second;
  const auto entries = mDialogs.find(dialog);
  if (entries != mDialogs.end()) {
    const auto lines = entries->second.find(played);
    // Lines are appended to any already queued, so a request during a running dialogue extends it;
    // an unknown dialogue or entry adds nothing.
    if (lines != entries->second.end()) mQueue.insert(mQueue.end(), lines->second.begin(), lines->second.end());
  }
  for (const cDialogLine& line : mQueue) {
    cGameWindow* speaker = GetSpeaker(line.speaker);
    // Each speaker opens and slides in once, at its first queued line; a name without a window is
    // passed over.
    if (speaker == nullptr || std::find(mShown.begin(), mShown.end(), speaker) != mShown.end()) continue;
    mShown.push_back(speaker);
    speaker->Open();
    PlayOnSpeaker(speaker, "move_in");
  }
  // mAdvance lets the first line show without a click, but only after mEntering has seen every
  // speaker finish sliding in.
  mAdvance = true;
  mEntering = true;
  SetSortRecursive(kSort);
  SetSkipShown(mQueue.size() > 1);
}

bool cDialogManager::IsActive() const {
  return !mQueue.empty() ||
         std::any_of(mShown.begin(), mShown.end(), [](const cGameWindow* speaker) { return speaker->IsVisible(); });
}

void cDialogManager::Stop() {
  for (cGameWindow* speaker : mShown) speaker->EnterState(kHidden);
  mShown.clear();
  mQueue.clear();
  mCurrent = nullptr;
  SetSkipShown(false);
}

void cDialogManager::Skip(cGameObject*) {
  mQueue.clear();
  mAdvance = true;
  SetSkipShown(false);
}

void cDialogManager::SetAlias(const std::string& entry, const std::string& playedInstead) {
  mAliases[entry] = playedInstead;
}

bool cDialogManager::HandleInput() {
  // mLineTimer is set to kLineDelay for each line and counts down in Update, so clicks within 0.2
  // s of a line are ignored.
  if (mLineTimer < 0 && IsLeftButtonPressed()) mAdvance = true;
  return false;
}

void cDialogManager::Update(float dt) {
  mLineTimer -= dt;
  cGameWindow::Update(dt);
  if (mEntering) {
    mEntering = std::any_of(mShown.begin(), mShown.end(), [](const cGameWindow* speaker) { return speaker->IsAnimating(); });
    return;
  }
  if (!mQueue.empty() && mAdvance) {
    ShowNextLine();
  } else if (mQueue.empty() && mAdvance && IsEnding()) {
    // With the queue empty, each Update runs one EndStep until it reports all speakers sent out;
    // mAdvance, set by the last click or by Skip, stays true meanwhile.
    if (EndStep()) {
      mShown.clear();
      mCurrent = nullptr;
    }
  }
}

void cDialogManager::ShowNextLine() {
  mLineTimer = kLineDelay;
  mAdvance = false;
  // A copy, since the erase below would leave a reference to the removed element.
  const cDialogLine line = mQueue.front();
  mQueue.erase(mQueue.begin());
  cGameWindow* speaker = GetSpeaker(line.speaker);
  // Only a change of speaker plays the stop and start pair, so consecutive lines by one speaker
  // keep its animation running.
  if (speaker != mCurrent) {
    if (mCurrent != nullptr) PlayOnSpeaker(mCurrent, "dialogue_stop");
    if (speaker != nullptr) PlayOnSpeaker(speaker, "dialogue_start");
    mCurrent = speaker;
  }
  // A line whose speaker has no window leaves mCurrent null and sets no text.
  if (speaker == nullptr) return;
  if (cGameObject* text = TextOf(*speaker)) text->SetCString("text", line.text);
}

// A skip before the first line has shown leaves no current speaker, yet the speakers that slid in
// must still go, or the dialogue would stay active for good.
bool cDialogManager::IsEnding() const {
  return mCurrent != nullptr ? mCurrent->IsVisible() : !mShown.empty();
}

bool cDialogManager::EndStep() {
  bool done = true;
  for (cGameWindow* speaker : mShown) {
    // Trace: a speaker last on "dialogue_stop" gets "move_out" and leaves done true. A speaker
    // last on "move_in" first gets "dialogue_stop" and makes the step return false, then goes out
    // in a later step once that has finished.
    const std::string& last = mLastPlayed[speaker];
    if (speaker->IsAnimating()) {
      done = false;
    } else if (last == "dialogue_stop") {
      PlayOnSpeaker(speaker, "move_out");
    } else if (last != "move_out") {
      PlayOnSpeaker(speaker, "dialogue_stop");
      done = false;
    }
  }
  SetSkipShown(false);
  return done;
}

void cDialogManager::PlayOnSpeaker(cGameWindow* speaker, const std::string& animation) {
  speaker->ModelAnimation().Play(animation);
  speaker->ObjectAnimation().PlayMotion(animation);
  mLastPlayed[speaker] = animation;
}

void cDialogManager::SetSkipShown(bool shown) { mSkipButton->SetVisible(shown); }

void cDialogManager::Open() {
  cGameWindow::Open();
  D3DXMATRIX place;
  D3DXMatrixTranslation(&place, 0, 0, kDepth);
  SetWorldMatrix(place);
  // Open resets the line state, so a reopened manager waits for no stale click or entering phase.
  mLineTimer = 0;
  mAdvance = false;
  mEntering = false;
  mCurrent = nullptr;
  if (!mPendingDialog.empty() && !mPendingEntry.empty()) {
    Play(mPendingDialog, mPendingEntry);
    mPendingDialog.clear();
    mPendingEntry.clear();
  }
  // Comes after the pending Play, so a pending dialogue starts with the skip button hidden even
  // when it has several lines.
  SetSkipShown(false);
}

// Only the top-level location's close closes the manager, and what opens next is built afresh
// (or is another location, or another player's): the dialogue goes with the location, as on a
// location change. Kept lines would hold the game in a dialogue that nobody sees.
void cDialogManager::Close() {
  cGameWindow::Close();
  Stop();
}
