#pragma once
// A scene object's property map and its visible and enabled flags with their effective values
// (the flag and every ancestor's flag).

#include <string>

#include "source/core/cPropertyMap.h"

class cGameObject;

class cObjectAttributes {
 public:
  explicit cObjectAttributes(cGameObject* owner) : mOwner(owner) {}
  virtual ~cObjectAttributes() = default;

  cObjectAttributes(const cObjectAttributes&) = delete;
  cObjectAttributes& operator=(const cObjectAttributes&) = delete;

  // The property's text; empty when no holder serves the name.
  std::string GetString(const std::string& name) const;
  // A typed holder parses the text; a name without a holder gets a text holder.
  void SetString(const std::string& name, const std::string& text);
  void SetCString(const std::string& name, const char* text);
  // Stored as UTF-8.
  void SetCString(const std::string& name, const std::u16string& text);

  cPropertyMap& Properties() { return mProperties; }
  const cPropertyMap& Properties() const { return mProperties; }

  // Lets the owner re-skin itself through RefreshState.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return mEnabled; }
  // No notification: callers and the "visible" property write it directly.
  void SetVisible(bool visible) { mVisible = visible; }
  bool IsVisible() const { return mVisible; }
  // As of the last transform update.
  bool IsEffectiveVisible() const { return mEffectiveVisible; }
  bool IsEffectiveEnabled() const { return mEffectiveEnabled; }

 protected:
  void RefreshEffectiveFlags(const cObjectAttributes* parent);

  cGameObject* mOwner;
  cPropertyMap mProperties;
  bool mEnabled = true;
  bool mVisible = true;
  bool mEffectiveVisible = true;
  bool mEffectiveEnabled = true;
};
