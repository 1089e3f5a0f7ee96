#include "source/impl/cCursorManager.h"

#include <cstring>

#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cApplicationCursorHost.h"
#include "source/input/cInputManager.h"

namespace {

const cColor kCursorColour{1, 1, 1, 1};

}  // namespace

cCursorManager::cCursorManager() : cCursorManager(cSingletonList::Process(), std::make_unique<cApplicationCursorHost>()) {}

cCursorManager::cCursorManager(cSingletonList& list, std::unique_ptr<cCursorHost> host)
    : cSingletonService<cCursorManager>(list),
      mHost(std::move(host)),
      mView(float(GetGraphics()->GetScreenWidth()), float(GetGraphics()->GetScreenHeight()), kCameraNear, kCameraFar,
            D3DXVECTOR3{}) {
  if (&list != &cSingletonList::Process()) StandIn(this);
}

cCursorManager::~cCursorManager() { StandDown(this); }

void cCursorManager::AddCursor(const std::string& name, const std::string& modelName) {
  cMesh& mesh = mDrawnCursors[name];
  mesh.SetMesh(modelName);
  mesh.SetEffect("default");
  mObjectCursorNames[name] = GetObjectCursorName(modelName);
}

// A name shorter than the prefix has no object-cursor name rather than an out-of-range cut.
std::string cCursorManager::GetObjectCursorName(const std::string& modelName) const {
  const size_t prefixLength = std::strlen(kObjectCursorPrefix);
  return modelName.size() >= prefixLength ? modelName.substr(prefixLength) : std::string();
}

void cCursorManager::SetHotSpot(const std::string& name, const D3DXVECTOR3& offset) { mHotSpots[name] = offset; }

void cCursorManager::SetCursor(const std::string& name) {
  if (name == mCurrentName) return;
  mCurrentName = name;
  if (mSystemCursors) {
    if (mShown) mHost->SetCursor(ApplicationCursor());
    return;
  }
  const auto drawn = mDrawnCursors.find(name);
  if (drawn == mDrawnCursors.end()) return;
  mCurrentMesh = &drawn->second;
  const auto hotSpot = mHotSpots.find(name);
  if (hotSpot != mHotSpots.end()) mCurrentHotSpot = hotSpot->second;
}

void cCursorManager::Show(bool shown) {
  mShown = shown;
  mHost->SetCursor(ApplicationCursor());
}

// A name without a system cursor takes the arrow: system-cursor mode never draws the mesh, so
// without it the player would have no pointer.
HCURSOR cCursorManager::ApplicationCursor() const {
  if (!mShown) return nullptr;
  if (mSystemCursors) {
    const auto handle = mSystemCursorHandles.find(mCurrentName);
    return handle != mSystemCursorHandles.end() ? handle->second : mHost->GetArrowCursor();
  }
  return mUseWindowsArrow ? mHost->GetArrowCursor() : nullptr;
}

void cCursorManager::SetUseWindowsArrow(bool use) {
  mUseWindowsArrow = use;
  Show(mShown);
}

void cCursorManager::SetSystemCursors(bool system) {
  if (system == mSystemCursors) return;
  mSystemCursors = system;
  SetCursor(mCurrentName);
  Show(mShown);
}

void cCursorManager::Update(float dt) {
  if (mSystemCursors || mCurrentMesh == nullptr) return;
  mCurrentMesh->UpdateAnimation(dt);
}

// The mouse's pixel is taken onto the camera's near plane; the mesh then stands at a fixed depth
// so that the hot spot's own depth never moves it behind the scene.
void cCursorManager::Draw() {
  if (mSystemCursors || !mShown || mCurrentMesh == nullptr || mUseWindowsArrow) return;
  cCamera& camera = *mView.GetCamera();
  const D3DXVECTOR3& mouse = GetInputManager()->GetPosition(cInputManager::kMouseBlock);
  const D3DXVECTOR3 point = camera.Unproject(mouse, D3DXMATRIX()).origin;
  camera.Apply();
  cDirectXGraphics* graphics = GetGraphics();
  D3DXMATRIX placement;
  D3DXMatrixTranslation(&placement, point.x + mCurrentHotSpot.x, point.y + mCurrentHotSpot.y, kCursorZ);
  graphics->SetWorld(placement);
  const bool depth = graphics->GetZState();
  const bool lighting = graphics->IsLightingEnabled();
  graphics->EnableZBuffer(false);
  graphics->EnableLighting(false);
  mCurrentMesh->Draw(kCursorColour);
  graphics->EnableZBuffer(depth);
  graphics->EnableLighting(lighting);
}
