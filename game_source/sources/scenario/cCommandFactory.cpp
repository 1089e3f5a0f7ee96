/*
 * Builds the scenario-command registry from one static table that pairs each keyword with a
 * creator instantiated from the Make template. The constructor registers the table in order, and
 * Keywords returns the same keywords in the same order. CreateCommand looks a keyword up through
 * the singleton's registry. Each creator ignores the name it is given and passes only the owning
 * location to the command's constructor, so the result is an unloaded command that the caller's
 * Load then fills from its element; the pointer is a fresh allocation that the caller must own.
 */
#include "sources/scenario/cCommandFactory.h"

#include "sources/scenario/commands/cAddAim.h"
#include "sources/scenario/commands/cAddInventory.h"
#include "sources/scenario/commands/cAddItem.h"
#include "sources/scenario/commands/cChangeDialog.h"
#include "sources/scenario/commands/cClick.h"
#include "sources/scenario/commands/cClickBut.h"
#include "sources/scenario/commands/cCustomCommand.h"
#include "sources/scenario/commands/cDelay.h"
#include "sources/scenario/commands/cDisable.h"
#include "sources/scenario/commands/cDisableBut.h"
#include "sources/scenario/commands/cDropInventory.h"
#include "sources/scenario/commands/cEnable.h"
#include "sources/scenario/commands/cEnableBut.h"
#include "sources/scenario/commands/cGame.h"
#include "sources/scenario/commands/cHide.h"
#include "sources/scenario/commands/cHideBut.h"
#include "sources/scenario/commands/cHideFade.h"
#include "sources/scenario/commands/cHideFadeBut.h"
#include "sources/scenario/commands/cHint.h"
#include "sources/scenario/commands/cIsEnabled.h"
#include "sources/scenario/commands/cIsInInventory.h"
#include "sources/scenario/commands/cIsVisible.h"
#include "sources/scenario/commands/cLocation.h"
#include "sources/scenario/commands/cRemoveAim.h"
#include "sources/scenario/commands/cShow.h"
#include "sources/scenario/commands/cShowBut.h"
#include "sources/scenario/commands/cShowFade.h"
#include "sources/scenario/commands/cShowFadeBut.h"
#include "sources/scenario/commands/cState.h"
#include "sources/scenario/commands/cSubLocation.h"
// Animation and sound commands.
#include "sources/scenario/commands/cAnimation.h"
#include "sources/scenario/commands/cAnimationLoop.h"
#include "sources/scenario/commands/cAnimationStop.h"
#include "sources/scenario/commands/cMusic.h"
#include "sources/scenario/commands/cSound.h"
#include "sources/scenario/commands/cSoundEffects.h"
#include "sources/scenario/commands/cSoundLoop.h"
#include "sources/scenario/commands/cSoundStop.h"

namespace {

// None of the creators reads the name: every command is made as "command".
template <class T>
cScenarioCommand* Make(const std::string&, cLocationForm* owner) {
  // Each T must be constructible from the owner alone.
  return new T(owner);
}

// One table row: the keyword, matched against element names byte for byte, and its creator.
struct cCommandEntry {
  const char* keyword;
  // Takes a name and the owner and returns a new command, as Make does.
  cCommandFactory::cRegistry::cCreator creator;
};

// The registration order. A kind not built yet has no creator: its keyword is skipped as unknown.
const cCommandEntry kCommands[] = {
    {"addaim", &Make<cAddAim>},
    {"addinventory", &Make<cAddInventory>},
    {"additem", &Make<cAddItem>},
    {"animation", &Make<cAnimation>},
    {"animation_loop", &Make<cAnimationLoop>},
    {"animation_stop", &Make<cAnimationStop>},
    {"changedialog", &Make<cChangeDialog>},
    {"click", &Make<cClick>},
    {"click_but", &Make<cClickBut>},
    {"delay", &Make<cDelay>},
    {"disable", &Make<cDisable>},
    {"disable_but", &Make<cDisableBut>},
    {"dropinventory", &Make<cDropInventory>},
    {"enable", &Make<cEnable>},
    {"enable_but", &Make<cEnableBut>},
    {"hide", &Make<cHide>},
    {"hide_but", &Make<cHideBut>},
    {"hidefade", &Make<cHideFade>},
    {"hidefade_but", &Make<cHideFadeBut>},
    {"hint", &Make<cHint>},
    {"isenabled", &Make<cIsEnabled>},
    {"isininventory", &Make<cIsInInventory>},
    {"isvisible", &Make<cIsVisible>},
    {"location", &Make<cLocation>},
    {"game", &Make<cGame>},
    {"music", &Make<cMusic>},
    {"removeaim", &Make<cRemoveAim>},
    {"show", &Make<cShow>},
    {"show_but", &Make<cShowBut>},
    {"showfade", &Make<cShowFade>},
    {"showfade_but", &Make<cShowFadeBut>},
    {"sound", &Make<cSound>},
    {"sound_effects", &Make<cSoundEffects>},
    {"soundloop", &Make<cSoundLoop>},
    {"soundstop", &Make<cSoundStop>},
    {"sublocation", &Make<cSubLocation>},
    {"state", &Make<cState>},
    {"command", &Make<cCustomCommand>},
};

}  // namespace

// The singleton list defaults to the process list; a test can pass a list of its own to get a
// separate factory.
cCommandFactory::cCommandFactory(cSingletonList& list) : cSingletonService(list) {
  // Registering in table order gives each keyword its index, the same one Keywords reports;
  // "location" comes before "game" and "command" is last, so the indices follow the table, not
  // alphabetical order.
  for (const cCommandEntry& entry : kCommands) mRegistry.Register(entry.keyword, entry.creator);
}

// Static and built from the table alone, so it needs no factory instance and matches the indices
// of any factory filled from this table.
std::vector<std::string> cCommandFactory::Keywords() {
  std::vector<std::string> keywords;
  for (const cCommandEntry& entry : kCommands) keywords.emplace_back(entry.keyword);
  return keywords;
}

// Every lookup passes "command" as the name, so the keyword alone picks the creator.
cScenarioCommand* CreateCommand(const std::string& keyword, cLocationForm* owner) {
  // Instance() makes the factory on its first call, so the first scenario loaded builds it.
  return cCommandFactory::Instance()->Registry().Create(keyword, "command", owner);
}
