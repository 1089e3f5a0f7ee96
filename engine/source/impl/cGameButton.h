#pragma once
// The `button` kind: a mesh whose texture holds the four looks of the button in its quadrants
// (normal top left, over top right, pressed bottom left, disabled bottom right). It reports
// the pointer entering and leaving, presses, releases and clicks through its events, and a
// click ends the scene's input pass.
//
// A press arms the button; the release that follows clicks it when the pointer is over it, or
// was over it in the previous pass. Every release fires "on_mouse_up", wherever the pointer is.

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"
#include "source/sound/cResourceSound.h"

class cGameButton : public cGameObject {
 public:
  static constexpr const char* kDefaultClickSound = "button_click";

  cGameButton(const std::string& name, cGameObject* parent);
  ~cGameButton() override;

  // Tracks the pointer, then fires "on_input", then the press or release; true after a click,
  // which keeps the children from input and stops the pass.
  bool HandleInput() override;
  // Shows the quadrant of the state: disabled, else pressed, else over, else normal.
  void RefreshState() override;
  const char* TypeName() const override { return "button"; }

  bool IsOver() const { return mOver; }
  bool IsPressed() const { return mPressed; }
  bool IsArmed() const { return mArmed; }
  cMeshModel& MeshModel() { return mMeshModel; }

 protected:
  // The animated button reports no entering or leaving and tests its local box.
  enum class eStyle { kTextured, kAnimated };
  cGameButton(const std::string& name, cGameObject* parent, eStyle style);

 private:
  bool PointerIsOver();
  void TrackPointer();
  bool Release(bool wasOver);

  void SetClickSoundProperty(const std::string* name) { AssignNamedSound(mClickSound, *name, "object " + GetName()); }
  void SetSelectSoundProperty(const std::string* name) {
    AssignNamedSound(mSelectSound, *name, "object " + GetName());
  }

  const eStyle mStyle;
  cObjectDelegateRef* mOnClick;
  cObjectDelegateRef* mOnMouseDown;
  cObjectDelegateRef* mOnMouseUp;
  // Only the textured button has these.
  cObjectDelegateRef* mOnMouseOver = nullptr;
  cObjectDelegateRef* mOnMouseOut = nullptr;
  cSoundResourceRef mClickSound;
  cSoundResourceRef mSelectSound;
  cMeshModel mMeshModel{false};
  bool mOver = false;
  bool mPressed = false;
  bool mArmed = false;
};
