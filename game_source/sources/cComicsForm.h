#pragma once
// A comic strip told in parts: the scene of the form's name plays "show", divided into equal
// parts by the property "parts" of its child "root"; a click jumps to the start of the next part.
// When everything has stopped the press-key line fades in, and the next click closes the comic.
// Open starts it again from the first part.

#include <string>

#include "sources/cPopupForm.h"

class cGameText;

class cComicsForm : public cPopupForm {
 public:
  static constexpr int kSort = 40;
  static constexpr float kDepth = -1100;
  static constexpr float kFadeTime = 0.8f;

  // A scene without "root", or with fewer than 1 part, is logged and shown as one part; the
  // press-key line then sits under the form itself.
  cComicsForm(const std::string& name, cGameObject* parent);

  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // Seeks "show" on both channels to the start of the part after the one playing.
  void SkipToNextPart();

  cGameText* GetPressKey() const { return mPressKey; }
  float GetPartLength() const { return mPartLength; }
  bool IsFading() const { return mFading; }

 private:
  cGameText* mPressKey = nullptr;
  // 0 when "show" has no length: clicks then jump nowhere.
  float mPartLength = 0;
  float mFadeTimer = 0;
  bool mFading = false;
  bool mShowPending = false;
};
