#include "DemoTravelMap.h"

#include <cstdlib>
#include <string>

#include "cDemoGScene.h"

namespace {

// The mark beside the chosen page's button: a bright triangle pointing right at it, on clear
// ground, so it reads as a pointer and not as one more button.
cFixturePicture MarkPicture(uint32_t side) {
  return cDemoGScene::Painted(side, side, [side](uint32_t x, uint32_t y) {
    const int half = int(side) / 2, fromTip = int(side) - 1 - int(x);
    return x >= 4 && std::abs(int(y) - half) <= fromTip / 2 ? 0xFFFFC030u : 0x00000000u;
  });
}

}  // namespace

void AddTravelMapMeshes(cDemoTree& tree) {
  cDemoGScene diary(tree, "diary");
  diary.Label("page", 800, 600);
  // Each page's button names its location, as the page's description does.
  const char* const places[] = {"house", "workshop", "hall"};
  for (int page = 1; page <= 3; ++page) diary.Button("button_" + std::to_string(page), 200, 48, places[page - 1]);
  diary.CentredCell(tree, "mark", MarkPicture(32), "diary_mark");
  diary.Caption("loading", 240, 40, "loading");
  diary.Button("close", 48, 48, "x");
  diary.Save();
}

void AddGameMenuMeshes(cDemoGScene& menu) {
  menu.Button("credits", 200, 48);
  menu.Label("appear_flash", 240, 72);
}
