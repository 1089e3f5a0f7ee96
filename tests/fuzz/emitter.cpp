// Fuzz harness: an emitter effect file read into its descriptions, every modifier applied to an
// emitter of its description with a few particles, then a few frames of that emitter.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "source/directx/emitter/ParticleGeometry.h"
#include "source/directx/emitter/cEmitter.h"
#include "source/directx/emitter/cEmitterData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> input = StreamOfInput(data, size);
  cEmitterData effect;
  if (!effect.Read(*input, "fuzz")) return 0;
  // Frames of a flooding emitter take long; a few emitters show what frames do.
  size_t framedEmitters = 0;
  for (const auto& description : effect.Descriptions()) {
    cEmitter emitter(description.get());
    emitter.Particles().resize(3);
    for (cEmitterParticle& particle : emitter.Particles()) {
      particle.attributes.lifetime = 1;
      particle.alternativeChoice.fill(-1);
    }
    emitter.Particles()[1].alternativeChoice.fill(0);
    for (float time : {0.0f, 0.5f, description->Duration()}) {
      emitter.SetClock(time, 0.1f);
      for (const auto& modifier : description->EmitterModifiers()) modifier->Apply(emitter);
      for (const auto& modifier : description->ParticleModifiers()) modifier->Apply(emitter);
    }
    if (++framedEmitters > 4) continue;
    const cBillboardBasis basis = BuildBillboardBasis(D3DXMATRIX());
    uint32_t particleCount = 0;
    for (int frame = 0; frame < 3; ++frame) {
      emitter.Update({1, 2, 3}, basis, 0.1f, particleCount, true, {1, 1, 1, 1});
    }
  }
  return 0;
}
