#include "DemoGamePanel.h"

#include "cDemoGScene.h"

void AddGamePanelMeshes(cDemoTree& tree) {
  cDemoGScene panel(tree, "game_panel");
  panel.Backdrop("bar", 1024, 96);
  panel.Button("menu_button", 80, 48);
  panel.Button("hint_button", 80, 80);
  panel.Button("room_button", 80, 48);
  panel.Button("aims", 80, 48);
  panel.Label("objectives_frame", 560, 300);
  panel.Label("slot", 64, 64);
  panel.Label("hint_fx", 96, 96);
  panel.Label("get_aim", 120, 48);
  panel.Label("solve_aim", 120, 48);
  panel.Label("scarf", 48, 48);
  panel.Save();
}
