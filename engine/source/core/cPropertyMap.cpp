/*
 * Keys holders by the name registry's id, so each name has one slot. Text set under an unbound
 * name lives in a string holder until Install passes that text to the holder that takes its place.
 */
#include "source/core/cPropertyMap.h"

#include "source/core/cNameRegistry.h"
#include "source/core/cStringProperty.h"
#include "source/core/cVariableProperty.h"

void cPropertyMap::Set(const std::string& name, const std::string& text) {
  // operator[] makes an empty slot on first use; only an empty slot gets a string holder, and a
  // bound one parses the text.
  cPropertyRef& holder = mHolders[GetNameRegistry()->GetId(name)];
  if (!holder) holder.Reset(new cStringProperty);
  holder->SetString(text);
}

void cPropertyMap::Get(const std::string& name, std::string& out) const {
  auto found = mHolders.find(GetNameRegistry()->GetId(name));
  if (found != mHolders.end() && found->second) found->second->GetString(out);
}

bool cPropertyMap::Has(const std::string& name) const {
  // Asking also interns the name, so an unseen name gets an id here.
  return mHolders.contains(GetNameRegistry()->GetId(name));
}

void cPropertyMap::Install(const std::string& name, cPropertyRef holder) {
  cPropertyRef& slot = mHolders[GetNameRegistry()->GetId(name)];
  // The new holder parses the old holder's text before it takes the slot, so a value loaded as
  // text reaches the bound variable.
  if (slot && holder) {
    std::string text;
    slot->GetString(text);
    holder->SetString(text);
  }
  slot = std::move(holder);
}

void cPropertyMap::RegisterInt(const std::string& name, int* variable) {
  Install(name, cPropertyRef(new cIntProperty(variable)));
}

void cPropertyMap::RegisterBool(const std::string& name, bool* variable) {
  Install(name, cPropertyRef(new cBoolProperty(variable)));
}
