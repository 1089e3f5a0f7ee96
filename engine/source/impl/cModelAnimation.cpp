/*
 * Implements the subtree animation channel with three recursive walks. ForEachModel visits the
 * owner's model and then every child's channel, visible or not. AnyVisibleModel stops at the first
 * model that passes its test and descends only into visible children. MaxOverModels folds a value
 * over ForEachModel. Each public operation is one of these walks with a small lambda: commands use
 * the full walk, and the queries about playing use the visible one.
 */
#include "source/impl/cModelAnimation.h"

#include <algorithm>

#include "source/impl/cGameObject.h"
#include "source/impl/cGraphicsModel.h"

template <class Visit>
void cModelAnimation::ForEachModel(const Visit& visit) const {
  // The owner's model is visited before its children, depth first; a child without a model still
  // passes the walk on to its own children.
  if (mOwner->GetModel() != nullptr) visit(*mOwner->GetModel());
  for (const cGameObject* child : mOwner->GetChildren()) child->ModelAnimation().ForEachModel(visit);
}

template <class Test>
bool cModelAnimation::AnyVisibleModel(const Test& test) const {
  // The owner's own model is tested even when the owner is invisible; only the children's
  // visibility is checked, and an invisible child hides its whole subtree because the recursion
  // stops there.
  if (mOwner->GetModel() != nullptr && test(*mOwner->GetModel())) return true;
  for (const cGameObject* child : mOwner->GetChildren()) {
    if (child->IsVisible() && child->ModelAnimation().AnyVisibleModel(test)) return true;
  }
  return false;
}

template <class Value>
float cModelAnimation::MaxOverModels(const Value& value) const {
  // Starting at 0 means a negative value never wins and a subtree without models gives 0; lengths
  // 2.5 and 4 give 4.
  float largest = 0;
  ForEachModel([&](cGraphicsModel& model) { largest = std::max(largest, value(model)); });
  return largest;
}

void cModelAnimation::Play(const std::string& name) {
  ForEachModel([&](cGraphicsModel& model) { model.Play(name); });
}

void cModelAnimation::SetLoop(const std::string& name, bool loop) {
  ForEachModel([&](cGraphicsModel& model) { model.SetLoop(name, loop); });
}

void cModelAnimation::StopAll() {
  ForEachModel([](cGraphicsModel& model) { model.Stop(); });
}

void cModelAnimation::Stop(const std::string& name) {
  ForEachModel([&](cGraphicsModel& model) {
    // Models whose current animation has another name keep playing.
    if (model.IsCurrent(name)) model.Stop();
  });
}

void cModelAnimation::SetPositionAll(float fraction) {
  ForEachModel([&](cGraphicsModel& model) { model.SetFraction(fraction); });
}

void cModelAnimation::SetPosition(const std::string& name, float fraction) {
  ForEachModel([&](cGraphicsModel& model) {
    if (model.IsCurrent(name)) model.SetFraction(fraction);
  });
}

// Where every model of that animation has length 0 the only time there is is its start; the
// division would make it a NaN.
void cModelAnimation::SetTime(const std::string& name, float seconds) {
  // GetLength is the largest over the subtree, so every matching model gets the same fraction of
  // its own length: with lengths 4 and 2 and seconds 1, both get 0.25, which puts the shorter one
  // at 0.5 s.
  const float length = GetLength(name);
  SetPosition(name, length > 0 ? seconds / length : 0.0f);
}

bool cModelAnimation::IsPlaying(const std::string& name) const {
  return AnyVisibleModel([&](cGraphicsModel& model) { return model.IsPlayingName(name); });
}

bool cModelAnimation::IsAnyPlaying() const {
  return AnyVisibleModel([](cGraphicsModel& model) { return model.IsPlaying(); });
}

bool cModelAnimation::IsPlayingLooped(const std::string& name) const {
  return AnyVisibleModel([&](cGraphicsModel& model) { return model.IsPlayingName(name) && model.IsLooping(); });
}

float cModelAnimation::GetLength(const std::string& name) const {
  // A model counts only while the name is its current animation; a model that has the animation
  // without it being current adds 0.
  return MaxOverModels([&](cGraphicsModel& model) { return model.IsCurrent(name) ? model.GetLength() : 0.0f; });
}

float cModelAnimation::GetMaxPlayingLength() const {
  return MaxOverModels([](cGraphicsModel& model) { return model.IsPlaying() ? model.GetLength() : 0.0f; });
}

float cModelAnimation::GetMaxPlayingTime() const {
  return MaxOverModels([](cGraphicsModel& model) { return model.IsPlaying() ? model.GetTime() : 0.0f; });
}

const std::string& cModelAnimation::GetCurrentName() const {
  // A function-local static keeps the returned reference valid after the call; only the owner's
  // model is asked, never a child's.
  static const std::string kNone;
  return mOwner->GetModel() != nullptr ? mOwner->GetModel()->GetCurrentName() : kNone;
}
