#include "source/impl/cGameText.h"

cGameText::cGameText(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  SetModel(&mTextModel);
  mTextModel.Attach(this);
  mTextModel.RegisterKindProperties(Properties());
}

// The model goes before the object's own teardown (and its "on_delete"), so nothing may still
// point at it.
cGameText::~cGameText() {
  Collision().SetShape(nullptr);
  SetModel(nullptr);
}
