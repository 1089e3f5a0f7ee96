#pragma once
// Interns the names the engine looks up often (property, event and configuration names)
// into small ids: 1 for the first name ever seen, then in order of first use; never 0.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/system/cCriticalSection.h"
#include "source/core/cSingleton.h"

class cNameRegistry : public cSingletonService<cNameRegistry> {
 public:
  // Safe from any thread.
  int GetId(std::string_view name);

 private:
  struct cHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  cCriticalSection mLock;
  std::unordered_map<std::string, int, cHash, std::equal_to<>> mIds;
};

inline cNameRegistry* GetNameRegistry() { return cNameRegistry::Instance(); }
