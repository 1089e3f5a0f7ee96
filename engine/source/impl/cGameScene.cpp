#include "source/impl/cGameScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cCamera.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXLight.h"
#include "source/impl/cGameAnimButton.h"
#include "source/impl/cGameButton.h"
#include "source/impl/cGameButtonText.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameCameraEx.h"
#include "source/impl/cGameCameraScreen.h"
#include "source/impl/cGameCheckbox.h"
#include "source/impl/cGameClearZ.h"
#include "source/impl/cGameClipRect.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameEmitter.h"
#include "source/impl/cGameFlash.h"
#include "source/impl/cGameFocusGroup.h"
#include "source/impl/cGameGeometry.h"
#include "source/impl/cGameMenuItem.h"
#include "source/impl/cGameMotionBlur.h"
#include "source/impl/cGameParticleSystem.h"
#include "source/impl/cGamePostEffect.h"
#include "source/impl/cGameRadio.h"
#include "source/impl/cGameRenderTarget.h"
#include "source/impl/cMeshModel.h"
#include "source/impl/cTextModel.h"
#include "source/impl/cGameSceneLight.h"
#include "source/impl/cGameSlider.h"
#include "source/impl/cGameSoundControl.h"
#include "source/impl/cGameSubscene.h"
#include "source/impl/cGameTargetObject.h"
#include "source/impl/cGameText.h"
#include "source/impl/cGameWater2D.h"
#include "source/impl/cPostEffectRegistry.h"
#include "source/impl/cSceneResource.h"

namespace {

// The depth an entry sorts by: the z of its world position. A NaN would break the ordering the
// sort relies on, so it counts as the nearest depth and draws last in its layer.
float SortDepth(const cGameObject* object) {
  const float z = object->GetWorldMatrix()._43;
  return std::isnan(z) ? -std::numeric_limits<float>::infinity() : z;
}

// Lower layers first; within a layer the farther object (larger z) first.
bool DrawsBefore(const cDrawEntry& a, const cDrawEntry& b) {
  if (a.sort != b.sort) return a.sort < b.sort;
  return a.depth > b.depth;
}

}  // namespace

cGameScene::cStandInGuard::cStandInGuard(cGameScene* scene, bool ownList) : mScene(scene), mOwnList(ownList) {
  StandIn(scene);
}

// The process's scene keeps its instance pointer after deletion, as every service does. A process
// scene that a test's scene stood in front of answers, alive, again.
cGameScene::cStandInGuard::~cStandInGuard() {
  if (mOwnList && StandDown(mScene)) sAlive = true;
}

// The accessor answers from the start, so kinds made here may reach the scene.
cGameScene::cGameScene(cSingletonList& list)
    : cSingletonService<cGameScene>(list),
      mStandIn(this, &list != &cSingletonList::Process()),
      mIsInstance(Instance() == this),
      mRoot("root", nullptr) {
  if (mIsInstance) sAlive = true;
  RegisterEngineKinds();
  mDrawList.reserve(kDrawListReserve);
  // The camera kind makes the default camera where it is registered; else it is a plain object.
  mDefaultCamera = mFactory.CreateObject("camera", "camera", &mRoot);
  if (mDefaultCamera == nullptr) mDefaultCamera = new cGameObject("camera", &mRoot);
}

// The engine's kinds. A kind's index is its place in the list, so the order is part of the
// interface; the two post-effect kinds exist only where shaders are available.
void cGameScene::RegisterEngineKinds() {
  mFactory.RegisterKind("object", &CreateKind<cGameObject>);
  mFactory.RegisterKind("geometry", &CreateKind<cGameGeometry>);
  mFactory.RegisterKind("camera", &CreateKind<cGameCamera>);
  mFactory.RegisterKind("camera_ex", &CreateKind<cGameCameraEx>);
  mFactory.RegisterKind("camera_screen", &CreateKind<cGameCameraScreen>);
  mFactory.RegisterKind("button", &CreateKind<cGameButton>);
  mFactory.RegisterKind("anim_button", &CreateKind<cGameAnimButton>);
  mFactory.RegisterKind("text", &CreateKind<cGameText>);
  mFactory.RegisterKind("flash", &CreateKind<cGameFlash>);
  mFactory.RegisterKind("slider", &CreateKind<cGameSlider>);
  mFactory.RegisterKind("checkbox", &CreateKind<cGameCheckbox>);
  mFactory.RegisterKind("render_target", &CreateKind<cGameRenderTarget>);
  mFactory.RegisterKind("psystem", &CreateKind<cGameParticleSystem>);
  mFactory.RegisterKind("editbox", &CreateKind<cGameEditBox>);
  mFactory.RegisterKind("button_text", &CreateKind<cGameButtonText>);
  mFactory.RegisterKind("menu_item", &CreateKind<cGameMenuItem>);
  mFactory.RegisterKind("emitter", &CreateKind<cGameEmitter>);
  mFactory.RegisterKind("clip_rect", &CreateKind<cGameClipRect>);
  mFactory.RegisterKind("sound_control", &CreateKind<cGameSoundControl>);
  mFactory.RegisterKind("target_object", &CreateKind<cGameTargetObject>);
  mFactory.RegisterKind("clear_z", &CreateKind<cGameClearZ>);
  if (ShadersAvailable) {
    mFactory.RegisterKind("posteffect", &CreateKind<cGamePostEffect>);
    mFactory.RegisterKind("motionblur", &CreateKind<cGameMotionBlur>);
    // Made here, on the main thread, before a loader thread builds the first chain.
    GetPostEffectRegistry();
  }
  mFactory.RegisterKind("radio", &CreateKind<cGameRadio>);
  mFactory.RegisterKind("scene_light", &CreateKind<cGameSceneLight>);
  mFactory.RegisterKind("water2d", &CreateKind<cGameWater2D>);
  mFactory.RegisterKind("focus_group", &CreateKind<cGameFocusGroup>);
  mFactory.RegisterKind("subscene", &CreateKind<cGameSubscene>);
  // The scene files' resource kind follows the object kinds.
  cSceneResource::RegisterKind();
}

cGameScene::~cGameScene() {
  if (mIsInstance) sAlive = false;
  DeletePostedObjects();
  mDrawList = {};
  mModalStack = {};
}

void cGameScene::DeletePostedObjects() {
  cAutoLock lock(mLock);
  for (cPostedObject& posted : mPostedObjects) delete posted.object;
  mPostedObjects.clear();
}

// The flag is read again under the lock: the destructor clears it before it takes the lock to
// empty the queue, so an object either enters the queue in time to be deleted there or is
// deleted here.
void cGameScene::AddObject(cGameObject* object, cGameObject* parent, cObjectDelegateRef onAdded) {
  if (IsAlive()) {
    cAutoLock lock(mLock);
    if (IsAlive()) {
      mPostedObjects.push_back({object, parent, std::move(onAdded)});
      return;
    }
  }
  delete object;
}

void cGameScene::SetModal(cGameObject* object, bool on) {
  if (!IsAlive()) return;
  auto found = std::find(mModalStack.begin(), mModalStack.end(), object);
  if (found != mModalStack.end()) mModalStack.erase(found);
  if (on) mModalStack.push_back(object);
}

cGameObject* cGameScene::GetModalTop() const { return mModalStack.empty() ? nullptr : mModalStack.back(); }

void cGameScene::ProcessInput() {
  cAutoLock lock(mLock);
  mInputStopped = false;
  mRoot.DispatchInput(!mModalStack.empty());
}

void cGameScene::Update(float dt) {
  cAutoLock lock(mLock);
  AttachPostedObjects();
  mRoot.Update(dt);
  mRoot.UpdateTransforms(false, false);
}

// The queue is taken whole, so what the delegates post waits for the next update.
void cGameScene::AttachPostedObjects() {
  if (mPostedObjects.empty()) return;
  std::vector<cPostedObject> taken;
  taken.swap(mPostedObjects);
  for (cPostedObject& posted : taken) {
    if (posted.object != nullptr) posted.object->SetParent(posted.parent, false);
    if (posted.onAdded) posted.onAdded->Invoke(posted.object);
  }
}

void cGameScene::Render() {
  cDirectXGraphics& graphics = *GetGraphics();
  mDrawList.clear();
  mQuadBatch.BeginFrame();
  mLightingAtFrameStart = graphics.IsLightingEnabled();
  mLights.ResetLightUse();
  DrawList(&mRoot, mDrawList, nullptr);
  graphics.EnableLighting(mLightingAtFrameStart);
}

void cGameScene::DrawList(cGameObject* object, cDrawList& list, cCamera* camera) {
  object->CollectForDrawing(list, camera);
  mLights.ApplyLights();
  SortDrawList(list);
  FindBatchModels(list);
  DrawEntries(list);
}

// Stable, so entries of one layer and depth keep their collection order from frame to frame.
void cGameScene::SortDrawList(cDrawList& list) {
  for (cDrawEntry& entry : list) {
    entry.sort = entry.object->GetSort();
    entry.depth = SortDepth(entry.object);
  }
  std::stable_sort(list.begin(), list.end(), DrawsBefore);
}

// Cameras and lighting are switched only where consecutive entries differ. While lighting is on
// for the frame, an object draws lit only when it receives light and some light is on.
// Consecutive quads that draw alike but for their transform go as one batch.
void cGameScene::DrawEntries(const cDrawList& list) {
  cDirectXGraphics& graphics = *GetGraphics();
  const cCamera* applied = nullptr;
  bool lighting = graphics.IsLightingEnabled();
  for (size_t i = 0; i < list.size();) {
    const cDrawEntry& entry = list[i];
    if (entry.camera != nullptr && entry.camera != applied) {
      entry.camera->Apply();
      applied = entry.camera;
    }
    if (mLightingAtFrameStart) {
      const bool lit = DrawsLit(entry);
      if (lit != lighting) {
        graphics.EnableLighting(lit);
        lighting = lit;
      }
    }
    const size_t run = QuadRunLength(list, i);
    if (run > 1 && cMeshModel::DrawQuads(mQuadRun, mQuadBatch)) {
      i += run;
      continue;
    }
    const size_t texts = TextRunLength(list, i);
    if (texts > 1 && cTextModel::DrawTexts(mTextRun, mQuadBatch)) {
      i += texts;
      continue;
    }
    entry.object->Draw();
    ++i;
  }
}

bool cGameScene::DrawsLit(const cDrawEntry& entry) const {
  return entry.object->IsLightRec() && cDirectXLight::GetEnabledCount() > 0;
}

bool cGameScene::SharesRunState(const cDrawEntry& start, const cDrawEntry& entry) const {
  return entry.camera == start.camera && (!mLightingAtFrameStart || DrawsLit(entry) == DrawsLit(start));
}

namespace {

// The mesh model of a plain object or geometry (kinds whose draw is their model's), when it draws
// a quad a batch can take.
cMeshModel* QuadModel(const cGameObject& object) {
  cGraphicsModel* model = object.GetModel();
  const bool plain = typeid(object) == typeid(cGameObject) || typeid(object) == typeid(cGameGeometry);
  if (!plain || object.IsHidden() || model == nullptr ||
      typeid(*model) != typeid(cMeshModel)) {
    return nullptr;
  }
  auto* quad = static_cast<cMeshModel*>(model);
  return quad->DrawsQuad() ? quad : nullptr;
}

// The text model of a plain text object, when its text draws as quads a batch can take.
cTextModel* TextModel(const cGameObject& object) {
  cGraphicsModel* model = object.GetModel();
  if (typeid(object) != typeid(cGameText) || object.IsHidden() || model == nullptr ||
      typeid(*model) != typeid(cTextModel)) {
    return nullptr;
  }
  auto* text = static_cast<cTextModel*>(model);
  return text->BatchTexture() != nullptr ? text : nullptr;
}

}  // namespace

// Once per entry, where the runs would otherwise ask again for every entry they start from.
void cGameScene::FindBatchModels(cDrawList& list) {
  for (cDrawEntry& entry : list) {
    entry.quad = QuadModel(*entry.object);
    entry.text = entry.quad == nullptr ? TextModel(*entry.object) : nullptr;
  }
}

// The entries from first on whose quads join one batch (in mQuadRun): under the same camera and
// lighting, each drawing exactly as the first's but for its world. 1 when there is no such run.
size_t cGameScene::QuadRunLength(const cDrawList& list, size_t first) {
  const cDrawEntry& start = list[first];
  cMeshModel* model = first + 1 < list.size() ? start.quad : nullptr;
  if (model == nullptr) return 1;
  mQuadRun.assign(1, model);
  size_t capacity = 0;
  for (size_t next = first + 1; next < list.size(); ++next) {
    const cDrawEntry& entry = list[next];
    cMeshModel* joining = entry.quad;
    if (joining == nullptr || !SharesRunState(start, entry) || !joining->JoinsQuadBatch(*model)) break;
    if (capacity == 0) capacity = cQuadBatch::Capacity();
    if (mQuadRun.size() >= capacity) break;
    mQuadRun.push_back(joining);
  }
  return mQuadRun.size();
}

// The entries from first on whose texts join one batch (in mTextRun), as QuadRunLength does for
// quads, their quads together within a batch's capacity.
size_t cGameScene::TextRunLength(const cDrawList& list, size_t first) {
  const cDrawEntry& start = list[first];
  cTextModel* model = first + 1 < list.size() ? start.text : nullptr;
  if (model == nullptr) return 1;
  mTextRun.assign(1, model);
  uint32_t quads = model->QuadCount();
  for (size_t next = first + 1; next < list.size(); ++next) {
    const cDrawEntry& entry = list[next];
    cTextModel* joining = entry.text;
    if (joining == nullptr || !SharesRunState(start, entry) || !joining->JoinsTextBatch(*model)) break;
    quads += joining->QuadCount();
    if (quads > cQuadBatch::Capacity()) break;
    mTextRun.push_back(joining);
  }
  return mTextRun.size();
}
