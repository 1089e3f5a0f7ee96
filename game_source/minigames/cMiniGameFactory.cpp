/*
 * Fills the minigame registry with one creator per scenario name and turns such a name into a new
 * minigame under its location. Each creator is Make instantiated for one class, so adding a
 * minigame takes its header and one Register line here. CreateMiniGame goes through the singleton
 * on every call. The registry it reads is complete once the constructor below has run, and a name
 * missing from it gives null and a logged warning.
 */
#include "minigames/cMiniGameFactory.h"

#include "minigames/cMiniGameBag.h"
#include "minigames/cMiniGameCodeEnter1.h"
#include "minigames/cMiniGameCodeEnter2.h"
#include "minigames/cMiniGameComputer.h"
#include "minigames/cMiniGameConnectors.h"
#include "minigames/cMiniGameDevice.h"
#include "minigames/cMiniGameFaces.h"
#include "minigames/cMiniGameFan.h"
#include "minigames/cMiniGameFingers.h"
#include "minigames/cMiniGameForm.h"
#include "minigames/cMiniGameGlass.h"
#include "minigames/cMiniGameGlobe.h"
#include "minigames/cMiniGameHammer.h"
#include "minigames/cMiniGameKey.h"
#include "minigames/cMiniGameL10Terminal.h"
#include "minigames/cMiniGameL6Box.h"
#include "minigames/cMiniGameLock.h"
#include "minigames/cMiniGamePeriscope.h"
#include "minigames/cMiniGamePhone.h"
#include "minigames/cMiniGamePicture.h"
#include "minigames/cMiniGamePlatens.h"
#include "minigames/cMiniGameSafe.h"
#include "minigames/cMiniGameSkull.h"
#include "minigames/cMiniGameStatue.h"
#include "minigames/cMiniGameTerminal.h"
#include "minigames/cMiniGameTower.h"
#include "minigames/cMiniGameTriangles.h"
#include "minigames/cMiniGameTube.h"
#include "minigames/cMiniGameWire.h"
#include "source/core/cLog.h"

namespace {

// The source tag that CreateMiniGame's warning is logged under.
const char* const kSourceFile = "minigames\\cMiniGameFactory";

// Each minigame passes its own fixed name to the base; the name asked for is not needed.
template <class T>
cMiniGameForm* Make(const std::string&, cGameObject* parent) {
  // Constructing T runs the base constructor, which loads the minigame's scene and looks up its
  // border, buttons and sounds, so each creation costs a scene load.
  return new T(parent);
}

}  // namespace

// In the game's registration order; the order decides only the creators' indexes.
cMiniGameFactory::cMiniGameFactory() {
  mRegistry.Register("hammer", &Make<cMiniGameHammer>);
  mRegistry.Register("statue", &Make<cMiniGameStatue>);
  mRegistry.Register("bag", &Make<cMiniGameBag>);
  mRegistry.Register("connectors", &Make<cMiniGameConnectors>);
  mRegistry.Register("wire", &Make<cMiniGameWire>);
  mRegistry.Register("key", &Make<cMiniGameKey>);
  mRegistry.Register("periscope", &Make<cMiniGamePeriscope>);
  mRegistry.Register("platens", &Make<cMiniGamePlatens>);
  mRegistry.Register("glass", &Make<cMiniGameGlass>);
  mRegistry.Register("globe", &Make<cMiniGameGlobe>);
  mRegistry.Register("faces", &Make<cMiniGameFaces>);
  mRegistry.Register("tower", &Make<cMiniGameTower>);
  mRegistry.Register("triangles", &Make<cMiniGameTriangles>);
  mRegistry.Register("picture", &Make<cMiniGamePicture>);
  mRegistry.Register("skull", &Make<cMiniGameSkull>);
  mRegistry.Register("device", &Make<cMiniGameDevice>);
  mRegistry.Register("tube", &Make<cMiniGameTube>);
  mRegistry.Register("fingers", &Make<cMiniGameFingers>);
  mRegistry.Register("terminal", &Make<cMiniGameTerminal>);
  mRegistry.Register("l6_box", &Make<cMiniGameL6Box>);
  mRegistry.Register("computer", &Make<cMiniGameComputer>);
  mRegistry.Register("code_enter1", &Make<cMiniGameCodeEnter1>);
  mRegistry.Register("code_enter2", &Make<cMiniGameCodeEnter2>);
  mRegistry.Register("l10_terminal", &Make<cMiniGameL10Terminal>);
  mRegistry.Register("phone", &Make<cMiniGamePhone>);
  mRegistry.Register("safe", &Make<cMiniGameSafe>);
  mRegistry.Register("fan", &Make<cMiniGameFan>);
  mRegistry.Register("lock", &Make<cMiniGameLock>);
}

cMiniGameForm* CreateMiniGame(const std::string& name, cGameObject* parent) {
  // The name is both the key looked up and the first argument handed to the creator, which Make
  // ignores.
  cMiniGameForm* minigame = cMiniGameFactory::Instance()->Registry().Create(name, name, parent);
  if (minigame == nullptr) {
    // The warning names the location through the parent, or says "no location" when there is none.
    // The null is still returned, so the caller has to check it.
    LogAt(cLog::kWarning, kSourceFile, __LINE__, "Unknown minigame '%s' in %s", name.c_str(),
          parent != nullptr ? parent->GetName().c_str() : "no location");
  }
  return minigame;
}
