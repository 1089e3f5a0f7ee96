#include "DemoTravelMap.h"

#include <string>

#include "cDemoGScene.h"

void AddTravelMapMeshes(cDemoTree& tree) {
  cDemoGScene diary(tree, "diary");
  diary.Label("page", 800, 600);
  for (int page = 1; page <= 3; ++page) diary.Button("button_" + std::to_string(page), 200, 48);
  diary.Label("mark", 32, 32);
  diary.Label("loading", 240, 40);
  diary.Button("close", 48, 48);
  diary.Save();
}

void AddGameMenuMeshes(cDemoGScene& menu) {
  menu.Button("credits", 200, 48);
  menu.Label("appear_flash", 240, 72);
}
