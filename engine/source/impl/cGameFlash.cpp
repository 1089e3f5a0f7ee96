/*
 * Runs the blink on one countdown. Each time the countdown passes below zero, Update flips the
 * phase, reloads the timer with the visible time or a random pause, and sets the alpha to match.
 * ShowModel restarts a shown phase directly.
 */
#include "source/impl/cGameFlash.h"

#include "source/core/Random.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"

cGameFlash::cGameFlash(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  SetModel(&mMeshModel);
  mMeshModel.Attach(this);
  cPropertyMap& properties = Properties();
  properties.RegisterBool("manual", &mManual);
  properties.Install("visible_time", cPropertyRef(new cFloatProperty(&mVisibleTime)));
  properties.Install("random_min", cPropertyRef(new cFloatProperty(&mRandomMin)));
  properties.Install("random_max", cPropertyRef(new cFloatProperty(&mRandomMax)));
  properties.Install("show_model", MakeAccessorProperty<cGameFlash, bool>(this, &cGameFlash::SetShowModelProperty, nullptr));
}

cGameFlash::~cGameFlash() { SetModel(nullptr); }

void cGameFlash::Update(float dt) {
  // An overshoot is not carried over: timer 0.1 with dt 0.3 reaches -0.2, and the next phase still
  // gets its full time.
  mTimer -= dt;
  if (mTimer < 0) {
    mShown = !mManual && !mShown;
    mTimer = mShown ? mVisibleTime : RandomRange(mRandomMin, mRandomMax);
    SetColor(1, 1, 1, mShown ? 1.0f : 0.0f);
  }
  cGameObject::Update(dt);
}

void cGameFlash::ShowModel() {
  mTimer = mVisibleTime;
  mShown = true;
  SetColor(1, 1, 1, 1);
}
