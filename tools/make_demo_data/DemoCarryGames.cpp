#include "DemoCarryGames.h"

#include "cDemoGScene.h"

namespace {

struct cCarryMesh {
  const char* name;
  float width, height;
};

// Sizes in world units; the scenes (demo/data/scenes/minigames_carry.resource) place them.
constexpr cCarryMesh kMeshes[] = {
    // fingers: four slots and four pieces on a background.
    {"fingers_background", 600, 420},
    {"red_1", 80, 100},
    {"red_2", 80, 100},
    {"red_3", 80, 100},
    {"red_4", 80, 100},
    {"finger_d1", 60, 90},
    {"finger_d2", 60, 90},
    {"finger_d3", 60, 90},
    {"finger_d4", 60, 90},
    // device: four parts of different shapes, so a turned part shows it.
    {"device_background", 680, 520},
    {"mashine_1", 120, 60},
    {"mashine_2", 90, 50},
    {"mashine_3", 100, 40},
    {"mashine_4", 60, 100},
    // fan: the back, the magnet, the key and the blades in the way.
    {"fan_back", 600, 440},
    {"magnet", 40, 40},
    {"key_parent", 60, 40},
    {"blade_long", 200, 30},
    {"blade_tall", 30, 200},
    {"grille", 120, 30},
    // key: the key, its dirt, the cloth and the cleanliness indicator.
    {"key_background", 600, 420},
    {"key_body", 360, 100},
    {"dirt", 60, 60},
    {"platok", 80, 60},
    {"fill_ind", 200, 20},
};

}  // namespace

void AddCarryGameMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "carry_games");
  for (const cCarryMesh& mesh : kMeshes) meshes.Label(mesh.name, mesh.width, mesh.height);
  meshes.Track("fade_on", FadeKeys(0.4f, 1));
  meshes.Save();
}
