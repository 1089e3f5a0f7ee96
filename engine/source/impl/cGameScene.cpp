#include "source/impl/cGameScene.h"

#include <algorithm>

cGameScene::cGameScene(cSingletonList& list) : cSingletonService<cGameScene>(list) { sAlive = true; }

cGameScene::~cGameScene() { sAlive = false; }

void cGameScene::SetModal(cGameObject* object, bool on) {
  if (!IsAlive()) return;
  auto found = std::find(mModalStack.begin(), mModalStack.end(), object);
  if (found != mModalStack.end()) mModalStack.erase(found);
  if (on) mModalStack.push_back(object);
}

cGameObject* cGameScene::GetModalTop() const { return mModalStack.empty() ? nullptr : mModalStack.back(); }
