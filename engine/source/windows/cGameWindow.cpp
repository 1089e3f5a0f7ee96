/*
 * Drives the window life cycle: Update runs the object's own update, then asks the step method of
 * the current state whether that phase is over and, if so, calls EnterState for the next one.
 * EnterState stores the state, shows or hides the window and starts the state's animation on both
 * channels. It records in mAnimationStarted whether anything actually started, and the three step
 * methods read that flag. Open and Close only play their sounds and jump straight to kAppear or
 * kDisappear, so they work from any state.
 */
#include "source/windows/cGameWindow.h"

#include "source/impl/cSceneResource.h"
#include "source/sound/cSoundSet.h"

namespace {

// The animation each state plays on entry; none for kHidden and kDone.
const char* AnimationOf(int32_t state) {
  switch (state) {
    case cGameWindow::kAppear:
      return "appear";
    case cGameWindow::kWorking:
      return "working";
    case cGameWindow::kDisappear:
      return "disappear";
    default:
      return nullptr;
  }
}

}  // namespace

cGameWindow::cGameWindow(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  // mState already starts at kHidden, so hiding here makes the object match that state before
  // anything opens it.
  SetVisible(false);
}

// The sound handles release their resources through the resource manager as they go.
cGameWindow::~cGameWindow() = default;

bool cGameWindow::LoadScene(const std::string& sceneName) {
  cSceneResourceRef scene;
  AssignSceneByName(sceneName, scene);
  if (!scene) return false;
  LoadFromNode(scene->GetRoot());
  return true;
}

bool cGameWindow::HandleInput() {
  if (mState != kWorking) return true;
  return cGameObject::HandleInput();
}

void cGameWindow::Update(float dt) {
  // The base update runs first, so the animations have advanced for this frame before the step
  // methods check whether they still play.
  cGameObject::Update(dt);
  switch (mState) {
    case kAppear:
      if (AppearStep(dt)) EnterState(kWorking);
      break;
    case kWorking:
      if (WorkingStep(dt)) EnterState(kDisappear);
      break;
    case kDisappear:
      if (DisappearStep(dt)) EnterState(kDone);
      break;
    case kDone:
      // kDone lasts a single update: the next one always moves to kHidden and hides the window.
      EnterState(kHidden);
      break;
    default:
      break;
  }
}

// With no "appear" in the scene, nothing started, so the phase ends on the very next update and
// the window goes straight to working.
bool cGameWindow::AppearStep(float) { return !mAnimationStarted || !IsPlayingOnEitherChannel("appear"); }

bool cGameWindow::WorkingStep(float) {
  // A "working" set to loop keeps playing, so this never returns true and the window works until
  // Close; if nothing started, it also never ends by itself.
  return mAnimationStarted && !ModelAnimation().IsAnyPlaying() && !ObjectAnimation().IsAnyPlaying();
}

bool cGameWindow::DisappearStep(float) { return !mAnimationStarted || !IsPlayingOnEitherChannel("disappear"); }

void cGameWindow::EnterState(int32_t state) {
  SetStateValue(state);
  switch (state) {
    case kHidden:
      SetVisible(false);
      break;
    case kAppear:
    case kWorking:
    case kDisappear:
      SetVisible(true);
      // The flag is false when the scene has no animation of that name on either channel, which
      // makes the appear and disappear phases end at once.
      mAnimationStarted = PlayOnBothChannels(AnimationOf(state));
      break;
    case kDone:
      // A window marked for deletion stays shown until its parent's next update deletes it.
      if (mDeleteOnClose) {
        MarkForDelete();
      } else {
        SetVisible(false);
      }
      // Runs after the window is hidden or marked, so an override sees the window already
      // finished.
      OnClosed();
      break;
    default:
      break;
  }
}

void cGameWindow::Open() {
  GetSoundSet()->Play(mOpenSound, false, 0);
  // A looped sound replaces the current music with the sound set's crossfade rather than cutting
  // it.
  if (mLoopedSound) GetSoundSet()->PlayMusic(mLoopedSound, GetSoundSet()->CrossfadeTime());
  EnterState(kAppear);
}

void cGameWindow::Close() {
  GetSoundSet()->Play(mCloseSound, false, 0);
  EnterState(kDisappear);
}

void cGameWindow::SetOpenSound(const std::string& soundName) { AssignSoundByName(mOpenSound, soundName); }

void cGameWindow::SetCloseSound(const std::string& soundName) { AssignSoundByName(mCloseSound, soundName); }

void cGameWindow::SetLoopedSound(const std::string& soundName) { AssignSoundByName(mLoopedSound, soundName); }

void cGameWindow::SetCallback(const std::string& path, const std::string& event, const cObjectDelegateRef& handler) {
  if (cGameObject* child = FindChildByPath(path)) child->SetEventHandler(event, handler);
}

void cGameWindow::SetCallbackRecursive(const std::string& name, const std::string& event,
                                       const cObjectDelegateRef& handler) {
  if (cGameObject* child = FindChildRecursive(name)) child->SetEventHandler(event, handler);
}

void cGameWindow::SetChildText(const std::string& path, const std::u16string& text) {
  if (cGameObject* child = FindChildByPath(path)) child->SetCString("text", text);
}

void cGameWindow::OnCloseClick(cGameObject*) { Close(); }

void cGameWindow::FireWithoutSender(const cObjectDelegateRef& entry) {
  if (!entry) return;
  cObjectDelegateRef running = entry;
  running->Invoke(nullptr);
}

bool cGameWindow::PlayOnBothChannels(const std::string& name) {
  ModelAnimation().Play(name);
  ObjectAnimation().PlayMotion(name);
  return IsPlayingOnEitherChannel(name);
}

bool cGameWindow::IsPlayingOnEitherChannel(const std::string& name) const {
  return ModelAnimation().IsPlaying(name) || ObjectAnimation().IsMotionPlaying(name);
}
