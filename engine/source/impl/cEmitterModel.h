#pragma once
// The model of the emitter kind: owns one emitter effect, places it at its object every frame and
// draws the particles of a playing effect, each emitter's sorted by depth, with the named shader
// while shaders are available and with fixed function otherwise. The model's animation
// operations answer to the name stored in the effect's data (cSimulationModel).
//
// An effect can simulate relative to an ancestor: it emits at the object's position in that
// ancestor's space and draws with the ancestor's world matrix, so its particles move along with
// the ancestor.

#include <memory>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/directx/emitter/cEmitterEffect.h"
#include "source/directx/emitter/cResourceEmitter.h"
#include "source/impl/cSimulationModel.h"

class cDirectXShaderEffect;

class cEmitterModel : public cSimulationModel {
 public:
  static constexpr const char* kDefaultShader = "default_color_attr";

  cEmitterModel();
  ~cEmitterModel() override;

  cEmitterEffect* GetEmitterEffect() override { return mEffect.get(); }

  void Draw() override;
  // The effect comes from the emitter property, not from a model name.
  void SetModel(const std::string&) override {}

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

 protected:
  bool HasSimulation() const override { return mEffect != nullptr; }
  const std::string* SimulationName() const override { return &mEffect->Data()->Name(); }
  // The effect's speed times its longest cycle.
  float SimulationLength() const override { return mEffect->Speed() * mEffect->MaxDuration(); }
  float SimulationTime() const override { return mEffect->Elapsed(); }
  void StartSimulation(const std::string&) override { mEffect->Play(); }
  void LoopSimulation(bool loop) override { mEffect->SetLoop(loop); }
  // The effect stops, and is no longer drawn.
  void StopSimulation() override { mEffect->Stop(); }
  bool IsSimulationPlaying() const override { return mEffect->IsPlaying(); }
  bool IsSimulationLooping() const override { return mEffect->IsLooping(); }
  // The effect's speed becomes value / its longest cycle.
  void StretchSimulation(float value) override;
  void StepSimulation(float dt) override;

 private:
  D3DXVECTOR3 EmissionPosition() const;
  cDirectXShaderEffect* ShaderPath() const;
  // Copies every live particle's square into the effect's buffer, one emitter after another,
  // each emitter's particles nearest first. False when the buffer cannot be locked.
  bool FillVertices(uint32_t particles);

  // Declared first, so that the effect, which points into the resource's data, goes before the
  // resource is released.
  cEmitterResourceRef mEmitter;
  std::unique_ptr<cEmitterEffect> mEffect;
  D3DXMATRIX mDrawMatrix;
  std::string mShaderName = kDefaultShader;
  bool mSimulateOverParent = false;
  int mParentLevels = 0;
};
