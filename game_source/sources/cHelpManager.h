#pragma once
// The help arrows ("help_manager"): a small modal window "help", made from the scene
// "window_help", that points at an object of the screen in one of three directions, may make a
// second object (the target) pulse, and stays until the player clicks. With a target only a click
// on the target dismisses it (on its box when it has no collision shape; any click when it is
// hidden or has no box either, with an error line naming it), and that click then reaches the
// target and the rest of the scene.
// A named help is shown once per player: dismissing it stores its name in the progress record's
// helpShown. There is one manager per process (GetHelpManager); the game screen builds it while
// loading, and the top-level location opens it, keeps it in front and closes it.

#include <map>
#include <string>

#include "source/windows/cGameWindow.h"

class cModalWindow;

class cHelpManager : public cGameWindow {
 public:
  static constexpr const char* kObjectName = "help_manager";
  static constexpr const char* kHelpWindowName = "help";
  static constexpr const char* kHelpScene = "window_help";
  // Direction keys and the arrows of the help window that show them.
  static constexpr const char* kDown = "d";
  static constexpr const char* kLeft = "lt";
  static constexpr const char* kRight = "rt";
  // Seconds after ShowHint in which a click does not dismiss the arrow.
  static constexpr float kDismissDelay = 0.3f;
  static constexpr int kSort = 100;
  static constexpr float kDepth = -1000;
  // The target's alpha runs between these at kPulseRate per second.
  static constexpr float kPulseLow = 0.4f;
  static constexpr float kPulseHigh = 1.0f;
  static constexpr float kPulseRate = 1.0f;

  // Hidden under the parent (when one is given) with the help window and its arrows built;
  // GetHelpManager gives it from here on. A missing "window_help" is logged and leaves no arrows.
  explicit cHelpManager(cGameObject* parent);
  ~cHelpManager() override;

  // Shows an arrow at the anchor, unless the name is not empty and the current player has
  // dismissed a help of that name before. The anchor's direct children get `light` "true" (their
  // lights highlight), the arrow of the direction key shows (none for another key), and the help
  // window opens at the anchor's x and y, z kDepth; the manager goes on top of the modal stack.
  void ShowHint(const std::string& name, cGameObject* anchor, const std::string& direction,
                cGameObject* target);

  // A click once the delay has run out (on the target, when one can be clicked) dismisses the arrow:
  // the name is stored as shown, the target alone gets the click, then the scene runs its input
  // and update twice with the click (the first time with IsPassingClick set). The scene's input
  // pass in progress ends there. Never gates.
  bool HandleInput() override;
  // The window's update, the delay, and the target's pulse.
  void Update(float dt) override;
  // An invisible container until ShowHint: the help window is hidden, and an arrow still up is
  // taken off the modal stack.
  void Open() override;
  // Off the modal stack (an arrow still up too), then the window's close.
  void Close() override;

  bool IsShowing() const { return mShowing; }
  bool IsPassingClick() const { return mPassingClick; }
  const std::string& GetHelpName() const { return mHelpName; }
  float GetDismissDelay() const { return mDismissDelay; }
  cGameObject* GetHighlightTarget() const { return mHighlightTarget; }
  cModalWindow* GetHelpWindow() const { return mHelpWindow; }
  // The arrow of the direction key; null for an unknown key or a missing arrow.
  cGameObject* GetArrow(const std::string& direction) const;

 private:
  // How a click is known to be on the target.
  enum class eTargetHit { kShape, kBox, kAnyClick };

  bool IsShownBefore(const std::string& name) const;
  // Its collision shape; without one its box; when it is hidden or has neither, any click.
  eTargetHit TargetHit() const;
  bool IsTargetClicked();
  // A level-2 line naming the target when it falls back to its box or to any click, once for
  // each fallback while the arrow shows.
  void LogTargetFallback(eTargetHit hit);
  void PlaceAtAnchor(cGameObject& anchor, const std::string& direction);
  void Dismiss();
  void LeaveModalStack();
  // The click goes on to the scene; the nested passes leave the outer walks' places in their
  // child lists stale, so the scene's input pass in progress ends.
  void PassClickOn();
  void PulseTarget(float dt);

  cModalWindow* mHelpWindow = nullptr;
  cGameObject* mHighlightTarget = nullptr;
  std::map<std::string, cGameObject*> mArrows;
  std::string mHelpName;
  eTargetHit mLoggedTargetHit = eTargetHit::kShape;
  float mDismissDelay = 0;
  bool mPassingClick = false;
  bool mShowing = false;
  bool mPulseUp = false;
};

// The help manager; null until it is built and after it is deleted. Set on the loading thread.
cHelpManager* GetHelpManager();
