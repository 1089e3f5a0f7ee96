#include "source/impl/cGameRadio.h"

#include <vector>

cGameRadio::cGameRadio(const std::string& name, cGameObject* parent) : cGameCheckbox(name, parent) {
  InstallCheckedProperty("radio");
}

cGameRadio::~cGameRadio() = default;

void cGameRadio::OnReleased() {
  EndPress();
  SetChecked(true);
}

void cGameRadio::SetChecked(bool checked) {
  if (checked == IsChecked()) return;
  StoreChecked(checked);
  if (checked) UncheckSiblings();
  SkinAndNotify();
}

// A sibling's "on_click" handler may change the parent's children: the walk stops as soon as
// the list differs from the one it started on, and reaches only objects still listed.
void cGameRadio::UncheckSiblings() {
  cGameObject* parent = GetParent();
  if (parent == nullptr) return;
  const std::vector<cGameObject*> siblings = parent->GetChildren();
  for (cGameObject* sibling : siblings) {
    if (parent->GetChildren() != siblings) return;
    if (sibling != this) sibling->SetCString("radio", "false");
  }
}
