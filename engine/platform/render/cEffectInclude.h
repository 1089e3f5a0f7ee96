#pragma once
// The include handler an effect is created with: gives the text of the file an "@include" line
// names (the D3DX include interface, with the text handed back as a string).

#include <string>
#include <string_view>

class cEffectInclude {
 public:
  // The named file's bytes in text; false when there is no such file.
  virtual bool Open(std::string_view name, std::string& text) = 0;

 protected:
  ~cEffectInclude() = default;
};
