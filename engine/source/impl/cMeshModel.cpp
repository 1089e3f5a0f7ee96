/*
 * Draws an object's mesh and drives its motions through the mesh's controller. While the scene
 * defers model loading, SetModel only stores a load request, and play, loop, fraction, stop and
 * speed calls are recorded on it. LoadDeferred, also run by the first Draw, then loads the mesh
 * and replays them. Attach points the owner's collision at the mesh and installs the model's
 * properties on the owner. Quad-shaped meshes that draw alike can be drawn together through a
 * shared quad batch.
 */
#include "source/impl/cMeshModel.h"

#include <cstring>

#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/resource/MissingResources.h"

namespace {

// The mesh model plays every motion alone, on one channel, fully weighted, with short fades
// that only the skinned kind makes use of.
constexpr int32_t kMotionChannel = 0;
constexpr float kMotionWeight = 1.0f;
constexpr float kMotionFadeSeconds = 0.3f;

}  // namespace

// Point filtering is the default filter mode; loadImmediately true makes SetModel load at once
// even while the scene defers loading.
cMeshModel::cMeshModel(bool loadImmediately) : mLoadImmediately(loadImmediately), mFilterMode(D3DTEXF_POINT) {}

cMeshModel::~cMeshModel() = default;

float cMeshModel::GetLength() { return Controller() != nullptr ? Controller()->GetCurrentLength() : 0.0f; }

float cMeshModel::GetTime() { return Controller() != nullptr ? Controller()->GetTime() : 0.0f; }

void cMeshModel::Play(const std::string& name) {
  // Before loading there is no controller, so the name is kept on the request and played once the
  // mesh exists.
  if (mLoadRequest != nullptr) {
    mLoadRequest->AddPlay(name);
    return;
  }
  if (Controller() == nullptr) return;
  cMotionPlayRequest request;
  request.weight = kMotionWeight;
  request.name = name;
  request.fadeInTime = kMotionFadeSeconds;
  request.fadeOutTime = kMotionFadeSeconds;
  // Every play starts non-looping; looping comes only from SetLoop by name.
  request.loop = false;
  Controller()->Play(kMotionChannel, request);
}

void cMeshModel::Resume() {
  if (Controller() != nullptr) Controller()->Resume(kMotionChannel);
}

void cMeshModel::SetLoop(const std::string& name, bool loop) {
  if (mLoadRequest != nullptr) {
    mLoadRequest->AddLoop(name, loop);
  } else if (Controller() != nullptr) {
    Controller()->SetLoopByName(name, loop);
  }
}

void cMeshModel::SetForward(bool forward) {
  if (mLoadRequest == nullptr && Controller() != nullptr) Controller()->SetForward(forward);
}

void cMeshModel::SetTime(float seconds) {
  if (Controller() != nullptr) Controller()->SetTime(seconds);
}

void cMeshModel::SetFraction(float fraction) {
  if (mLoadRequest != nullptr) {
    mLoadRequest->SetStartFraction(fraction);
  } else if (Controller() != nullptr) {
    // The fraction scales the current animation's length, so 0.5 of a 2-second motion seeks to 1
    // second; before loading it becomes the request's start fraction.
    Controller()->SetTime(Controller()->GetCurrentLength() * fraction);
  }
}

void cMeshModel::Stop() {
  if (mLoadRequest != nullptr) {
    // Stopping before loading forgets any recorded play instead of stopping a channel.
    mLoadRequest->ClearPlay();
  } else if (Controller() != nullptr) {
    Controller()->Stop(kMotionChannel);
  }
}

bool cMeshModel::IsPlaying() { return Controller() != nullptr && Controller()->IsPlaying(); }

bool cMeshModel::IsPlayingName(const std::string& name) {
  return IsPlaying() && Controller()->GetCurrentName() == name;
}

bool cMeshModel::IsCurrent(const std::string& name) {
  return Controller() != nullptr && Controller()->GetCurrentName() == name;
}

void cMeshModel::Attach(cGameObject* owner) {
  cGraphicsModel::Attach(owner);
  // The owner's collision now points at this model's mesh, so an owner clears that pointer before
  // the model is destroyed.
  owner->Collision().SetMesh(&mMesh);
  cPropertyMap& properties = owner->Properties();
  properties.Install("shader", MakeAccessorProperty<cMeshModel, std::string>(this, &cMeshModel::SetShaderProperty, nullptr));
  properties.Install("filter", MakeAccessorProperty<cMeshModel, std::string>(this, &cMeshModel::SetFilterProperty, nullptr));
  properties.Install("model", MakeAccessorProperty<cMeshModel, std::string>(this, &cMeshModel::SetModelProperty, nullptr));
  properties.Install("intensive", MakeAccessorProperty<cMeshModel, bool>(this, &cMeshModel::SetIntensiveProperty, nullptr));
  properties.Install("alpha_blend", cPropertyRef(new cBoolProperty(&mAlphaBlend)));
}

const std::string& cMeshModel::GetCurrentName() {
  static const std::string kNone;
  return Controller() != nullptr ? Controller()->GetCurrentName() : kNone;
}

bool cMeshModel::IsLooping() { return Controller() != nullptr && Controller()->IsLooping(); }

bool cMeshModel::IsForward() { return Controller() == nullptr || Controller()->IsForward(); }

// The filter applies only while the device wants point filtering; it starts out wanting linear
// filtering, and nothing changes that.
void cMeshModel::Draw() {
  // A model still waiting to load loads on its first draw.
  if (mLoadRequest != nullptr) LoadDeferred();
  if (!mMesh.GetMesh()) return;
  SetDrawState();
  GetGraphics()->SetWorld(mOwner->GetWorldMatrix());
  mMesh.Draw(mOwner->GetEffectiveColor());
  // Blending is switched off only for this draw and turned back on afterwards; the texture filter
  // is left as it was set.
  if (!mAlphaBlend) GetGraphics()->EnableAlphaBlend(true);
}

void cMeshModel::SetDrawState() const {
  cDirectXGraphics* graphics = GetGraphics();
  if (graphics->GetTextureFilter() == D3DTEXF_POINT) graphics->SetTextureFilter(mFilterMode);
  if (!mAlphaBlend) graphics->EnableAlphaBlend(false);
}

bool cMeshModel::DrawsQuad() const {
  // A model that is still waiting to load, or that has no owner or no mesh, never joins a quad
  // batch.
  return mLoadRequest == nullptr && mOwner != nullptr && mMesh.GetMesh() && cQuadBatch::IsQuad(mMesh);
}

bool cMeshModel::JoinsQuadBatch(const cMeshModel& first) const {
  const cColor colour = mOwner->GetEffectiveColor(), firstColour = first.mOwner->GetEffectiveColor();
  // Models join only when the filter, the blending, the owner's effective colour (compared byte
  // for byte) and the mesh's drawing state all match the first model's.
  return mFilterMode == first.mFilterMode && mAlphaBlend == first.mAlphaBlend &&
         std::memcmp(&colour, &firstColour, sizeof colour) == 0 && cQuadBatch::DrawsAlike(first.mMesh, mMesh);
}

// Expects a non-empty span of models that passed DrawsQuad and JoinsQuadBatch against the first;
// the first model's state and colour stand for all of them.
bool cMeshModel::DrawQuads(std::span<cMeshModel* const> models, cQuadBatch& batch) {
  const cMeshModel& first = *models.front();
  batch.Clear();
  for (cMeshModel* model : models) batch.Add(model->mMesh, model->mOwner->GetWorldMatrix());
  first.SetDrawState();
  const bool drawn = batch.Draw(first.mOwner->GetEffectiveColor());
  if (!first.mAlphaBlend) GetGraphics()->EnableAlphaBlend(true);
  return drawn;
}

void cMeshModel::Update(float dt) { mMesh.UpdateAnimation(dt); }

void cMeshModel::UpdateOwnerBounds() {
  if (mOwner != nullptr) mOwner->SetLocalBox(mMesh.GetBox());
}

void cMeshModel::SetModel(const std::string& name) {
  // Either the scene's flag or the model's own flag loads at once; otherwise a later SetModel
  // replaces any pending request, and what was recorded on it is lost.
  if (!GetGameScene()->LoadsImmediately() && !mLoadImmediately) {
    mLoadRequest = std::make_unique<cModelLoadRequest>(name);
    return;
  }
  mMesh.SetMesh(name);
  // Only an immediate load sets the default effect; LoadDeferred does not.
  if (ShadersAvailable) mMesh.SetEffect("default");
  UpdateOwnerBounds();
}

void cMeshModel::SetAnimSpeed(const std::string& name, float value) {
  if (mLoadRequest != nullptr) {
    mLoadRequest->AddAnimSpeed(name, value);
  } else if (Controller() != nullptr) {
    Controller()->SetLengthByName(name, value);
  }
}

void cMeshModel::SetTextureOffset(float u, float v) { mMesh.SetTextureOffset(u, v); }

// The request comes off the model first, so that the replayed operations reach the controller.
void cMeshModel::LoadDeferred() {
  if (mLoadRequest == nullptr) return;
  const std::unique_ptr<cModelLoadRequest> request = std::move(mLoadRequest);
  mMesh.SetMesh(request->GetModelName());
  // Recorded operations replay only if the loaded mesh has a controller; otherwise they go away
  // with the request.
  if (Controller() != nullptr) request->ReplayOn(*this);
  UpdateOwnerBounds();
}

void cMeshModel::SetShaderProperty(const std::string* name) {
  mMesh.SetEffect(*name);
  // A name that yields no effect resource is reported against the owner's name.
  if (mMesh.GetEffectResource() == nullptr && mOwner != nullptr)
    ReportMissingResource("source\\impl\\cMeshModel", "Effect", "fx", *name, "object " + mOwner->GetName());
}

void cMeshModel::SetFilterProperty(const std::string* text) { mFilterMode = FilterFromText(*text); }

uint32_t cMeshModel::FilterFromText(const std::string& text) {
  // Any other text, including an empty one, falls back to point filtering; "true" and "linear"
  // both give linear.
  if (text == "true" || text == "linear") return D3DTEXF_LINEAR;
  if (text == "anisotropic") return D3DTEXF_ANISOTROPIC;
  return D3DTEXF_POINT;
}
