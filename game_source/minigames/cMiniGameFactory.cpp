#include "minigames/cMiniGameFactory.h"

#include "minigames/cMiniGameBag.h"
#include "minigames/cMiniGameCodeEnter1.h"
#include "minigames/cMiniGameCodeEnter2.h"
#include "minigames/cMiniGameForm.h"
#include "minigames/cMiniGameL10Terminal.h"
#include "minigames/cMiniGameL6Box.h"
#include "minigames/cMiniGamePhone.h"
#include "minigames/cMiniGameTerminal.h"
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
  mRegistry.Register("bag", &Make<cMiniGameBag>);
  mRegistry.Register("wire", &Make<cMiniGameWire>);
  mRegistry.Register("terminal", &Make<cMiniGameTerminal>);
  mRegistry.Register("l6_box", &Make<cMiniGameL6Box>);
  mRegistry.Register("code_enter1", &Make<cMiniGameCodeEnter1>);
  mRegistry.Register("code_enter2", &Make<cMiniGameCodeEnter2>);
  mRegistry.Register("l10_terminal", &Make<cMiniGameL10Terminal>);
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
