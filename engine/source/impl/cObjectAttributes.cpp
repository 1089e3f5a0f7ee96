/*
 * Forwards text property access to the property map, converting UTF-16 text to UTF-8. It computes
 * the effective visible and enabled flags from the object's own flag and its parent's effective
 * flag.
 */
#include "source/impl/cObjectAttributes.h"

#include "source/core/StringUtils.h"
#include "source/impl/cGameObject.h"

std::string cObjectAttributes::GetString(const std::string& name) const {
  std::string text;
  mProperties.Get(name, text);
  return text;
}

void cObjectAttributes::SetString(const std::string& name, const std::string& text) { mProperties.Set(name, text); }

void cObjectAttributes::SetCString(const std::string& name, const char* text) { mProperties.SetCString(name.c_str(), text); }

void cObjectAttributes::SetCString(const std::string& name, const std::u16string& text) {
  mProperties.Set(name, ToUtf8(text));
}

void cObjectAttributes::SetEnabled(bool enabled) {
  mEnabled = enabled;
  // The flag is stored before RefreshState so that the owner sees the new value; the effective
  // flags are not recomputed here.
  mOwner->RefreshState();
}

void cObjectAttributes::RefreshEffectiveFlags(const cObjectAttributes* parent) {
  // Reads the parent's effective flags, so a parent must be refreshed before its children; a root,
  // with a null parent, takes its own flags.
  mEffectiveVisible = mVisible && (parent == nullptr || parent->mEffectiveVisible);
  mEffectiveEnabled = mEnabled && (parent == nullptr || parent->mEffectiveEnabled);
}
