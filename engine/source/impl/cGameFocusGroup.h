#pragma once
// A keyboard focus among the direct children (keyword "focus_group"). The previous and next keys
// (left and right, or up and down when "vertical"), or mouse movement in their directions, move
// the focus in child order; with "free_control" the four arrow keys and mouse gestures move it
// to the nearest child in that direction instead. Enter clicks the focused child. The focused
// child plays "focused", the one left plays "normal", a clicked one "pushed" until its
// animations end. A child takes part unless its property "not_focused" is "true", and only while
// it is visible and enabled.

#include <string>

#include "source/impl/cGameObject.h"

class cGameFocusGroup : public cGameObject {
 public:
  // Seconds between moves made by held keys or mouse movement.
  static constexpr float kRepeatSeconds = 0.5f;
  static constexpr float kDefaultMaxDistance = 60.0f;

  // The directions of FocusDirection; y grows upwards.
  enum Direction { kLeft = 0, kUp = 1, kDown = 2, kRight = 3 };

  cGameFocusGroup(const std::string& name, cGameObject* parent);
  ~cGameFocusGroup() override;

  // Plays "normal" on the whole group, then focuses the child named by the property "focus".
  void OnLoaded() override;
  // Never blocks the children.
  bool HandleInput() override;
  // The focused child shows whether the group is enabled.
  void RefreshState() override;
  const char* TypeName() const override { return "focus_group"; }
  // A clicked child goes back to "focused" once its animations have ended.
  void Update(float dt) override;

  // Focuses a child that may take part and fires "on_set_focus" with it; false otherwise. A
  // child that may not take part loses the focus if it had it; none clears the focus.
  bool SetFocus(cGameObject* child);
  // The first child after the focused one that takes the focus; then, with "loop" or when
  // nothing is focused, the first from the start.
  void FocusNext();
  // The mirror of FocusNext.
  void FocusPrevious();
  // The nearest child in the direction, its distance across the direction counted twice, if
  // nearer than "max_dist"; false when there is none. Without a focus, FocusNext (true).
  bool FocusDirection(int direction);
  // For a child leaving the group (bound to its "on_delete", it runs while the child is still
  // listed): the focus moves on from it, or is cleared.
  void OnChildRemoved(cGameObject* object);

  // None once the focused child has left the group.
  cGameObject* GetFocused() const { return HasChild(mFocused) ? mFocused : nullptr; }
  // Bound to OnChildRemoved, for users to bind to their children's "on_delete".
  const cObjectDelegateRef& GetRemovalDelegate() const { return mRemovalDelegate; }

 private:
  // A focused child deleted or moved away without OnChildRemoved leaves no focus behind.
  void ForgetLostFocus();
  bool IsEligible(const cGameObject* child) const;
  size_t FocusedIndex();
  bool TryFocusFrom(size_t first, size_t end, int step);
  void HandleFreeControl(float dx, float dy);
  void HandleSequence(float dx, float dy);
  void HandleAction();
  void SetVerticalProperty(const bool* vertical);
  void SetFocusProperty(const std::string* name);

  float mRepeatTimer = 0;
  cObjectDelegateRef* mOnSetFocus;
  std::string mFocusName;
  cGameObject* mFocused = nullptr;
  bool mLoop = false;
  bool mEnabledCopy = true;
  bool mKeysOn = true;
  bool mActionOn = true;
  bool mFreeControl = false;
  bool mClickPending = false;
  float mMaxDistance = kDefaultMaxDistance;
  int32_t mPreviousKey;
  int32_t mNextKey;
  int32_t mActionKey;
  cObjectDelegateRef mRemovalDelegate;
};
