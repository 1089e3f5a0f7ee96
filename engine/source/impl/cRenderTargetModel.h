#pragma once
// The model of the kinds that draw their subtree off screen: BeginTarget makes a render target
// current (a new one from the device's stack, or a given texture), EndTarget takes it back and
// shows it on the model, either on the first texture layer of a gscene mesh or on a quad over the
// 1024 x 768 design screen. A sub-viewport limits the drawing to part of the target, and the shown
// picture is then that part alone. Its own Draw draws nothing: the target is shown by EndTarget.
//
// The animation operations drive the mesh's controller; an owner is drawn through a target while
// that animation plays.

#include <cstdint>
#include <string>

#include "platform/render/D3dTypes.h"
#include "source/core/cColor.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/cMesh.h"
#include "source/impl/cGraphicsModel.h"

class cDirectXTexture;

class cRenderTargetModel : public cGraphicsModel {
 public:
  cRenderTargetModel();
  ~cRenderTargetModel() override;

  float GetLength() override;
  float GetTime() override;
  void Play(const std::string& name) override;
  void Resume() override {}
  void SetLoop(const std::string& name, bool loop) override;
  void SetForward(bool) override {}
  void SetTime(float seconds) override;
  void SetFraction(float) override {}
  void Stop() override;
  bool IsPlaying() override;
  bool IsPlayingName(const std::string& name) override;
  bool IsCurrent(const std::string&) override { return false; }
  // Keeps the owner and installs the "filter" property on it.
  void Attach(cGameObject* owner) override;
  const std::string& GetCurrentName() override;
  bool IsLooping() override;

  void Draw() override {}
  void Update(float dt) override;
  void UpdateOwnerBounds() override;
  // "resource.mesh"; a name that finds no mesh with materials shows the target on the default
  // quad instead.
  void SetModel(const std::string& name) override;
  void SetAnimSpeed(const std::string& name, float value) override;
  void SetTextureOffset(float u, float v) override;

  // Makes the target current (null: a new one pushed on the device's stack), fills it and clears
  // depth and stencil, with alpha blended by its maximum so the target keeps the largest coverage.
  virtual void BeginTarget(D3DCOLOR fill, cDirectXTexture* target);
  virtual void BeginOwnTarget(D3DCOLOR fill) { BeginTarget(fill, nullptr); }
  // Null: the pushed target comes off the stack and is shown; else the stack's top (or the back
  // buffer) is bound again and the given texture shown.
  virtual void EndTarget(cDirectXTexture* target);
  // Pops the device's stack and shows what came off; nothing when the stack is empty.
  virtual void ShowPoppedTarget();
  // Draws the texture on the mesh, or on the default quad, in the model's colour at the owner's
  // world matrix.
  virtual void ShowTarget(cDirectXTexture* texture);
  virtual void SetTargetColour(float red, float green, float blue, float alpha);

  // Drawing into the target keeps to this rectangle; a width or height of 0 means the whole
  // target.
  void SetSubViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ);
  const cDirectXGraphics::cViewport& GetSubViewport() const { return mSubViewport; }
  const cColor& GetTargetColour() const { return mColour; }
  uint32_t GetFilter() const { return mFilter; }
  // The mesh the target is shown on, when one was found.
  bool HasMesh() const;

 private:
  cMeshController* Controller() const { return mMesh.GetController(); }
  bool UsesSubViewport() const { return mSubViewport.width != 0 && mSubViewport.height != 0; }
  void FillDefaultQuad();
  void DrawDefaultQuad(cDirectXTexture& texture);
  void SetFilterProperty(const std::string* text);

  cMesh mMesh;
  cDirectXVertexBuffer mDefaultQuad;
  cColor mColour{1, 1, 1, 1};
  uint32_t mFilter = D3DTEXF_POINT;
  cDirectXGraphics::cViewport mSubViewport{0, 0, 0, 0, 0, 0};
  cDirectXGraphics::cViewport mSavedViewport;
};
