#pragma once
// A location: one scene of the adventure. A window holding the objects of the scene resource
// named like it, the named states of the scenario document named like it, the display texts of
// its objects (section = its name), the sounds it plays and its child locations (close-ups that
// open in front of it).
//
// The build runs in the constructor. Steps that only touch the new object tree (scene, object
// classes, scenario) may run on the location loader's thread; FinishTopLevelBuild (the global
// assignments, the panel, the start-up run) belongs to the thread the location joins the scene
// on. Until the loader exists the constructor runs it for a top-level location itself.
//
// Direct children of the scene are classified once: "ispy" exactly "true" makes a hidden-object
// candidate (grouped by display text, disabled, shown); "ignore" "true" nothing; every other
// child can be hovered and clicked, and starts shown and enabled only with "tooltip" "true".

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "source/sound/cResourceSound.h"
#include "source/windows/cGameWindow.h"
#include "sources/cBusyTracker.h"
#include "sources/cLocationFade.h"
#include "sources/scenario/HintTarget.h"

class cCamera;
class cCharacterSet;
class cComicsForm;
class cMeshInstance;
class cMovieForm;
struct LocationRecord;
class cGameProgress;
class cScenarioCommand;
class cStateDeclaration;
class cXmlNode;

class cLocationForm : public cGameWindow {
 public:
  static constexpr const char* kStartupState = "startup";
  static constexpr const char* kCloseButtonPath = "border/close";

  // Hidden-object candidates that share a display text.
  struct IspyGroup {
    std::u16string text;
    std::vector<cGameObject*> objects;
  };
  struct RandomSound {
    cSoundResourceRef sound;
    float weight = 0;
  };
  using cStateMap = std::map<std::string, std::unique_ptr<cStateDeclaration>>;

  // For the location loader: the build of a top-level location stops short of
  // FinishTopLevelBuild, which the attachment runs on the main thread.
  struct cFinishOnAttach {};
  static constexpr cFinishOnAttach kFinishOnAttach{};

  // Builds the location of that name; a child location (parent not null) is attached to its
  // parent at once. A missing scene leaves the location empty (logged); a missing or unparsable
  // scenario leaves it without states (logged).
  cLocationForm(cLocationForm* parent, const std::string& name);
  cLocationForm(cLocationForm* parent, const std::string& name, cFinishOnAttach);
  // A top-level location whose build was never finished (it never joined the scene) touches no
  // sound, cursor or progress record.
  ~cLocationForm() override;

  // The part of the build of a top-level location that must not run on the loader thread:
  // topLocation, locationToOpen and locationChangePending, the panel's cursor items, the start-up
  // run, and the progress record's current location. Without a scene only the assignments and
  // the record's location. The location then belongs to the current player's record.
  void FinishTopLevelBuild();
  // Whether the build (of the top-level location above) has been finished and the player it was
  // built for is still the current one: only then may the location write into the current
  // progress record.
  bool IsRecordCurrent() const;
  // Runs the action on the main thread once the location's build is finished there (at once when
  // it already is): for what scenario commands prepare on the panel while the scenario loads. The
  // actions run in the order given, before the start-up run or the restore.
  void RunWhenAttached(std::function<void()> action);

  // The window's life-cycle state.
  using cGameWindow::GetState;
  // Empty name: the current state. Otherwise the state of that name; null, with an error line,
  // when the scenario has none.
  cScenarioCommand* GetState(const std::string& name);
  // Makes the named state current; an unknown name leaves no current state and an empty name.
  void SetState(const std::string& name);
  bool HasState(const std::string& name) const { return mStates.count(name) != 0; }
  // The error line of a state the scenario names but does not have.
  void LogMissingState(const std::string& name) const;
  // Whether a scenario command should log that it found no object of that name: only the first
  // time in this build of the location, as conditions and hint passes ask again every frame and
  // would bury the first real error.
  bool ShouldReportMissingObject(const std::string& name) {
    return mReportedMissingObjects.insert(name).second;
  }

  // Shows the object at once and fades its alpha in (show) or out over cLocationFade::kLength;
  // the fade is tracked as busy. A fade out hides the object at its end. A fade still running on
  // the object stops.
  void StartFade(cGameObject* object, bool show);
  // Whether the object ends shown: as its running fade leaves it, else as it is now.
  bool EndsVisible(const cGameObject& object) const;
  // Advances every fade by dt; finished fades leave the list with their end state applied.
  void StepFades(float dt);
  // Ends every fade at once in its end state.
  void CompleteFades();
  // Items still fly into the inventory, or what the busy tracker follows still runs.
  bool IsBusy() const;
  void ClearBusy();
  cBusyTracker& Busy() { return mBusy; }

  // A direct child by exact name; with ".", component by component, where "parent" stands for
  // the parent location. Null when a component is missing.
  cGameObject* FindObject(const std::string& path) const;

  // The child location of that name, built (and attached under this one) on first request.
  cLocationForm* GetChildLocation(const std::string& name);

  // Shows and enables the hoverable objects by "tooltip", shows the candidates disabled, runs the
  // state "startup", clears every started flag and runs the child locations' start-up. A branch of
  // "startup" that waits becomes the current command only: when it ends without a "state", the
  // scenario rests rather than running its last step again.
  void RunStartup();

  // The display text of one of the location's objects; empty when there is none.
  std::u16string GetObjectText(const std::string& objectName) const;
  // Keeps a mesh instance of the inventory item so its model loads with the location.
  void PreloadItemModel(const std::string& item);
  void AddRandomSound(const std::string& soundName, float weight);

  // The current state's name and the bytes of its tree (Save) into the record. A location whose
  // start-up set no state has none: an empty name, with the start-up's tree while a branch of it
  // still waits. A state the scenario lacks is written by its name, so restoring it fails
  // cleanly and the location starts afresh.
  void WriteScenario(LocationRecord& record) const;
  // Makes the record's state current and restores its tree from the record's bytes (rewound
  // first); false when the state is missing or the bytes do not fit the tree. An empty name
  // restores no state, and the waiting start-up branch when the record holds one.
  bool ReadScenario(LocationRecord& record);

  // ---- Saved state ----

  // Stores this location and its child locations in the progress record under their names (the
  // state name, the current state's tree, every object's flags and running animations; for the
  // top-level location also the hidden-object page) and writes the profile once. Nothing when
  // the record is not the one the location was built for. False when the profile could not be
  // written.
  bool SaveState();
  // Brings this location and its child locations back from the progress record: each one's saved
  // state becomes current with its current command, and every object gets its saved flags and
  // animations. Everything is checked before anything is applied: false, with the locations and
  // objects untouched, when a location has no record or no saved state, a state or a command of
  // the saved tree no longer fits the scenario, or an object of the scene has no record.
  bool RestoreSavedState();

  // ---- Input and the per-frame update ----

  // Hover, click and zoom tests, and the debug keys F2, F5 and F6: true (the children take no
  // input) only when the location is no longer working when it ends.
  bool HandleInput() override;
  // Cursor shape, outside clicks of a zoom, random sounds, the scenario step, the debug keys F3
  // and F4, the window's life cycle, the fades, the cursor item's drop and the location change.
  void Update(float dt) override;
  // The reaction to a click that no scenario branch took while an item is on the cursor: one of
  // "wrong1" to "wrong15" of the dialogue "special", unless a dialogue is active.
  void PlayWrongClick();
  // The hint targets of the current state: with an empty object name all of them, sorted by kind
  // (a stable sort); with a name only those for that object and of that kind.
  void CollectHintTargets(const std::string& objectName, std::vector<HintTarget>& targets, int32_t kind);
  // The close button's handler: closes the location unless a child location is open.
  void OnCloseClick(cGameObject* sender);

  bool IsTopLevel() const { return mParentLocation == nullptr; }
  cLocationForm* GetParentLocation() const { return mParentLocation; }
  bool HasScene() const { return mHasScene; }
  const cStateMap& GetStates() const { return mStates; }
  cScenarioCommand* GetCurrentState() const { return mCurrentState; }
  const std::string& GetStateName() const { return mStateName; }
  cScenarioCommand* GetCurrentCommand() const { return mCurrentCommand; }
  void SetCurrentCommand(cScenarioCommand* command) { mCurrentCommand = command; }
  const std::vector<cGameObject*>& GetObjects() const { return mObjects; }
  const std::vector<cGameObject*>& GetHoverObjects() const { return mHoverObjects; }
  const std::vector<IspyGroup>& GetIspyCandidates() const { return mIspyCandidates; }
  cGameObject* GetBackground() const { return mBackground; }
  bool IsJustClose() const { return mJustClose; }
  const std::list<cLocationFade>& GetFades() const { return mFades; }
  const std::vector<cLocationForm*>& GetChildLocations() const { return mChildLocations; }
  const std::vector<RandomSound>& GetRandomSounds() const { return mRandomSounds; }
  float GetRandomSoundWeightSum() const { return mRandomSoundWeightSum; }
  size_t GetItemModelCount() const { return mItemModels.size(); }
  const cSoundResourceRef& GetFoundSound() const { return mFoundSound; }
  cLocationForm* GetOpenChild() const { return mOpenChild; }
  // The character sets of the location by name; characters join them while the scene loads.
  std::map<std::string, cCharacterSet*>& CharacterSets() { return mCharacterSets; }
  void ForgetOpenChild() { mOpenChild = nullptr; }
  bool IsClosed() const { return mClosed; }

  // ---- Life cycle, child locations, pop-ups and the click state ----

  // How long a child location fades in and out.
  static constexpr float kChildFadeTime = 0.15f;
  // Delay before the cursor shape is first chosen after Open.
  static constexpr float kHoverDelay = 0.5f;
  // Where a top-level location's Open puts the dialogue manager.
  static constexpr float kDialogDepth = -1050;
  static constexpr const char* kPageTurnTargetPath = "rt/target";
  // The debug keys ask for "location" followed by a number from 1 to this.
  static constexpr int kLastLocationNumber = 14;
  // The name's first characters before the number the debug keys read.
  static constexpr size_t kLocationNumberOffset = 8;
  static constexpr int kWrongClickLines = 15;

  // Appears and runs the scenario once. A top-level location first allows hints, stops every
  // sound, opens its page-turn window at the origin and brings the dialogue manager to the front;
  // every location starts the progress record's music and those of its looped sounds that are
  // not playing yet.
  void Open() override;
  // A top-level location becomes replacedLocation: without a pending location change it
  // disappears with its page-turn window; with one it goes black and transparent at once and the
  // panel and the dialogue manager close. A child location disappears. Running fades end in
  // their end state.
  void Close() override;
  // Nothing when the form already is in the state. Appear and disappear start the child
  // location's fade (none for the top-level location); working plays "main" on both channels.
  void EnterState(int32_t state) override;
  // A child location fades in over kChildFadeTime before the window's own appear step.
  bool AppearStep(float dt) override;
  // The top-level location is done once its page-turn window's "disappear" has ended; the panel
  // and the dialogue manager then close and hide at once. A child location fades out over
  // kChildFadeTime before the window's own disappear step.
  bool DisappearStep(float dt) override;
  // The top-level location has finished closing.
  void OnClosed() override;
  // While a minigame opened from this location is shown, only the minigame is drawn.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

  // Clears the panel's tooltip, sets the cursor "cursor", and opens the child in front of this
  // location; it is openChild until the update sees it hidden.
  void OpenChildLocation(cLocationForm* child);
  // The pop-up of that name, made (as a child of this location) on first request.
  cComicsForm* GetComics(const std::string& name);
  cMovieForm* GetMovie(const std::string& name);
  // Clears the panel's tooltip and opens the pop-up made earlier; null for a name never made.
  cComicsForm* ShowComics(const std::string& name);
  cMovieForm* ShowMovie(const std::string& name);

  // Stops every sound, closes the top-level location for the travel map and closes the shared
  // dialogs.
  void OpenMap();
  // Stops every sound; the top-level location closes (keepScreen false: as for a location change;
  // true: with its page-turn window); the main menu opens; the cursor becomes "cursor".
  void BackToMainMenu(bool keepScreen);

  // ---- The panel's side ----

  // Gives the aim to the panel with its text "aims\<location>\<aim>" and the number.
  void AddAim(const std::string& aim, int32_t arg);
  // Gives count of the item to the panel's inventory. When the last clicked name is a direct child
  // the item flies in from the centre of that object's box; otherwise it is added at the origin
  // without a flight.
  void AddInventoryFromClick(const std::string& item, int32_t count);
  // The object at the dotted path follows the mouse; its path from the top-level location is
  // kept in the progress record.
  void AddToCursor(const std::string& path);
  // The object goes back and leaves the record's list; an empty path releases all of them.
  void RemoveFromCursor(const std::string& path);
  // Opens the panel last among its siblings at z -1000 with this location's clothes and the
  // record's carried objects, or closes it; the record remembers which.
  void ShowPanel(bool show);
  // The dotted path of a descendant from the top-level location (which it leaves out).
  std::string PathFromTop(const cGameObject& object) const;

  // ---- Hidden-object mode and hints ----

  // The first help arrow comes this long after the page opened, the next this long after the
  // last find, then one every kIspyHelpRepeat while nothing is found.
  static constexpr float kIspyHelpFirst = 9;
  static constexpr float kIspyHelpAfterFind = 20;
  static constexpr float kIspyHelpRepeat = 30;
  // A found object's matrix is handed to the panel moved this far in z (towards the camera).
  static constexpr float kFoundDepthShift = -100;
  static constexpr const char* kIspyOpenMotion = "ispy_open";
  static constexpr const char* kIspyCloseMotion = "ispy_close";
  // The first i-spy help arrow points at this direct child of the top-level location.
  static constexpr const char* kFirstIspyArrowTarget = "indian";
  // The timed help arrows point at this child of the panel.
  static constexpr const char* kIspyArrowTarget = "help_hint";

  // Lists a visible direct child under its display text: it joins (once) the group of that text
  // and the panel's item list counts it (every time). Anything else adds nothing.
  void AddIspyItem(const std::string& name);
  // Up to count candidate groups chosen at random whose text is not listed yet and whose first
  // object is visible: their objects are enabled and listed. Always on the top-level location.
  void AddRandomIspyItems(uint32_t count);
  // Opens the page (the panel shows it; the page's pictures whose objects are visible become the
  // items to find) or closes it. Always on the top-level location's data.
  void SetIspyOpen(const std::string& page, bool open);
  // Enters collecting mode, unless it is on or there is nothing to find; the first time in a
  // profile, with the help enabled, an arrow points at "indian".
  void StartIspyCollect();
  // The hint button's request: the next item to find while the page is open, else the first hint
  // target of the current state (an open child location answers first); a close-up without
  // targets points at its way out. Whether the request was answered.
  bool UseHint();

  const std::vector<IspyGroup>& GetIspyGroups() const { return mIspyGroups; }
  uint32_t GetIspyTotal() const { return mIspyTotal; }
  void SetIspyTotal(uint32_t total) { mIspyTotal = total; }
  uint32_t GetIspyFound() const { return mIspyFound; }
  void SetIspyFound(uint32_t found) { mIspyFound = found; }
  float GetIspyHelpTimer() const { return mIspyHelpTimer; }
  bool IsIspyHelpEnabled() const { return mIspyHelpEnabled; }
  void SetIspyHelpEnabled(bool enabled) { mIspyHelpEnabled = enabled; }

  // The window whose "rt/target" the location is attached under (where the loader posts a
  // top-level location); null elsewhere.
  cGameWindow* FindPageTurnWindow() const;

  const std::string& GetClickedName() const { return mClickedName; }
  const std::string& GetHoverName() const { return mHoverName; }
  const std::string& GetLastClickedName() const { return mLastClickedName; }
  void SetClickedName(const std::string& name) { mClickedName = name; }
  // Where the next item given flies from.
  void SetLastClickedName(const std::string& name) { mLastClickedName = name; }
  bool IsClickConsumed() const { return mClickConsumed; }
  void SetClickConsumed(bool consumed) { mClickConsumed = consumed; }
  // The hovered object offers a close-up (the cursor shows "lens").
  bool IsLensShown() const { return mLensShown; }
  void SetLensShown(bool shown) { mLensShown = shown; }
  bool IsJustOpened() const { return mJustOpened; }
  void SetJustOpened(bool justOpened) { mJustOpened = justOpened; }
  bool IsClickedThisFrame() const { return mClickedThisFrame; }
  void SetClickedThisFrame(bool clicked) { mClickedThisFrame = clicked; }
  bool IsUpdatedSinceOpen() const { return mUpdatedSinceOpen; }
  void SetUpdatedSinceOpen(bool updated) { mUpdatedSinceOpen = updated; }
  bool IsRandomSoundsOn() const { return mRandomSoundsOn; }
  void SetRandomSoundsOn(bool on) { mRandomSoundsOn = on; }
  float GetRandomSoundPeriod() const { return mRandomSoundPeriod; }
  void SetRandomSoundPeriod(float seconds) { mRandomSoundPeriod = seconds; }
  float GetRandomSoundTimer() const { return mRandomSoundTimer; }
  float GetHoverDelay() const { return mHoverDelay; }
  float GetWindowFade() const { return mWindowFade; }
  const cSoundResourceRef& GetMusic() const { return mMusic; }
  cGameObject* GetOpenMiniGame() const { return mOpenMiniGame; }
  void SetOpenMiniGame(cGameObject* miniGame) { mOpenMiniGame = miniGame; }

 private:
  bool LoadSceneObjects();
  void TakeBackground();
  void ClassifyObjects();
  void AddIspyCandidate(cGameObject* object);
  void LoadScenario();
  void AddState(const cXmlNode& element);
  // Start-up steps of the progress record and the panel, for a top-level location.
  void ResetProgressForStartup();
  void ResetObjectsForStartup();
  void MarkFinished();
  const cLocationForm& TopOfTree() const;

  // ---- Saved state ----
  void StoreState(cGameProgress& progress) const;
  void StoreIspyState(cGameProgress& progress) const;
  // Makes the saved states current with their current commands, here and in the child
  // locations; false when a record, a state or a command of a saved tree does not fit.
  bool TakeSavedScenarios(cGameProgress& progress);
  bool MatchesSavedObjects(const cGameProgress& progress) const;
  void ApplySavedObjects(const cGameProgress& progress);
  // Back to no current state and no current command, as built.
  void ForgetScenarioPosition();
  // The record of a location with no current state: nothing to restore, or the start-up's branch
  // that was waiting.
  bool ReadStartupBranch(LocationRecord& record);
  // The build's step after a restore: the saved inventory and hidden-object page are given back.
  void GiveBackSavedPlay();
  bool IsListedIspyItem(const std::string& name) const;
  // The build's choice at attach time: the saved state, or the start-up run.
  void RestoreOrStartUp();

  cLocationForm* mParentLocation = nullptr;
  bool mHasScene = false;
  // The build has been finished on the main thread (a child: with its top-level location).
  bool mFinished = false;
  // The player whose record the location was built for.
  std::u16string mRecordOwner;
  std::vector<std::function<void()>> mAttachActions;

  float mRandomSoundWeightSum = 0;
  std::vector<RandomSound> mRandomSounds;
  std::vector<std::unique_ptr<cMeshInstance>> mItemModels;
  std::list<cLocationFade> mFades;
  uint64_t mNextFadeSerial = 1;
  std::vector<cGameObject*> mObjects;
  std::vector<IspyGroup> mIspyCandidates;
  std::vector<IspyGroup> mIspyGroups;
  std::vector<cLocationForm*> mChildLocations;
  cBusyTracker mBusy{this, mFades};
  cSoundResourceRef mFoundSound;
  bool mJustClose = false;
  std::vector<cGameObject*> mHoverObjects;
  cStateMap mStates;
  bool mClosed = false;
  cScenarioCommand* mCurrentState = nullptr;
  cScenarioCommand* mCurrentCommand = nullptr;
  std::string mStateName;
  // The state last asked for that the scenario lacks; empty once a state is current.
  std::string mMissingStateName;
  // Object names the scenario asked for and this build has not got, each logged once.
  std::set<std::string> mReportedMissingObjects;
  cGameObject* mBackground = nullptr;
  cLocationForm* mOpenChild = nullptr;
  // Children of the location; not owned.
  std::map<std::string, cCharacterSet*> mCharacterSets;

  // ---- Life cycle, child locations, pop-ups and the click state ----
  void OpenTopLevelServices();
  // Open's panel step: shown or closed as the progress record says.
  void ShowPanelAsRecorded();
  void StartRecordedSounds();
  void CloseTopLevel();
  void ReleaseCursorObjects();
  // The panel, the dialogue manager and the help manager close; hideAtOnce skips the panel's and
  // the dialogue manager's disappear animations.
  static void CloseServices(bool hideAtOnce);

  // ---- Input and the per-frame update ----
  bool IsInputPaused() const;
  void RestartOnDebugKey();
  // F5 and F6 on the top-level location; whether a change was asked for.
  bool AskForNeighbourOnDebugKey();
  void TakeHoverAndClick();
  cGameObject* FindHoveredObject();
  void UpdateWhileLeaving(float dt);
  void UpdateCursorShape(float dt);
  bool CloseOnOutsideClick();
  void AdvanceRandomSounds(float dt);
  bool IsScenarioStepAllowed() const;
  void RunScenarioStep();
  void ReadUpdateDebugKeys();
  void EndIspyCollecting();

  // ---- Hidden-object mode and hints ----
  cLocationForm* TopLevel();
  void ListPageItems();
  void CloseIspyPage();
  // The collecting click: on a press (not while the page opens) the nearest object to find
  // under the pointer is found.
  void TakeIspyClick();
  cGameObject* FindIspyWinner();
  void FindIspyObject(cGameObject* object);
  void StepIspyHelp(float dt);
  bool IsIspyCollectDone() const;
  bool UseHintOnTargets();
  void ChangeLocation();
  void DeleteWhenClosed();

  float mRandomSoundPeriod = 0;
  float mRandomSoundTimer = 0;
  float mHoverDelay = 0;
  float mWindowFade = 0;
  bool mRandomSoundsOn = false;
  bool mLensShown = false;
  bool mUpdatedSinceOpen = false;
  bool mJustOpened = false;
  bool mClickConsumed = false;
  bool mClickedThisFrame = false;
  cSoundResourceRef mMusic;
  std::map<std::string, cComicsForm*> mComics;
  std::map<std::string, cMovieForm*> mMovies;
  cGameObject* mOpenMiniGame = nullptr;
  std::string mClickedName;
  std::string mHoverName;
  std::string mLastClickedName;

  // ---- Hidden-object mode and hints ----
  uint32_t mIspyTotal = 0;
  uint32_t mIspyFound = 0;
  float mIspyHelpTimer = 0;
  bool mIspyHelpEnabled = false;
};

// The top-level location; null while there is none. Set by its build, cleared by its destructor.
extern std::atomic<cLocationForm*> topLocation;
// The newest top-level location built and not opened yet (the travel map opens it).
extern std::atomic<cLocationForm*> locationToOpen;
// The scenario (or a debug key) asked for another location: pendingLocationName.
extern std::atomic<bool> locationChangePending;
extern std::string pendingLocationName;
// The top-level location that is closing because another replaces it or the game ends; deleted
// once closed. Cleared by the destructor of the location it names.
extern std::atomic<cLocationForm*> replacedLocation;
// The hidden-object collecting mode: clicks find objects and the scenarios pause. Main thread.
extern bool ispyCollecting;
// The hidden-object page is open in the panel's diary: no light is drawn. Main thread.
extern bool ispyPageOpen;
