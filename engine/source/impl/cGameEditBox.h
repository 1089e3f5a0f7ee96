#pragma once
// A one-line text entry field (keyword "editbox"): the keystrokes are taken in the order they
// were made, each with the characters the player's keyboard layout typed with it; typed
// characters are appended up to a length limit, backspace removes the last one, and the key taken
// last repeats every 0.25 s while held; a blinking underscore caret follows the text. Keys that
// type nothing (Tab, Escape, the arrows, Ctrl with a key) leave the box alone. Enter fires
// "on_enter" with the text typed before it, and a pass that typed or removed characters fires
// "on_change" once before each Enter and once after the last. The text shows through a text model;
// characters its font cannot show are dropped (every font shows a space).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cTextModel.h"
#include "source/input/cInputManager.h"
#include "source/sound/cResourceSound.h"

class cGameEditBox : public cGameObject {
 public:
  static constexpr int32_t kDefaultMaxLength = 22;
  // The delay before a held key repeats, and between repeats.
  static constexpr float kRepeatSeconds = 0.25f;
  static constexpr float kBlinkSeconds = 0.5f;

  cGameEditBox(const std::string& name, cGameObject* parent);
  ~cGameEditBox() override;

  // Takes the local matrix as the place the caret shifts the box from, and the caret's width
  // from the font (0 without a font, or for a left-aligned box, which the caret does not shift).
  void OnLoaded() override;
  // Every visible and enabled edit box takes the keys; it never blocks the children.
  bool HandleInput() override;
  const char* TypeName() const override { return "editbox"; }
  // A hidden caret is still laid out for: right- and centre-aligned text does not jump.
  void Draw() override;
  // Runs the repeat delay and blinks the caret.
  void Update(float dt) override;

  // Fires "on_change".
  void SetText(const std::u16string& text);
  // Shows the text with the caret, when shown, and shifts the box by half the caret's width.
  void Refresh();

  const std::u16string& GetText() const { return mText; }
  float GetCaretWidth() const { return mCaretWidth; }
  bool IsCaretShown() const { return mCaretShown; }
  float GetRepeatTimer() const { return mRepeatTimer; }
  float GetBlinkTimer() const { return mBlinkTimer; }
  cTextModel& GetTextModel() { return mTextModel; }

 private:
  // What one input pass did to the text.
  struct cPassEdit {
    bool changed = false;
    bool typed = false;
  };

  // Still visible and enabled, and the scene's input pass goes on.
  bool TakesKeys() const;
  void RepeatHeldKey(cPassEdit& edit);
  void TakeKeystroke(const cInputManager::cKeystroke& stroke, cPassEdit& edit);
  void FinishPass(const cPassEdit& edit);
  // The length limit, 0 for a negative one.
  size_t Limit() const;

  void SetSoundProperty(const std::string* name) { AssignNamedSound(mSound, *name, "object " + GetName()); }
  void SetTextProperty(const std::u16string* text) { SetText(*text); }
  void GetTextProperty(std::u16string* text) { *text = mText; }

  cSoundResourceRef mSound;
  cObjectDelegateRef* mOnEnter;
  cObjectDelegateRef* mOnChange;
  float mBlinkTimer = 0;
  float mRepeatTimer = 0;
  // The keystroke taken last, which repeats while its key stays down.
  std::optional<cInputManager::cKeystroke> mRepeat;
  int mMaxLength = kDefaultMaxLength;
  cTextModel mTextModel;
  std::u16string mText;
  bool mCaretShown = false;
  D3DXMATRIX mBaseMatrix;
  // Set by OnLoaded: before it the scene's own matrix is not known yet.
  bool mBaseCaptured = false;
  float mCaretWidth = -1.0f;
};
