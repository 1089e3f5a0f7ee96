#include "DemoSequenceMiniGames.h"

#include <string>

#include "cDemoGScene.h"

// The computer's screen and the box its texts are laid out in (never drawn), the platens'
// rollers and lamps, the flute with its valves, indicators and key, and the glass pieces of the
// nine stages; "blink" dims a roller for a moment while it sounds.
void AddSequenceMiniGames(cDemoTree& tree) {
  cDemoGScene meshes(tree, "sequence_minigames");
  meshes.Label("computer_screen", 680, 500);
  meshes.Label("text_box", 120, 24);
  meshes.Caption("likeness_label", 100, 24, "likeness");
  for (int roller = 1; roller <= 6; ++roller) meshes.Label("walik_" + std::to_string(roller), 80, 200);
  meshes.Label("lamp_red", 40, 40);
  meshes.Label("lamp_green", 40, 40);
  meshes.Label("flute", 600, 80);
  meshes.Label("valve_off", 60, 60);
  meshes.Label("valve_on", 60, 60);
  meshes.Label("indicator", 60, 20);
  meshes.Label("key", 80, 40);
  for (int stage = 1; stage <= 9; ++stage) meshes.Label("glass_" + std::to_string(stage), 100, 100);
  cGSceneTrackKeys blink;
  blink.times = {0, 0.5f, 1};
  blink.colours = {{1, 1, 1, 1}, {1, 1, 1, 0.4f}, {1, 1, 1, 1}};
  meshes.Track("blink", blink);
  meshes.Save();
}
