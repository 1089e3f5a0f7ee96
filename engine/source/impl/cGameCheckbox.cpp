#include "source/impl/cGameCheckbox.h"

#include "source/core/cAccessorProperty.h"
#include "source/impl/ControlInput.h"

namespace {

struct cAtlasCell {
  float u;
  float v;
};

// Rows: normal, over, pressed, not enabled; columns: unchecked, checked.
constexpr cAtlasCell kCells[4][2] = {
    {{0.0f, 0.0f}, {0.75f, 0.0f}},
    {{0.25f, 0.0f}, {0.0f, 0.5f}},
    {{0.5f, 0.0f}, {0.25f, 0.5f}},
    {{0.5f, 0.5f}, {0.75f, 0.5f}},
};

}  // namespace

cGameCheckbox::cGameCheckbox(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mOnClick = &RegisterEvent("on_click");
  SetModel(&mModel);
  mModel.Attach(this);
  InstallCheckedProperty("checked");
}

// The model goes before the object's own teardown (and its "on_delete"), so nothing may still
// point at it.
cGameCheckbox::~cGameCheckbox() {
  Collision().SetMesh(nullptr);
  SetModel(nullptr);
}

void cGameCheckbox::InstallCheckedProperty(const std::string& name) {
  Properties().Install(name, MakeAccessorProperty<cGameCheckbox, bool>(this, &cGameCheckbox::SetCheckedProperty,
                                                                         &cGameCheckbox::GetCheckedProperty));
}

bool cGameCheckbox::HandleInput() {
  const bool over = GetObjectBoxHit();
  if (over != mOver) {
    mOver = over;
    mPressed = over && mPressed;
    if (!mPressed) RefreshState();
  }
  if (mOver && IsLeftButtonPressed() && TakesPress()) {
    mPressed = true;
    RefreshState();
    return false;
  }
  if (IsLeftButtonReleased() && mPressed) OnReleased();
  return false;
}

// The press ends before the new state is skinned, so the box shows over, not pressed, once the
// button is up.
void cGameCheckbox::OnReleased() {
  EndPress();
  StoreChecked(!mChecked);
  SkinAndNotify();
}

void cGameCheckbox::SetChecked(bool checked) {
  if (checked == mChecked) return;
  StoreChecked(checked);
  SkinAndNotify();
}

void cGameCheckbox::SkinAndNotify() {
  RefreshState();
  Fire(*mOnClick);
}

void cGameCheckbox::RefreshState() {
  const int row = !IsEnabled() ? 3 : mPressed ? 2 : mOver ? 1 : 0;
  const cAtlasCell& cell = kCells[row][mChecked ? 1 : 0];
  GetModel()->SetTextureOffset(cell.u, cell.v);
}
