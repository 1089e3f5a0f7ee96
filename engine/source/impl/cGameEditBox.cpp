#include "source/impl/cGameEditBox.h"

#include <algorithm>
#include <utility>

#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cTextLayout.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/input/cInputManager.h"

namespace {

constexpr char16_t kCaret[] = u"_";

// The main Enter key or the keypad's.
bool IsEnter(uint8_t keyCode) { return keyCode == DIK_RETURN || keyCode == DIK_NUMPADENTER; }

// C0 and C1 control characters and delete: what Tab, Escape or Ctrl with a letter type on some
// systems. They are not typing.
bool IsControl(char16_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

bool TypesSomething(const std::u16string& text) {
  return std::any_of(text.begin(), text.end(), [](char16_t character) { return !IsControl(character); });
}

// Backspace and the keys that typed a character; Shift, Tab, Escape, the arrows, the function
// keys and a key held with Ctrl do not.
bool Takes(const cInputManager::cKeystroke& stroke) {
  return stroke.keyCode == DIK_BACK || TypesSomething(stroke.text);
}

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
// the text typed before it; the keys after it are taken too, unless its handler ended the
// scene's input pass (a dialog that took the text and closes) or hid or disabled the box.
bool cGameEditBox::HandleInput() {
  cPassEdit edit;
  bool took = false;
  for (const cInputManager::cKeystroke& stroke : GetInputManager()->GetKeystrokes()) {
    if (IsEnter(stroke.keyCode)) {
      mRepeat.reset();
      FinishPass(std::exchange(edit, {}));
      Fire(*mOnEnter);
      if (!TakesKeys()) return false;
      continue;
    }
    if (!Takes(stroke)) continue;
    TakeKeystroke(stroke, edit);
    mRepeat = stroke;
    took = true;
  }
  if (!took) RepeatHeldKey(edit);
  FinishPass(edit);
  return false;
}

bool cGameEditBox::TakesKeys() const {
  return IsVisible() && IsEnabled() && !GetGameScene()->IsInputPassStopped();
}

// Let go, the key repeats no more, even when another key is still down. Text an input method gave
// without a key never reads down.
void cGameEditBox::RepeatHeldKey(cPassEdit& edit) {
  if (!mRepeat) return;
  if (!IsKeyDown(mRepeat->keyCode)) {
    mRepeat.reset();
    mRepeatTimer = 0;
    return;
  }
  if (mRepeatTimer <= 0) TakeKeystroke(*mRepeat, edit);
}

// Backspace removes the last character; any other key appends the characters it typed that the
// font shows, cut to the length limit.
void cGameEditBox::TakeKeystroke(const cInputManager::cKeystroke& stroke, cPassEdit& edit) {
  mRepeatTimer = kRepeatSeconds;
  if (stroke.keyCode == DIK_BACK) {
    if (mText.empty()) return;
    mText.pop_back();
    edit.changed = true;
    return;
  }
  edit.changed = edit.typed = true;
  const cDirectXGraphicsText* renderer = CreateTextRenderer();
  for (char16_t character : stroke.text) {
    if (!IsControl(character) && renderer->CanShow(mTextModel.GetFontId(), character)) mText += character;
  }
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
