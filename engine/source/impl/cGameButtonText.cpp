/*
 * A text button whose look follows the pointer over its object box. HandleInput tracks hovering,
 * pressing and releasing, and calls RefreshState to apply the font and colour.
 */
#include "source/impl/cGameButtonText.h"

#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameButton.h"

namespace {

// Takes the byte at the given shift as 0..1; for example, 0x80 at shift 16 gives 128 / 255, about
// 0.502.
float Channel(uint32_t colour, int shift) { return float(colour >> shift & 0xFF) / 255.0f; }

}  // namespace

cGameButtonText::cGameButtonText(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mOnClick = &RegisterEvent("on_click");
  SetModel(&mTextModel);
  mTextModel.Attach(this);
  cPropertyMap& properties = Properties();
  properties.Install("color_s", cPropertyRef(new cUIntProperty(&mColourSelected)));
  properties.Install("color_n", cPropertyRef(new cUIntProperty(&mColourNormal)));
  properties.RegisterInt("fontid_s", &mFontSelected);
  properties.RegisterInt("fontid_n", &mFontNormal);
  mTextModel.RegisterKindProperties(properties);
  properties.Install("click_snd", MakeAccessorProperty<cGameButtonText, std::string>(this, &cGameButtonText::SetClickSoundProperty, nullptr));
  AssignSoundByName(mClickSound, cGameButton::kDefaultClickSound);
}

// The model goes before the object's own teardown (and its "on_delete"), so nothing may still
// point at it.
cGameButtonText::~cGameButtonText() {
  Collision().SetShape(nullptr);
  SetModel(nullptr);
}

bool cGameButtonText::HandleInput() {
  const bool now = GetObjectBoxHit();
  if (now != mOver) {
    mOver = now;
    // Leaving drops a press; entering keeps the current press flag.
    mPressed = now && mPressed;
    RefreshState();
  }
  // A press returns at once, so the release branch is not reached in the same pass.
  if (mOver && IsLeftButtonPressed()) {
    mPressed = true;
    RefreshState();
    PlayControlSound(mClickSound);
    return false;
  }
  if (IsLeftButtonReleased()) {
    mPressed = false;
    // The click depends only on the pointer being over the button at the release, not on where the
    // press began.
    if (mOver) Fire(*mOnClick);
    RefreshState();
  }
  // Always false, so the children and the rest of the pass still get input.
  return false;
}

void cGameButtonText::RefreshState() {
  if (!IsEnabled()) return;
  const int font = mOver ? mFontSelected : mFontNormal;
  const uint32_t colour = mOver ? mColourSelected : mColourNormal;
  if (font != cTextModel::kNoFont) mTextModel.SetFontId(font);
  // The channels go in as red from bits 16, green 8, blue 0 and alpha 24.
  if (colour != 0) SetColor(Channel(colour, 16), Channel(colour, 8), Channel(colour, 0), Channel(colour, 24));
}
