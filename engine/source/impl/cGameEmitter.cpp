#include "source/impl/cGameEmitter.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "source/core/cAccessorProperty.h"

namespace {

// The leading number of the text as atoi reads it, held to the range of an int.
int LeadingInt(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

cGameEmitter::cGameEmitter(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mModel.Attach(this);
  SetModel(&mModel);
  Properties().Install("emitter", MakeAccessorProperty<cGameEmitter, std::string>(
                                      this, &cGameEmitter::SetEmitterProperty, nullptr));
  Properties().Install("shader", MakeAccessorProperty<cGameEmitter, std::string>(
                                     this, &cGameEmitter::SetShaderProperty, nullptr));
}

// The model goes with this object's members, before the base's destruction runs the handlers
// that could still reach it.
cGameEmitter::~cGameEmitter() { SetModel(nullptr); }

void cGameEmitter::OnLoaded() {
  const std::string levels = GetString("sim_over_parent");
  if (!levels.empty()) mModel.SimulateOverParent(LeadingInt(levels));
}
