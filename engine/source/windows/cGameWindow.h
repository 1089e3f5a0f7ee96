#pragma once
// The base of every window: a scene object whose children come from a scene resource, with a
// five-state life cycle driven by named animations on both channels ("appear", "working",
// "disappear"), optional open and close sounds, and helpers to bind children's events.
//
// A window is built hidden in state kHidden. Open shows it and plays "appear"; once that has
// ended it works ("working") until Close, or until a "working" that plays once has ended with
// every other animation of its visible subtree; then it plays "disappear" and is done: hidden,
// or marked for deletion when it is to be deleted on close, and OnClosed runs. Children take
// input only while the window works. Main thread only, once the window is in the scene.

#include <cstdint>
#include <string>

#include "source/impl/cGameObject.h"
#include "source/sound/cResourceSound.h"

class cGameWindow : public cGameObject {
 public:
  enum State : int32_t {
    kHidden = 0,
    kAppear = 1,
    kWorking = 2,
    kDisappear = 3,
    kDone = 4,
  };

  // The window is hidden and in state kHidden.
  cGameWindow(const std::string& name, cGameObject* parent);
  ~cGameWindow() override;

  // Builds the children from the scene resource of that name; false (and nothing built) when no
  // such scene is registered.
  bool LoadScene(const std::string& sceneName);

  // While working fires "on_input" and lets the children take input; in every other state the
  // children take none.
  bool HandleInput() override;
  // The object's update, then at most one step of the life cycle.
  void Update(float dt) override;

  // Whether the appear phase is over: at once when entering it started no animation, else as
  // soon as "appear" plays on neither channel.
  virtual bool AppearStep(float dt);
  // Whether the working phase is over: only when entering it started an animation and nothing
  // at all plays any more on either channel.
  virtual bool WorkingStep(float dt);
  virtual bool DisappearStep(float dt);
  // Called when the window reaches kDone.
  virtual void OnClosed() {}
  // Stores the state and nothing else.
  virtual void SetStateValue(int32_t state) { mState = state; }
  virtual void EnterState(int32_t state);
  // Plays the open sound and the looped sound (as music), then appears: from any state, so an
  // open window appears again.
  virtual void Open();
  // Plays the close sound, then disappears: from any state, so a hidden window shows itself for
  // its disappear animation.
  virtual void Close();

  // An empty or unknown sound name leaves the sound empty.
  void SetOpenSound(const std::string& soundName);
  void SetCloseSound(const std::string& soundName);
  // Started as music by Open; no window of the engine sets one.
  void SetLoopedSound(const std::string& soundName);

  // Binds the delegate to the named event of the descendant at the "/" path of direct-child
  // names; a missing descendant binds nothing.
  void SetCallback(const std::string& path, const std::string& event, const cObjectDelegateRef& handler);
  // The same for the first descendant of that name, depth first.
  void SetCallbackRecursive(const std::string& name, const std::string& event, const cObjectDelegateRef& handler);
  // Sets the "text" property (stored as UTF-8) of the descendant at the path, when there is one.
  void SetChildText(const std::string& path, const std::u16string& text);
  // A handler for close buttons: Close, as the window's class has it.
  void OnCloseClick(cGameObject* sender);

  int32_t GetState() const { return mState; }
  bool IsAnimationStarted() const { return mAnimationStarted; }
  // Owners set it for windows that are to be destroyed once closed.
  void SetDeleteOnClose(bool deleteOnClose) { mDeleteOnClose = deleteOnClose; }
  bool IsDeleteOnClose() const { return mDeleteOnClose; }

  const cSoundResourceRef& GetOpenSound() const { return mOpenSound; }
  const cSoundResourceRef& GetCloseSound() const { return mCloseSound; }

 protected:
  // Invokes a bound handler with no sender; the copy keeps the delegate alive while it runs.
  static void FireWithoutSender(const cObjectDelegateRef& entry);
  // The named animation on the model channel and the motion channel of the whole subtree;
  // whether either plays it now.
  bool PlayOnBothChannels(const std::string& name);
  // Whether either channel plays the named animation in the window or a visible descendant.
  bool IsPlayingOnEitherChannel(const std::string& name) const;

 private:
  cSoundResourceRef mOpenSound;
  cSoundResourceRef mCloseSound;
  int32_t mState = kHidden;
  bool mAnimationStarted = false;
  bool mDeleteOnClose = false;
  cSoundResourceRef mLoopedSound;
};
