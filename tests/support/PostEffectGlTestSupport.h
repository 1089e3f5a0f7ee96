#pragma once
// A graphics device with shaders, the post-effect passes' four effects registered as `fx`
// resources from tests/data/effects, and a full-screen quad of the test's own.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "source/directx/posteffect/cFullScreenQuad.h"
#include "source/directx/shader/cResourceEffect.h"
#include "support/GraphicsGlTestSupport.h"

// How often the (non-empty) text occurs in the log.
inline size_t Occurrences(const std::string& log, const std::string& text) {
  size_t count = 0;
  if (text.empty()) return 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
  return count;
}

class cPostEffectGlTest : public cGraphicsGlTest {
 protected:
  static constexpr const char* kEffectNames[] = {"gaussblur", "downsample4", "pe_motionblur", "textureblender"};

  // A device of the size whose design rectangle is (0, 0, designWidth, designHeight), with stretch
  // on unless asked otherwise.
  void CreatePostEffectDevice(int32_t width, int32_t height, int32_t designWidth, int32_t designHeight,
                              bool stretch = true) {
    MakeGraphics();
    graphics->SetDesignRect(0, 0, designWidth, designHeight);
    graphics->SetStretch(stretch);
    cVideoMode mode;
    mode.width = width;
    mode.height = height;
    ASSERT_TRUE(graphics->CreateDevice(mode));
    graphics->CheckShaders(0x200, 0x200);
    ASSERT_TRUE(ShadersAvailable);
    quad = new cFullScreenQuad(services);
  }

  // Registers the effects, all but the one named.
  void RegisterEffects(const std::string& except = "") {
    for (const char* name : kEffectNames) {
      if (name == except) continue;
      effects.push_back(std::make_unique<cResourceEffect>(
          name, cResourceDescriptor(std::string(ENGINE_TEST_DATA) + "/effects/" + name + ".fx")));
      effects.back()->Register();
    }
  }

  // Whatever held the effects has let them go by now.
  void UnregisterEffects() {
    for (const std::unique_ptr<cResourceEffect>& effect : effects) effect->Unregister();
    effects.clear();
  }
  void TearDown() override {
    UnregisterEffects();
    ShadersAvailable = false;
  }

  // The floats of a parameter of a registered effect.
  std::vector<float> ParameterFloats(const char* effectName, const char* parameter) {
    cResourceEffect* resource = cResourceEffect::FindResource(effectName);
    if (resource == nullptr) return {};
    std::vector<float> floats;
    if (resource->GetEffect() != nullptr) {
      cEffect& effect = resource->GetEffect()->GetEffect();
      floats = effect.GetFloats(effect.GetParameterByName(0, parameter));
    }
    ReleaseResource(resource);
    return floats;
  }

  std::vector<std::unique_ptr<cResourceEffect>> effects;
  cFullScreenQuad* quad = nullptr;
};
