#include "DemoCarryGames.h"

#include <string>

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
    // device: the board; the parts and their sockets follow the table.
    {"device_background", 680, 520},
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

// device: four parts of different shapes, so a turned part shows it, each in a colour of its own
// that its socket's rim repeats.
struct cDevicePart {
  const char* name;
  const char* socket;
  uint32_t width, height;
  uint32_t colour;
};
constexpr cDevicePart kDeviceParts[] = {
    {"mashine_1", "socket_1", 120, 60, 0xFFC04040u},
    {"mashine_2", "socket_2", 90, 50, 0xFF40A050u},
    {"mashine_3", "socket_3", 100, 40, 0xFF4070D0u},
    {"mashine_4", "socket_4", 60, 100, 0xFFC0A030u},
};
// The socket's rim lies round the part's outline, so a part at home sits framed by it.
constexpr uint32_t kSocketRim = 4;

// A dark hollow of the part's shape in a rim of its colour: where the part goes and how it lies.
cFixturePicture SocketPicture(const cDevicePart& part) {
  const uint32_t hollow = 0xFF000000u | ((part.colour >> 2) & 0x3F3F3Fu);
  return cDemoGScene::RimTexture(part.width + 2 * kSocketRim, part.height + 2 * kSocketRim, kSocketRim,
                                 part.colour, hollow);
}

void AddDeviceParts(cDemoTree& tree, cDemoGScene& meshes) {
  for (const cDevicePart& part : kDeviceParts) {
    // Small parts take the small letters, so the name stays in the corner.
    meshes.CentredCell(tree, part.name,
                       cDemoGScene::LabelTextureOn(part.colour, part.name, part.width, part.height,
                                                   cDemoGScene::eCorner::kBottomRight, 1),
                       std::string("carry_games_") + part.name);
    meshes.CentredCell(tree, part.socket, SocketPicture(part), std::string("carry_games_") + part.socket);
  }
}

}  // namespace

void AddCarryGameMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "carry_games");
  for (const cCarryMesh& mesh : kMeshes) meshes.Label(mesh.name, mesh.width, mesh.height);
  AddDeviceParts(tree, meshes);
  meshes.Track("fade_on", FadeKeys(0.4f, 1));
  meshes.Save();
}
