#include "source/impl/cGameEditBox.h"

#include <algorithm>

#include "source/core/StringUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cTextLayout.h"
#include "source/impl/ControlInput.h"
#include "source/input/cInputManager.h"

namespace {

constexpr char16_t kCaret[] = u"_";

}  // namespace

cGameEditBox::cGameEditBox(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mOnEnter = &RegisterEvent("on_enter");
  mOnChange = &RegisterEvent("on_change");
  SetModel(&mTextModel);
  mTextModel.Attach(this);
  cPropertyMap& properties = Properties();
  properties.Install("max_length", cPropertyRef(new cIntProperty(&mMaxLength)));
  properties.Install("sound", MakeAccessorProperty<cGameEditBox, std::string>(
                                  this, &cGameEditBox::SetSoundProperty, nullptr));
  mTextModel.RegisterLayoutProperties(properties);
  properties.Install("text", MakeAccessorProperty<cGameEditBox, std::u16string>(
                                 this, &cGameEditBox::SetTextProperty, &cGameEditBox::GetTextProperty));
}

// The model goes before the object's own teardown (and its "on_delete"), so nothing may still
// point at it.
cGameEditBox::~cGameEditBox() {
  Collision().SetShape(nullptr);
  SetModel(nullptr);
}

void cGameEditBox::OnLoaded() {
  mBaseMatrix = GetLocalMatrix();
  mBaseCaptured = true;
  mCaretWidth = 0;
  const int32_t horizontal = mTextModel.GetAlignment() & (cTextLayout::kAlignRight | cTextLayout::kAlignCentre);
  cResourceFont* font = mTextModel.GetTextBlock()->GetFont();
  if (font == nullptr || (horizontal != cTextLayout::kAlignRight && horizontal != cTextLayout::kAlignCentre)) return;
  cTextBlock caret;
  caret.SetFont(font);
  CreateTextRenderer()->BuildText(mTextModel.LayoutRect(), caret, kCaret, 0);
  if (caret.bounds.min.x <= caret.bounds.max.x) mCaretWidth = caret.bounds.max.x - caret.bounds.min.x;
}

void cGameEditBox::SetText(const std::u16string& text) {
  mText = text;
  Fire(*mOnChange);
  Refresh();
}

// Before loading, the local matrix is the scene's to set: only the text changes.
void cGameEditBox::Refresh() {
  D3DXMATRIX local = mBaseMatrix;
  std::u16string shown = ToVisualOrder(mText);
  if (mCaretShown) {
    shown += kCaret;
    local._41 += mCaretWidth * 0.5f;
  }
  if (mBaseCaptured) SetLocalMatrix(local);
  mTextModel.SetText(shown);
}

void cGameEditBox::Update(float dt) {
  cGameObject::Update(dt);
  mBlinkTimer -= dt;
  mRepeatTimer -= dt;
  if (mBlinkTimer >= 0) return;
  mBlinkTimer = kBlinkSeconds;
  mCaretShown = !mCaretShown;
  Refresh();
}

// The block is widened only once laid out: a layout in this draw would replace the widened
// bounds, and narrowing them after would leave them short.
void cGameEditBox::Draw() {
  cTextBlock* block = mTextModel.GetTextBlock();
  if (mCaretShown || mTextModel.IsDirty()) {
    cGameObject::Draw();
    return;
  }
  const float laidOutRight = block->bounds.max.x;
  block->bounds.max.x = laidOutRight + mCaretWidth;
  cGameObject::Draw();
  block->bounds.max.x = laidOutRight;
}

// Every keystroke is taken at once, also one made while another key is still held; a held key
// repeats once the repeat delay has passed.
bool cGameEditBox::HandleInput() {
  if (HandleBackspace()) return false;
  if (IsKeyPressed(kKeyEnter)) {
    Fire(*mOnEnter);
    return false;
  }
  if (IsKeyDown(kKeyEnter)) return false;
  std::u16string typed;
  if (!IsKeyDown(kKeyBackspace) && GetInputManager()->GetNewlyTypedText(typed)) {
    Type(typed);
    return false;
  }
  GetInputManager()->GetTypedText(typed);
  if (mRepeatTimer > 0 || IsKeyDown(kKeyBackspace)) {
    if (typed.empty()) mRepeatTimer = 0;
    return false;
  }
  if (!typed.empty()) Type(typed);
  return false;
}

// Whether backspace took the pass.
bool cGameEditBox::HandleBackspace() {
  if (IsKeyPressed(kKeyBackspace) || (mRepeatTimer < 0 && IsKeyDown(kKeyBackspace))) {
    if (!mText.empty()) {
      mText.pop_back();
      Refresh();
      mRepeatTimer = kRepeatSeconds;
      Fire(*mOnChange);
    }
    return true;
  }
  if (IsKeyReleased(kKeyBackspace)) {
    mRepeatTimer = 0;
    return true;
  }
  return false;
}

// A keystroke that reaches the limit is cut to it and makes no sound.
void cGameEditBox::Type(const std::u16string& typed) {
  const cDirectXGraphicsText* renderer = CreateTextRenderer();
  for (char16_t character : typed) {
    if (renderer->HasGlyph(mTextModel.GetFontId(), character)) mText += character;
  }
  const size_t limit = static_cast<size_t>(std::max(mMaxLength, 0));
  if (mText.size() >= limit) {
    mText.resize(limit);
  } else {
    PlayControlSound(mSound);
  }
  Refresh();
  mRepeatTimer = kRepeatSeconds;
  Fire(*mOnChange);
}
