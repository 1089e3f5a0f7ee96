#include "DemoCatalogue.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "DemoBoards.h"
#include "DemoCarryGames.h"
#include "DemoDialGames.h"
#include "DemoGamePanel.h"
#include "DemoHelpArrows.h"
#include "DemoInventory.h"
#include "DemoIspy.h"
#include "DemoKeypads.h"
#include "DemoPuzzleHall.h"
#include "DemoSequenceMiniGames.h"
#include "DemoTowerPictureStatue.h"
#include "DemoTravelMap.h"
#include "DemoTrianglesSkull.h"
#include "cDemoGScene.h"
#include "fixtures/FontWriter.h"
#include "fixtures/Lettering.h"
#include "fixtures/WaveWriter.h"

namespace {

// ---- Sections ---------------------------------------------------------------------------------
// Locations, inventory items, shell meshes (buttons, cursors, the item list's mark), transform
// tracks, standalone textures, the font, sounds, the audio folder, effects.

struct cLabelMesh {
  const char* name;
  float width, height;
};

struct cButtonMesh {
  const char* name;
  float width, height;
  const char* caption;
};

struct cLocation {
  const char* name;
  std::vector<cLabelMesh> labels;
  std::vector<cButtonMesh> buttons;
};

// The objects of each location; the scenes place them. Characters are added separately. A close
// button shows the travel map's mark "x": the word does not fit its small face.
const std::vector<cLocation>& Locations() {
  static const std::vector<cLocation> locations = {
      {"location1",
       {{"background", 1024, 768}, {"door", 140, 240},   {"key", 64, 32},      {"chest", 160, 100},
        {"chest_open", 160, 120},  {"painting", 160, 120}, {"drawer", 120, 60}, {"lamp", 40, 40},
        {"cup", 50, 50},           {"book", 72, 48},     {"candle", 32, 72},   {"coin_1", 40, 40},
        {"coin_2", 40, 40},        {"shadow", 200, 40},  {"indian", 80, 120},  {"lock", 64, 36}},
       {{"close", 48, 48, "x"}}},
      {"location1_drawer", {{"background", 640, 480}, {"letter", 120, 80}}, {{"close", 48, 48, "x"}}},
      {"location2",
       {{"background", 1024, 768}, {"terminal_box", 120, 90}, {"l6_box", 120, 90}, {"comic_trigger", 100, 100},
        {"exit", 120, 60}, {"finale", 140, 80}, {"note", 96, 56}, {"hall", 140, 90}},
       {}},
  };
  return locations;
}

// Characters play "idle" once; cat_a's strip is 2048 wide, and its "_low" twin half that, for
// devices whose textures stop at 1024.
void AddCharacters(cDemoTree& tree, cDemoGScene& location) {
  const std::vector<cGSceneMotionLayout> idle = {{"idle", 0, 7, 1.0f, false}};
  location.FlipBook("cat_a", "cat_a", 120, 90, 8, 2048, idle);
  cDemoGScene::AddFlipBookTexture(tree, "cat_a", "cat_a_low", 120, 90, 8, 1024);
  location.FlipBook("cat_b", "cat_b", 120, 90, 8, 1024, idle);
}

void AddLocations(cDemoTree& tree) {
  for (const cLocation& entry : Locations()) {
    cDemoGScene location(tree, entry.name);
    for (const cLabelMesh& label : entry.labels) {
      // The objects stand on the background: its name goes small into a corner.
      if (std::string(label.name) == "background") {
        location.Backdrop(label.name, label.width, label.height);
      } else {
        location.Label(label.name, label.width, label.height);
      }
    }
    for (const cButtonMesh& button : entry.buttons) {
      location.Button(button.name, button.width, button.height, button.caption);
    }
    if (std::string(entry.name) == "location1") AddCharacters(tree, location);
    location.Save();
  }
}

// One file per inventory item, its mesh "dummy", its texture item_<name>.
void AddInventoryItems(cDemoTree& tree) {
  for (const char* item : {"key", "coin", "rope", "hook", "rope_hook"}) {
    cDemoGScene file(tree, item);
    file.Label("dummy", 64, 64, std::string("item_") + item, item);
    file.Save();
  }
}

// Buttons and check boxes of the shell and the minigame borders.
void AddControls(cDemoTree& tree) {
  cDemoGScene controls(tree, "buttons");
  for (const char* name : {"ok", "yes", "no", "cancel", "play", "options", "quit", "back", "skip", "close", "hint",
                           "menu", "map"}) {
    controls.Button(name, 128, 48);
  }
  controls.Checkbox("checkbox", 40, 40);
  controls.Save();
}

// The backgrounds of the shell's windows: the shared dialogs' panels, and the box their message
// is laid out in (never drawn), inside the panel's edges and above its buttons.
void AddWindowPanels(cDemoTree& tree) {
  cDemoGScene panels(tree, "windows");
  panels.Label("dialog_panel", 480, 300);
  panels.Label("message_box", 420, 100);
  panels.Save();
}

// The options window's and the profile menu's panel and controls: slider tracks and knobs, the
// volume buttons and the buttons of the two windows.
void AddMenuControls(cDemoTree& tree) {
  cDemoGScene controls(tree, "menu_controls");
  controls.Label("menu_panel", 640, 480);
  // A bare bar: the knob runs its whole length, so no name on it could stay in sight.
  controls.Label("track", 300, 16, "", " ");
  controls.Label("knob", 24, 32);
  controls.Caption("mark", 24, 24, "*");
  controls.Label("entry", 300, 40);
  controls.Button("plus", 40, 40, "+");
  controls.Button("minus", 40, 40, "-");
  for (const char* name : {"create", "rename", "delete"}) controls.Button(name, 128, 48);
  controls.Button("to_main_menu", 128, 48, "main menu");
  controls.Save();
}

// The engine main menu's full-screen background, the buttons the game answers and the profile
// line.
void AddMainMenu(cDemoTree& tree) {
  cDemoGScene menu(tree, "main_menu");
  menu.Label("background", 1024, 768);
  for (const char* name : {"start", "options", "quit"}) menu.Button(name, 200, 56);
  menu.Button("profile_select", 200, 48, "players");
  AddGameMenuMeshes(menu);
  menu.Save();
}

// The game's cursors: cells of one atlas, each quad's top-left corner at the mouse.
void AddCursors(cDemoTree& tree) {
  const std::vector<std::string> names = {"cursor", "hours", "lens", "dialog"};
  constexpr float kSize = 32;
  std::vector<cLabelCell> cells;
  for (const std::string& name : names) cells.push_back({name.substr(0, 1), cDemoGScene::BackgroundOf(name), 0xFFFFFFFFu});
  cDemoGScene::AddTexture(tree, "cursors", LabelGrid(cells, uint32_t(names.size()), 1, uint32_t(kSize), uint32_t(kSize)));
  cDemoGScene cursors(tree, "cursors");
  for (size_t index = 0; index < names.size(); ++index) {
    cGSceneQuadLayout layout;
    layout.texture = "cursors";
    layout.left = 0;
    layout.bottom = -kSize;
    layout.width = layout.height = kSize;
    layout.u0 = float(index) / float(names.size());
    layout.u1 = float(index + 1) / float(names.size());
    cursors.AtlasCell(names[index], layout);
  }
  cursors.Save();
}

// The holes of the frame's surrounds: the boxes the minigames clip their play to, each centred on
// the frame.
struct cSurroundHole {
  uint32_t width, height;
};
constexpr cSurroundHole kSurroundHoles[] = {{600, 420}, {600, 440}, {560, 440}, {640, 480}};

// A minigame that clips its play to a box smaller than the frame's clear middle lays the surround
// "surround_<width>x<height>" in its border: the frame's middle in the backing's shade but for a
// hole of that box, so the location behind never shows between the rim and the play. The
// minigame's own objects are cut at the box's edge anyway, so the surround hides none of them.
void AddFrameSurrounds(cDemoTree& tree, cDemoGScene& meshes, uint32_t middleWidth, uint32_t middleHeight,
                       uint32_t shade) {
  for (const cSurroundHole& hole : kSurroundHoles) {
    const std::string size = std::to_string(hole.width) + "x" + std::to_string(hole.height);
    meshes.CentredCell(tree, "surround_" + size,
                       cDemoGScene::SurroundTexture(middleWidth, middleHeight, hole.width, hole.height, shade),
                       "minigames_surround_" + size);
  }
}

// The minigames' meshes: the border "frame" (a rim around a clear middle, drawn in front of the
// play area) and its surrounds, the "backing" behind the play area that hides the location, the
// wire minigame's "wire" and "cutter", the phone's body and one key per button, and the special
// effect's "sparkle".
void AddMiniGameMeshes(cDemoTree& tree) {
  constexpr uint32_t kFrameWidth = 720, kFrameHeight = 540, kRim = 24;
  // The backing carries no name: a blank, whose shade is the surrounds' too.
  const std::string backingText = " ";
  cDemoGScene::AddTexture(tree, "minigames_frame", cDemoGScene::RimTexture(kFrameWidth, kFrameHeight, kRim, 0xFF806040u));
  cDemoGScene meshes(tree, "minigames");
  cGSceneQuadLayout layout;
  layout.texture = "minigames_frame";
  layout.left = -float(kFrameWidth) / 2;
  layout.bottom = -float(kFrameHeight) / 2;
  layout.width = float(kFrameWidth);
  layout.height = float(kFrameHeight);
  meshes.AtlasCell("frame", layout);
  meshes.Label("backing", float(kFrameWidth), float(kFrameHeight), "", backingText);
  AddFrameSurrounds(tree, meshes, kFrameWidth - 2 * kRim, kFrameHeight - 2 * kRim,
                    cDemoGScene::BackgroundOf(backingText));
  meshes.Label("wire", 400, 24);
  meshes.Label("cutter", 96, 96);
  meshes.Label("phone_body", 300, 420);
  for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "lt", "t", "rt", "b", "talk", "end", "lb",
                          "rb"}) {
    meshes.Caption(std::string("key_") + key, 64, 40, key);
  }
  meshes.Label("sparkle", 160, 160);
  meshes.Save();
}

// The child of an item-list line: "reset" shows the plain frame, "complete" plays to the last.
void AddItemListMark(cDemoTree& tree) {
  cDemoGScene list(tree, "item_list");
  list.FlipBook("mark", "item_list_mark", 160, 24, 4, 512, {{"reset", 0, 0, 0.1f, false}, {"complete", 0, 3, 0.5f, false}});
  list.Save();
}

// Tracks that objects name as "tracks.<track>"; a motion spans track time, so add_motion picks
// the span and its own length.
void AddTracks(cDemoTree& tree) {
  cDemoGScene tracks(tree, "tracks");
  tracks.Track("hold", HoldKeys());
  tracks.Track("move", MoveKeys({0, 0, 0}, {100, 0, 0}));
  tracks.Track("fade_out", FadeKeys(1, 0));
  tracks.Track("fade_in", FadeKeys(0, 1));
  tracks.Track("dim", FadeKeys(1, 0.4f));
  tracks.Track("rotate_z30", RotateZKeys(30));
  tracks.Track("rotate_z120", RotateZKeys(120));
  tracks.Save();
}

// ---- Start-up logos and the loading screen ------------------------------------------------------
// One flip-book per logo, its "logo" child: "appear" and "fadein" show frames 1 to 2 over 0.25 s,
// "working" frames 2 to 3 over 1 s and "disappear" frames 3 to 4 over 0.25 s, as long as the
// window motions of the logo scenes. The loading screen's bar, moved by the scene's motion.
void AddStartupLogos(cDemoTree& tree) {
  const std::vector<cGSceneMotionLayout> phases = {{"appear", 0, 1, 0.25f, false},
                                                   {"fadein", 0, 1, 0.25f, false},
                                                   {"working", 1, 2, 1.0f, false},
                                                   {"disappear", 2, 3, 0.25f, false}};
  cDemoGScene logos(tree, "logos");
  for (const char* logo : {"zembra_logo", "zembra_logo_splash", "portal_logo", "kdx_logo"}) {
    logos.FlipBook(logo, std::string("logos_") + logo, 400, 300, 4, 1024, phases);
  }
  logos.Label("loading_background", 1024, 768, "", "loading");
  logos.Label("loading_bar", 400, 24);
  logos.Save();
}

// Textures no mesh of the demo shows by itself.
void AddStandaloneTextures(cDemoTree& tree) {
  const struct {
    const char* name;
    uint32_t width, height;
  } textures[] = {{"font_chapter", 256, 64}, {"laser_blue", 128, 24},  {"laser_red", 128, 24},
                  {"laser_green", 128, 24},  {"laser_yellow", 128, 24}};
  for (const auto& texture : textures) {
    cDemoGScene::AddTexture(tree, texture.name, cDemoGScene::LabelTexture(texture.name, texture.width, texture.height));
  }
}

// Every character the lettering draws: a name box takes only what its font has, so this is what
// players can type into the demo's names.
void AddFont(cDemoTree& tree) {
  const std::u16string characters = ShapedCharacters();
  for (const auto& [name, bytes] : FontFiles(LegibleFont(kDemoFont, characters, kDemoFontScale))) {
    tree.Add("data/fonts/" + name, bytes);
  }
}

struct cTone {
  const char* name;
  double seconds;
};

// Lengths chosen for tests: short one-shots, "victory" 0.5 s, music long enough to loop.
const std::vector<cTone>& Tones() {
  static const std::vector<cTone> tones = [] {
    std::vector<cTone> list = {{"victory", 0.5}, {"track00menu", 2.0}, {"track07map", 2.0}, {"track01", 2.0},
                               {"ambient1", 0.5}, {"ambient2", 0.75}};
    for (const char* name :
         {"menu_appear", "mainmenuappear", "journal_page", "game_start", "i_spy", "crossout", "hint", "hint_full",
          "roll", "bip", "error", "connect", "button_click", "click", "metal_cut", "wire_rotate", "stone_take",
          "vents", "glass_crash", "keys", "stone_stroke", "cloth_rub", "shpilka_loop", "key_use", "moving9loc",
          "wood_take", "melody1", "melody2", "melody3", "melody4", "melody5", "melody6", "bingo", "safe_rotate",
          "metal_move_hard", "flute1", "flute2", "flute3", "flute4", "flute5"}) {
      list.push_back({name, 0.25});
    }
    return list;
  }();
  return tones;
}

void AddSounds(cDemoTree& tree) {
  double frequency = 220;
  for (const cTone& tone : Tones()) {
    tree.Add(std::string("data/sounds/") + tone.name + ".wav", MakeToneWave(tone.seconds, frequency));
    frequency += 20;
  }
}

// The small audio folder: packed on its own, always stored.
void AddAudioFolder(cDemoTree& tree) {
  double frequency = 330;
  for (const char* name : {"demo_voice_1", "demo_voice_2"}) {
    tree.Add(std::string("dataAudio_demo/") + name + ".wav", MakeToneWave(0.25, frequency));
    frequency += 110;
  }
}

// The effects the engine loads by name ("common" is what they include).
void AddEffects(cDemoTree& tree, const std::string& effectsFolder) {
  for (const char* name : {"common", "default", "default_color", "default_color_attr", "gaussblur", "downsample4",
                           "pe_motionblur", "textureblender"}) {
    const std::filesystem::path path = std::filesystem::path(effectsFolder) / (std::string(name) + ".fx");
    std::ifstream file(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    if (bytes.empty()) {
      tree.AddFault("no effect file " + path.string());
      continue;
    }
    tree.Add(std::string("data/effects/") + name + ".fx", std::move(bytes));
  }
}

// ---- Dialogues and pop-ups ---------------------------------------------------------------------
// The speakers' figures, their speech cloud and the box its line is laid out in (never drawn),
// the intro comic's page (the whole screen) and its four panels with the tracks that
// reveal panel k in the k-th quarter of a 12-unit span, and the pictures of the two movies.
void AddDialogueScenes(cDemoTree& tree) {
  cDemoGScene dialogs(tree, "dialogs");
  dialogs.Label("heroine", 120, 240);
  dialogs.Label("guide", 120, 240);
  dialogs.Label("cloud", 360, 100);
  dialogs.Label("cloud_text", 330, 70);
  dialogs.Backdrop("comic_backdrop", 1024, 768);
  for (int panel = 1; panel <= 4; ++panel) {
    dialogs.Label("comic_panel_" + std::to_string(panel), 400, 280);
    const float start = 3.0f * float(panel - 1);
    cGSceneTrackKeys reveal;
    reveal.times = {0, start, start + 0.5f, 12};
    reveal.colours = {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    if (panel == 1) reveal.times = {0, 0.25f, 0.5f, 12};
    dialogs.Track("comic_reveal_" + std::to_string(panel), reveal);
  }
  dialogs.Label("movie_intro", 480, 320);
  dialogs.Label("credits", 480, 320);
  dialogs.Save();
}

}  // namespace

void AddDemoCatalogue(cDemoTree& tree, const std::string& effectsFolder) {
  AddLocations(tree);
  AddPuzzleHall(tree);
  AddInventoryItems(tree);
  AddControls(tree);
  AddWindowPanels(tree);
  AddMenuControls(tree);
  AddMainMenu(tree);
  AddCursors(tree);
  AddItemListMark(tree);
  AddMiniGameMeshes(tree);
  AddSequenceMiniGames(tree);
  AddCarryGameMeshes(tree);
  AddDialGameMeshes(tree);
  AddKeypadMeshes(tree);
  AddTracks(tree);
  AddTowerPictureStatue(tree);
  AddBoardMiniGames(tree);
  AddStartupLogos(tree);
  AddStandaloneTextures(tree);
  AddFont(tree);
  AddSounds(tree);
  AddAudioFolder(tree);
  AddEffects(tree, effectsFolder);
  AddDialogueScenes(tree);
  AddTravelMapMeshes(tree);
  AddGamePanelMeshes(tree);
  AddInventoryDemo(tree);
  AddIspyDemoData(tree);
  AddHelpArrowMeshes(tree);
  AddTrianglesAndSkull(tree);
}
