#pragma once
// Typed values by name. Setting a name nobody serves stores its text; a holder installed later
// under that name takes the stored text over, which is how loaded configuration reaches the
// variables that subsystems bind after loading. Not locked: one owner, one thread at a time.

#include <map>
#include <string>

#include "source/core/cProperty.h"

class cPropertyMap {
 public:
  void Set(const std::string& name, const std::string& text);
  void SetCString(const char* name, const char* text) { Set(name, text); }
  // Leaves out as it was when no holder serves the name.
  void Get(const std::string& name, std::string& out) const;
  bool Has(const std::string& name) const;

  // Puts the holder under the name, carrying over the text of the holder it replaces.
  void Install(const std::string& name, cPropertyRef holder);
  void RegisterInt(const std::string& name, int* variable);
  void RegisterBool(const std::string& name, bool* variable);

  // In the order of name ids.
  const std::map<int, cPropertyRef>& Holders() const { return mHolders; }

 private:
  std::map<int, cPropertyRef> mHolders;
};
