// Fuzz harness: a psys file read into a particle description, then a particle system over it
// that plays each of its first settings for a few steps, stops and plays on.

#include <algorithm>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "source/directx/particle/cParticleDescription.h"
#include "source/directx/particle/cParticleSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SilenceEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<cMemoryStream> input = StreamOfInput(data, size);
  cParticleDescription description;
  if (!ReadParticleDescription(*input, description)) return 0;
  cParticleSystem system(&description);
  D3DXMATRIX world;
  const size_t settings = std::min<size_t>(description.settings.size(), 2);
  for (size_t i = 0; i < settings; ++i) {
    system.Play(description.settings[i].name);
    for (int step = 0; step < 3; ++step) {
      world._41 += 1;  // a moving emitter
      system.SetTransform(world);
      system.Update(0.1f);
    }
    system.Stop();
    system.Update(0.5f);
  }
  return 0;
}
