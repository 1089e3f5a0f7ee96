#include "source/impl/cGameEditBox.h"

#include <algorithm>

#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cTextLayout.h"
#include "source/impl/ControlInput.h"
#include "source/input/cInputManager.h"

namespace {

constexpr char16_t kCaret[] = u"_";

// The main Enter key or the keypad's.
bool IsEnter(uint8_t keyCode) { return keyCode == DIK_RETURN || keyCode == DIK_NUMPADENTER; }

// Backspace and the keys that type a character; Shift, the arrows and the function keys do not.
bool Takes(uint8_t keyCode, char16_t character) { return keyCode == DIK_BACK || character != 0; }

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

// The keystrokes since the last pass are taken in the order they were made, Backspace and Enter
// among them; the last one taken is the key that repeats while it stays down. An Enter fires with
// the text typed before it and ends the pass: what its handler does to the box (closing, hiding)
// decides what comes next.
bool cGameEditBox::HandleInput() {
  cPassEdit edit;
  bool took = false;
  for (const cInputManager::cKeystroke& stroke : GetInputManager()->GetKeystrokes()) {
    if (IsEnter(stroke.keyCode)) {
      mRepeatKey.reset();
      FinishPass(edit);
      Fire(*mOnEnter);
      return false;
    }
    if (!Takes(stroke.keyCode, stroke.character)) continue;
    TakeKeystroke(stroke.keyCode, stroke.character, edit);
    mRepeatKey = stroke.keyCode;
    took = true;
  }
  if (!took) RepeatHeldKey(edit);
  FinishPass(edit);
  return false;
}

// Let go, the key repeats no more, even when another key is still down.
void cGameEditBox::RepeatHeldKey(cPassEdit& edit) {
  if (!mRepeatKey) return;
  if (!IsKeyDown(*mRepeatKey)) {
    mRepeatKey.reset();
    mRepeatTimer = 0;
    return;
  }
  const char16_t character = GetInputManager()->CharacterOf(*mRepeatKey);
  if (mRepeatTimer <= 0 && Takes(*mRepeatKey, character)) TakeKeystroke(*mRepeatKey, character, edit);
}

// Backspace removes the last character; any other key appends its character when the font shows
// it, cut to the length limit.
void cGameEditBox::TakeKeystroke(uint8_t keyCode, char16_t character, cPassEdit& edit) {
  mRepeatTimer = kRepeatSeconds;
  if (keyCode == DIK_BACK) {
    if (mText.empty()) return;
    mText.pop_back();
    edit.changed = true;
    return;
  }
  edit.changed = edit.typed = true;
  if (CreateTextRenderer()->CanShow(mTextModel.GetFontId(), character)) mText += character;
  if (mText.size() > Limit()) mText.resize(Limit());
}

size_t cGameEditBox::Limit() const { return static_cast<size_t>(std::max(mMaxLength, 0)); }

// A pass that typed sounds once, unless it left the text at the length limit.
void cGameEditBox::FinishPass(const cPassEdit& edit) {
  if (!edit.changed) return;
  if (edit.typed && mText.size() < Limit()) PlayControlSound(mSound);
  Refresh();
  Fire(*mOnChange);
}
