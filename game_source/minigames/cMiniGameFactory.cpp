#include "minigames/cMiniGameFactory.h"

#include "minigames/cMiniGameConnectors.h"
#include "minigames/cMiniGameFaces.h"
#include "minigames/cMiniGameForm.h"
#include "minigames/cMiniGamePeriscope.h"
#include "minigames/cMiniGamePhone.h"
#include "minigames/cMiniGameWire.h"
#include "source/core/cLog.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameFactory";

// Each minigame passes its own fixed name to the base; the name asked for is not needed.
template <class T>
cMiniGameForm* Make(const std::string&, cGameObject* parent) {
  return new T(parent);
}

}  // namespace

// In the game's registration order; the order decides only the creators' indexes.
cMiniGameFactory::cMiniGameFactory() {
  mRegistry.Register("connectors", &Make<cMiniGameConnectors>);
  mRegistry.Register("wire", &Make<cMiniGameWire>);
  mRegistry.Register("periscope", &Make<cMiniGamePeriscope>);
  mRegistry.Register("faces", &Make<cMiniGameFaces>);
  mRegistry.Register("phone", &Make<cMiniGamePhone>);
}

cMiniGameForm* CreateMiniGame(const std::string& name, cGameObject* parent) {
  cMiniGameForm* minigame = cMiniGameFactory::Instance()->Registry().Create(name, name, parent);
  if (minigame == nullptr) {
    LogAt(cLog::kWarning, kSourceFile, __LINE__, "Unknown minigame '%s' in %s", name.c_str(),
          parent != nullptr ? parent->GetName().c_str() : "no location");
  }
  return minigame;
}
