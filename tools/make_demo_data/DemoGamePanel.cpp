#include "DemoGamePanel.h"

#include "cDemoGScene.h"

void AddGamePanelMeshes(cDemoTree& tree) {
  cDemoGScene panel(tree, "game_panel");
  panel.Backdrop("bar", 1024, 96);
  panel.Button("menu_button", 80, 48, "menu");
  panel.Button("hint_button", 80, 80, "hint");
  panel.Button("room_button", 80, 48, "map");
  panel.Button("aims", 80, 48);
  panel.Label("objectives_frame", 560, 300);
  panel.Label("slot", 64, 64);
  // The hint's marker: a bright ring round what it points at, which shows on any ground.
  panel.CentredCell(tree, "hint_fx", cDemoGScene::RimTexture(96, 96, 8, 0xFFFFE060u), "game_panel_hint_fx");
  panel.Label("get_aim", 120, 48);
  panel.Label("solve_aim", 120, 48);
  panel.Label("scarf", 48, 48);
  panel.Save();
}
