/*
 * Attaches the clear-Z model to this object and makes it its model.
 */
#include "source/impl/cGameClearZ.h"

cGameClearZ::cGameClearZ(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mModel.Attach(this);
  SetModel(&mModel);
}
