#pragma once
// The `button_text` kind: a text whose font and colour show whether the pointer is over it. A
// release over it clicks it, wherever the press began; it never keeps the rest of the pass from
// input.

#include <cstdint>
#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cTextModel.h"
#include "source/sound/cResourceSound.h"

class cGameButtonText : public cGameObject {
 public:
  static constexpr uint32_t kDefaultSelectedColour = 0x2000FF00u;
  static constexpr uint32_t kDefaultNormalColour = 0xFFFFFFFFu;

  cGameButtonText(const std::string& name, cGameObject* parent);
  ~cGameButtonText() override;

  bool HandleInput() override;
  // Over: the selected font and colour, else the normal ones. A font id of -1 keeps the font and
  // a colour of 0 keeps the colour. Nothing while disabled.
  void RefreshState() override;
  const char* TypeName() const override { return "button_text"; }

  bool IsOver() const { return mOver; }
  bool IsPressed() const { return mPressed; }
  cTextModel& TextModel() { return mTextModel; }

 private:
  void SetClickSoundProperty(const std::string* name) { AssignNamedSound(mClickSound, *name, "object " + GetName()); }

  cObjectDelegateRef* mOnClick;
  cTextModel mTextModel;
  cSoundResourceRef mClickSound;
  bool mOver = false;
  bool mPressed = false;
  int mFontSelected = cTextModel::kNoFont;
  int mFontNormal = cTextModel::kNoFont;
  // 0xAARRGGBB.
  uint32_t mColourSelected = kDefaultSelectedColour;
  uint32_t mColourNormal = kDefaultNormalColour;
};
