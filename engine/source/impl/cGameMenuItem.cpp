#include "source/impl/cGameMenuItem.h"

#include <algorithm>

#include "source/core/cAccessorProperty.h"
#include "source/impl/ControlInput.h"

namespace {

constexpr const char* kMarkerName = "selection";

}  // namespace

cGameMenuItem::cGameMenuItem(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mOnClick = &RegisterEvent("on_click");
  SetModel(&mTextModel);
  mTextModel.Attach(this);
  cPropertyMap& properties = Properties();
  mTextModel.RegisterKindProperties(properties);
  for (const char* selection : {"checked", "menu_select"}) {
    properties.Install(selection, MakeAccessorProperty<cGameMenuItem, bool>(this, &cGameMenuItem::SetCheckedProperty,
                                                                             &cGameMenuItem::GetCheckedProperty));
  }
}

// The model goes before the object's own teardown (and its "on_delete"), so nothing may still
// point at it.
cGameMenuItem::~cGameMenuItem() {
  Collision().SetShape(nullptr);
  SetModel(nullptr);
}

// An item without a marker, or one selected before it was loaded, leaves the marker to the
// next load.
void cGameMenuItem::OnLoaded() {
  mMarker = FindChild(kMarkerName);
  if (mMarker != nullptr) mMarker->SetVisible(mChecked);
}

// The marker may have been deleted or moved away since the load; only a present child counts.
cGameObject* cGameMenuItem::GetMarker() const {
  const std::vector<cGameObject*>& children = GetChildren();
  return std::find(children.begin(), children.end(), mMarker) != children.end() ? mMarker : nullptr;
}

void cGameMenuItem::SetSelected(bool selected) {
  if (selected == mChecked) return;
  mChecked = selected;
  if (selected && GetParent() != nullptr) {
    for (cGameObject* sibling : GetParent()->GetChildren()) {
      if (sibling != this) sibling->SetString("menu_select", "false");
    }
  }
  if (cGameObject* marker = GetMarker()) marker->SetVisible(mChecked);
}

bool cGameMenuItem::HandleInput() {
  const bool now = GetObjectBoxHit();
  if (now != mOver) {
    mOver = now;
    mPressed = now && mPressed;
  }
  if (mOver && IsLeftButtonPressed()) {
    mPressed = true;
    return false;
  }
  if (IsLeftButtonReleased()) {
    mPressed = false;
    if (mOver) {
      SetSelected(true);
      Fire(*mOnClick);
    }
  }
  return false;
}
