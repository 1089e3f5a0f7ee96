#pragma once
// The mouse cursor: named cursors, each a small animated mesh drawn at the mouse position on top
// of everything through a screen camera of its own, with a hot-spot offset per name. Instead of
// the mesh the application may show its arrow (use-arrow mode) or, in system-cursor mode, a
// system cursor registered by name, else the arrow; none is ever registered, so that mode shows
// the arrow.
// Game code switches the cursor by name; the frame calls Update after the scene's update and
// Draw after the scene is drawn. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "platform/render/D3dxMath.h"
#include "platform/window/Cursor.h"
#include "source/core/cSingleton.h"
#include "source/directx/cScreenView.h"
#include "source/directx/mesh/cMesh.h"
#include "source/impl/cCursorHost.h"

class cCursorManager : public cSingletonService<cCursorManager> {
 public:
  // The cursor mesh's depth: in front of everything the screen camera sees.
  static constexpr float kCursorZ = -5.0f;
  // Model names of cursors that stand for scene objects begin with this prefix.
  static constexpr const char* kObjectCursorPrefix = "cursors.g_";
  static constexpr float kCameraNear = 1.0f;
  static constexpr float kCameraFar = 2000.0f;

  // Over the real application; the camera spans the device's screen as it is now.
  cCursorManager();
  // Over the given host, listed on the given exit list. One on a list other than the process's
  // (a test's) is what GetCursorManager gives while it lives.
  cCursorManager(cSingletonList& list, std::unique_ptr<cCursorHost> host);
  ~cCursorManager() override;

  // The cursor of the name (made when absent) draws the mesh of the model name ("resource.mesh")
  // with the "default" effect.
  void AddCursor(const std::string& name, const std::string& modelName);
  // The offset from the mouse position at which the cursor's mesh is drawn; only x and y count.
  void SetHotSpot(const std::string& name, const D3DXVECTOR3& offset);
  // Nothing for the current name. A name without a drawn cursor keeps the mesh and hot spot; in
  // system-cursor mode a shown cursor is given to the application again, as Show gives it.
  void SetCursor(const std::string& name);
  // Gives the application the cursor it should show: none while hidden; in system-cursor mode the
  // one registered under the current name, else its arrow; in use-arrow mode its arrow;
  // otherwise none (the mesh is drawn).
  void Show(bool shown);
  void SetUseWindowsArrow(bool use);
  void SetSystemCursors(bool system);

  // Advances the current mesh's animation.
  void Update(float dt);
  // The current mesh at the mouse, unless a system cursor or the arrow stands in for it or the
  // cursor is hidden. Depth testing and lighting are off for it and then as before.
  void Draw();

  const std::string& GetCurrentName() const { return mCurrentName; }
  const cMesh* GetCurrentMesh() const { return mCurrentMesh; }
  const D3DXVECTOR3& GetCurrentHotSpot() const { return mCurrentHotSpot; }
  // The model name without the object-cursor prefix; empty when the name is shorter.
  std::string GetObjectCursorName(const std::string& name) const;
  bool IsShown() const { return mShown; }
  bool IsUsingWindowsArrow() const { return mUseWindowsArrow; }
  bool IsUsingSystemCursors() const { return mSystemCursors; }
  cCamera* GetCamera() const { return mView.GetCamera(); }

 private:
  HCURSOR ApplicationCursor() const;

  std::unique_ptr<cCursorHost> mHost;
  std::map<std::string, cMesh> mDrawnCursors;
  std::map<std::string, std::string> mObjectCursorNames;
  std::map<std::string, D3DXVECTOR3> mHotSpots;
  std::map<std::string, HCURSOR> mSystemCursorHandles;
  cMesh* mCurrentMesh = nullptr;
  D3DXVECTOR3 mCurrentHotSpot;
  cScreenView mView;
  std::string mCurrentName;
  bool mShown = false;
  bool mSystemCursors = false;
  bool mUseWindowsArrow = false;
};

// The cursor manager, created on first use.
inline cCursorManager* GetCursorManager() { return cCursorManager::Instance(); }
