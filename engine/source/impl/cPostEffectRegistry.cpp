/*
 * Maps each chain name to a factory function set up in the constructor; Create finds the name in
 * the map and calls its factory, which builds a new pass.
 */
#include "source/impl/cPostEffectRegistry.h"

#include "source/directx/posteffect/cDownsample4Pass.h"
#include "source/directx/posteffect/cGaussBlurPass.h"
#include "source/directx/posteffect/cMotionBlurPass.h"

namespace {

std::unique_ptr<cPostEffectPass> CreateDownFilter() { return std::make_unique<cDownsample4Pass>("downsample4"); }
// The horizontal and vertical blur build the same pass class under the same name and differ only
// in the boolean they pass.
std::unique_ptr<cPostEffectPass> CreateHorizontalBlur() { return std::make_unique<cGaussBlurPass>("gaussblur", true); }
std::unique_ptr<cPostEffectPass> CreateVerticalBlur() { return std::make_unique<cGaussBlurPass>("gaussblur", false); }
std::unique_ptr<cPostEffectPass> CreateMotionBlur() { return std::make_unique<cMotionBlurPass>("pe_motionblur"); }

}  // namespace

// The map's keys are the names Create accepts; a chain name outside these four yields no pass.
cPostEffectRegistry::cPostEffectRegistry(cSingletonList& list)
    : cSingletonService<cPostEffectRegistry>(list),
      mCreators{{"pe_downfilter4", &CreateDownFilter},
                {"pe_hblur", &CreateHorizontalBlur},
                {"pe_vblur", &CreateVerticalBlur},
                {"pe_motionblur", &CreateMotionBlur}} {}

std::unique_ptr<cPostEffectPass> cPostEffectRegistry::Create(const std::string& name) const {
  const auto found = mCreators.find(name);
  // A name that is not found calls no factory and gives null, so callers must check the result.
  return found != mCreators.end() ? found->second() : nullptr;
}
