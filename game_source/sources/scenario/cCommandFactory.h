#pragma once
// The scenario-command factory: every command keyword of the scenario documents, mapped to the
// creator of its class, in one table (cCommandFactory.cpp). A keyword whose class is not built
// yet stays in the table without a creator, so every keyword keeps its index. Made on first use
// by the first scenario loaded (on the location loader's thread), filled in its constructor and
// only read afterwards, so lookups take no lock.

#include <string>
#include <vector>

#include "source/core/cSingleton.h"
#include "sources/cCreatorRegistry.h"

class cLocationForm;
class cScenarioCommand;

class cCommandFactory : public cSingletonService<cCommandFactory> {
 public:
  using cRegistry = cCreatorRegistry<cScenarioCommand, cLocationForm*>;
  // Every keyword of the table, in registration order: a keyword's index in the registry is its
  // place here.
  static std::vector<std::string> Keywords();

  explicit cCommandFactory(cSingletonList& list = cSingletonList::Process());

  const cRegistry& Registry() const { return mRegistry; }

 protected:
  // For a factory that tests stand in with keywords of their own.
  cRegistry& MutableRegistry() { return mRegistry; }

 private:
  cRegistry mRegistry;
};

// A new command of the keyword (exact bytes) belonging to the owner; null for a keyword that is
// not registered, or whose command kind is not built yet.
cScenarioCommand* CreateCommand(const std::string& keyword, cLocationForm* owner);
