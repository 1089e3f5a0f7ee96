/*
 * Registers resource factories for the shader kinds with the resource manager. Stub factories come
 * first, then the real effect factory under the kind name `fx`.
 */
#include "source/directx/shader/EffectKinds.h"

#include <memory>

#include "source/directx/shader/cResourceEffect.h"
#include "source/directx/shader/cResourceShaderStub.h"
#include "source/resource/cResourceManager.h"

namespace {

constexpr const char* kPlaceholderKinds[] = {"fx", "glsl", "ps3shader"};

// Each instantiation carries its kind's name through the index, so a plain function pointer serves
// as the factory. Indices 0, 1 and 2 match fx, glsl and ps3shader.
template <int kKind>
std::unique_ptr<cResource> MakePlaceholder(const std::string& name, const cResourceDescriptor& descriptor) {
  return std::make_unique<cResourceShaderStub>(name, descriptor, kPlaceholderKinds[kKind]);
}

}  // namespace

void RegisterEffectPlaceholders() {
  cResourceManager* manager = GetResourceManager();
  manager->RegisterType("fx", &MakePlaceholder<0>);
  manager->RegisterExtension("fx", "fx");
  manager->RegisterExtension("fxo", "fx");
  manager->RegisterType("glsl", &MakePlaceholder<1>);
  manager->RegisterExtension("glsl", "glsl");
  manager->RegisterType("ps3shader", &MakePlaceholder<2>);
  manager->RegisterExtension("ps3shader", "ps3shader");
}

void RegisterEffectKind() {
  cResourceManager* manager = GetResourceManager();
  // Only the extension "fx" is registered again here; "fxo" keeps its mapping to the kind name
  // `fx`.
  manager->RegisterType("fx", &MakeResource<cResourceEffect>);
  manager->RegisterExtension("fx", "fx");
}
