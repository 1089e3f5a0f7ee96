#pragma once
// The model of the emitter kind: owns one emitter effect, places it at its object every frame and
// draws the particles of a playing effect, each emitter's sorted by depth, with the named shader
// while shaders are available and with fixed function otherwise. The model's animation
// operations answer to the name stored in the effect's data.
//
// An effect can simulate relative to an ancestor: it emits at the object's position in that
// ancestor's space and draws with the ancestor's world matrix, so its particles move along with
// the ancestor.
//
// The first update after creation is skipped, so an effect built on a loading thread first moves
// in the main thread's second update pass, with its object's transforms derived.

#include <memory>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/directx/emitter/cEmitterEffect.h"
#include "source/directx/emitter/cResourceEmitter.h"
#include "source/impl/cGraphicsModel.h"

class cDirectXShaderEffect;

class cEmitterModel : public cGraphicsModel {
 public:
  static constexpr const char* kDefaultShader = "default_color_attr";

  cEmitterModel();
  ~cEmitterModel() override;

  // The effect's speed times its longest cycle.
  float GetLength() override;
  float GetTime() override;
  void Play(const std::string& name) override;
  void Resume() override {}
  void SetLoop(const std::string& name, bool loop) override;
  void SetTime(float) override {}
  void SetFraction(float) override {}
  // The effect stops, and is no longer drawn.
  void Stop() override;
  bool IsPlaying() override;
  bool IsPlayingName(const std::string& name) override;
  bool IsCurrent(const std::string& name) override;
  const std::string& GetCurrentName() override;
  bool IsLooping() override;
  cEmitterEffect* GetEmitterEffect() override { return mEffect.get(); }

  void Draw() override;
  void Update(float dt) override;
  void UpdateOwnerBounds() override {}
  // The effect comes from the emitter property, not from a model name.
  void SetModel(const std::string&) override {}
  // The effect's speed becomes value / its longest cycle.
  void SetAnimSpeed(const std::string& name, float value) override;
  void SetTextureOffset(float, float) override {}

  // A new effect of the named emitter resource in place of the old one, looping as its data says
  // and drawing with the shader named last; none for a name no resource (or no readable data)
  // has.
  void SetEmitter(const std::string& name);
  // The effect resource the particles draw with while shaders are available.
  void SetShader(const std::string& name);
  const std::string& GetShaderName() const { return mShaderName; }
  // Simulates relative to the ancestor that many levels up (0: the object itself; a negative
  // number walks none; a walk that would pass the root stops there).
  void SimulateOverParent(int levels);
  bool IsSimulatingOverParent() const { return mSimulateOverParent; }
  // The object the effect simulates relative to; the owner without simulation over a parent.
  cGameObject* SimulationSpace() const;

 private:
  bool NameMatches(const std::string& name) const;
  D3DXVECTOR3 EmissionPosition() const;
  cDirectXShaderEffect* ShaderPath() const;
  // Copies every live particle's square into the effect's buffer, one emitter after another,
  // each emitter's particles nearest first. False when the buffer cannot be locked.
  bool FillVertices(uint32_t particles);

  // Declared first, so that the effect, which points into the resource's data, goes before the
  // resource is released.
  cEmitterResourceRef mEmitter;
  std::unique_ptr<cEmitterEffect> mEffect;
  bool mSkipNextUpdate = true;
  D3DXMATRIX mDrawMatrix;
  std::string mShaderName = kDefaultShader;
  bool mSimulateOverParent = false;
  int mParentLevels = 0;
};
