/*
 * Attaches its vertex buffer model and makes it the object's model.
 */
#include "source/impl/cGameVB.h"

cGameVB::cGameVB(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mModel.Attach(this);
  SetModel(&mModel);
}
