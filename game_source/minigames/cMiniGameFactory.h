#pragma once
// The minigame registry: the name a scenario's "game" command writes to a new, unopened minigame
// under the given parent (its location). Made on first use, on the location loader's thread;
// filled in its constructor and only read afterwards.

#include <string>

#include "source/core/cSingleton.h"
#include "sources/cCreatorRegistry.h"

class cGameObject;
class cMiniGameForm;

class cMiniGameFactory : public cSingletonService<cMiniGameFactory> {
 public:
  using cRegistry = cCreatorRegistry<cMiniGameForm, cGameObject*>;

  cMiniGameFactory();

  const cRegistry& Registry() const { return mRegistry; }

 private:
  cRegistry mRegistry;
};

// A new minigame of that name (exact, whole name) under the parent; null, with a warning naming
// the minigame and the parent, for a name that is not registered.
cMiniGameForm* CreateMiniGame(const std::string& name, cGameObject* parent);
