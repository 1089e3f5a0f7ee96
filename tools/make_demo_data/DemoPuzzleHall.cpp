#include "DemoPuzzleHall.h"

#include <string>

#include "cDemoGScene.h"

namespace {

// Row by row from the top left: every minigame but "wire" (location1) and "l6_box" (location2).
constexpr const char* kHallMiniGames[] = {
    "bag",       "code_enter1", "code_enter2", "computer", "l10_terminal", "terminal",  "safe",
    "faces",     "triangles",   "tower",       "picture",  "statue",       "skull",     "connectors",
    "device",    "fingers",     "fan",         "key",      "lock",         "globe",     "hammer",
    "glass",     "periscope",   "phone",       "platens",  "tube"};
constexpr int kColumns = 7;
// Stand centres on the design screen: the lowest row stays clear of the panel's bar and of the
// aim flashes above it.
constexpr int kFirstX = 86, kStepX = 142, kFirstY = 690, kStepY = 110;
constexpr int kStandWidth = 128, kStandHeight = 88;
// The notice board and the exit close the lowest row.
constexpr int kBoardColumn = 5, kExitColumn = 6, kLastRow = 3;
constexpr int kExitHeight = 60;
// A location stands behind the minigames' backing (depth 60), as the other locations do.
constexpr int kBackgroundDepth = 150, kStandDepth = 100;
// The mark of a solved puzzle lies in its stand's upper left corner, in front of it, clear of the
// name in the lower right.
constexpr int kMarkWidth = 56, kMarkHeight = 20, kMarkX = -30, kMarkY = 28;

std::string Stand(const std::string& miniGame) { return miniGame + "_stand"; }
std::string Mark(const std::string& miniGame) { return Stand(miniGame) + ".solved"; }

std::string At(int x, int y, int z) {
  return "local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\"";
}
int ColumnX(int column) { return kFirstX + column * kStepX; }
int RowY(int row) { return kFirstY - row * kStepY; }

void AddMeshes(cDemoTree& tree) {
  cDemoGScene hall(tree, "location3");
  for (const char* name : kHallMiniGames) hall.Label(Stand(name), kStandWidth, kStandHeight, "", name);
  hall.Label("board", kStandWidth, kStandHeight, "", "codes");
  hall.Label("exit", kStandWidth, kExitHeight);
  hall.Label("solved", kMarkWidth, kMarkHeight);
  hall.Save();
}

std::string Scene() {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- Written by the demo generator: the puzzle hall on location2's background (which keeps the\n"
      "     demo data small), a stand per minigame (each with the mark \"solved\", which its scenario\n"
      "     shows once the minigame is won), the notice board and the exit. -->\n"
      "<resources>\n"
      "  <resource name=\"location3\" type=\"scene_resource\">\n"
      "    <geometry name=\"background\" model=\"location2.background\" ignore=\"true\" " +
      At(512, 384, kBackgroundDepth) + "/>\n";
  int place = 0;
  for (const char* name : kHallMiniGames) {
    const int column = place % kColumns, row = place / kColumns;
    ++place;
    xml += "    <geometry name=\"" + Stand(name) + "\" model=\"location3." + Stand(name) + "\" tooltip=\"true\" " +
           At(ColumnX(column), RowY(row), kStandDepth) + ">\n      <geometry name=\"solved\" model=\"location3.solved\" " +
           At(kMarkX, kMarkY, -1) + "/>\n    </geometry>\n";
  }
  xml += "    <geometry name=\"board\" model=\"location3.board\" tooltip=\"true\" " +
         At(ColumnX(kBoardColumn), RowY(kLastRow), kStandDepth) + "/>\n";
  xml += "    <geometry name=\"exit\" model=\"location3.exit\" tooltip=\"true\" " +
         At(ColumnX(kExitColumn), RowY(kLastRow), kStandDepth) + "/>\n";
  return xml + "  </resource>\n</resources>\n";
}

// "startup" hides the marks; "main" gives the hall's aim at every opening, and a stand opens its
// minigame, whose win shows the stand's mark (kept with the location's saved state); the board
// reads the codes out and the exit leads back to location2 through the map.
std::string Scenario() {
  std::string marks, games;
  for (const char* name : kHallMiniGames) {
    marks += "\t\t\t<item name=\"" + Mark(name) + "\"/>\n";
    games += "\t\t\t<game result=\"" + Stand(name) + "\">\n\t\t\t\t<item name=\"" + name +
             "\"/>\n\t\t\t\t<show result=\"win\">\n\t\t\t\t\t<item name=\"" + Mark(name) +
             "\"/>\n\t\t\t\t</show>\n\t\t\t</game>\n";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!-- Written by the demo generator: the scenario of the puzzle hall \"location3\". \"startup\"\n"
         "     hides the stands' marks; \"main\" opens a stand's minigame at a click, and its win shows the\n"
         "     stand's mark \"solved\"; every opening gives the hall's aim, the puzzles; the notice\n"
         "     board reads the codes of the locks out; the exit turns the travel map to location2's\n"
         "     page and leads back there. -->\n"
         "<scenario>\n"
         "\t<state name=\"startup\">\n\t\t<hide>\n" +
         marks +
         "\t\t\t<state name=\"main\"/>\n\t\t</hide>\n\t</state>\n"
         "\t<state name=\"main\">\n"
         "\t\t<command>\n\t\t\t<item name=\"onshow\"/>\n\t\t\t<command>\n\t\t\t\t<item name=\"remove_cursor\"/>\n"
         "\t\t\t\t<command>\n\t\t\t\t\t<item name=\"show_panel\"/>\n"
         "\t\t\t\t\t<addaim>\n\t\t\t\t\t\t<item name=\"solve_puzzles\"/>\n\t\t\t\t\t</addaim>\n"
         "\t\t\t\t</command>\n\t\t\t</command>\n"
         "\t\t</command>\n"
         "\t\t<click>\n"
         "\t\t\t<command result=\"exit\">\n\t\t\t\t<item name=\"map\" page=\"2\"/>\n\t\t\t\t<location>\n"
         "\t\t\t\t\t<item name=\"location2\"/>\n\t\t\t\t</location>\n\t\t\t</command>\n"
         "\t\t\t<hint result=\"board\">\n\t\t\t\t<item name=\"codes\"/>\n\t\t\t</hint>\n"
         "\t\t</click>\n"
         "\t\t<click>\n" +
         games + "\t\t</click>\n\t</state>\n</scenario>\n";
}

}  // namespace

void AddPuzzleHall(cDemoTree& tree) {
  AddMeshes(tree);
  tree.Add("data/scenes/puzzle_hall.resource", Scene());
  tree.Add("data/scenarios/location3.xml", Scenario());
}
