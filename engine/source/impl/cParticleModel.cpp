#include "source/impl/cParticleModel.h"

#include "source/impl/cGameObject.h"

cParticleModel::cParticleModel() = default;

cParticleModel::~cParticleModel() = default;

float cParticleModel::GetLength() { return mSystem != nullptr ? mSystem->GetDuration() : 0.0f; }

float cParticleModel::GetTime() { return mSystem != nullptr ? mSystem->GetRemaining() : 0.0f; }

void cParticleModel::Play(const std::string& name) {
  if (mSystem == nullptr) return;
  cMeshInstance* shape = nullptr;
  cGameObject* parent = mParentMode && mOwner != nullptr ? mOwner->GetParent() : nullptr;
  if (parent != nullptr && parent->GetModel() != nullptr) shape = parent->GetModel()->GetMeshInstance();
  mSystem->SetEmissionShape(shape);
  mSystem->Play(name);
}

void cParticleModel::SetLoop(const std::string&, bool loop) {
  if (mSystem != nullptr) mSystem->SetLooping(loop);
}

void cParticleModel::Stop() {
  if (mSystem != nullptr) mSystem->Stop();
}

bool cParticleModel::IsPlaying() { return mSystem != nullptr && mSystem->IsPlaying(); }

const std::string& cParticleModel::GetCurrentName() {
  static const std::string kNone;
  return kNone;
}

bool cParticleModel::IsLooping() { return mSystem != nullptr && mSystem->IsLooping(); }

// The system turns depth off for its draw and back as it was.
void cParticleModel::Draw() {
  if (mSystem != nullptr) mSystem->Draw();
}

void cParticleModel::Update(float dt) {
  if (!mSkipNextUpdate && mSystem != nullptr && mOwner != nullptr) {
    mSystem->SetTransform(mOwner->GetWorldMatrix());
    mSystem->Update(dt);
  }
  mSkipNextUpdate = false;
}

void cParticleModel::SetModel(const std::string& name) {
  mSystem.reset();
  AssignParticleByName(mParticles, name);
  if (mParticles) mSystem = std::make_unique<cParticleSystem>(mParticles->GetDescription());
}

void cParticleModel::SetAnimSpeed(const std::string&, float value) {
  if (mSystem != nullptr) mSystem->SetDuration(value);
}
