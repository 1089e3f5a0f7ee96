#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/impl/cGameScene.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cMessageBoxYesNo.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/impl/cGameText.h"
#include "game_source/minigames/KeypadTestSupport.h"
#include "minigames/cMiniGameBag.h"
#include "minigames/cMiniGameCodeEnter1.h"
#include "minigames/cMiniGameCodeEnter2.h"
#include "minigames/cMiniGameComputer.h"
#include "minigames/cMiniGameConnectors.h"
#include "minigames/cMiniGameDevice.h"
#include "minigames/cMiniGameFaces.h"
#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameFingers.h"
#include "minigames/cMiniGameGlass.h"
#include "minigames/cMiniGameGlobe.h"
#include "minigames/cMiniGameL10Terminal.h"
#include "minigames/cMiniGameL6Box.h"
#include "minigames/cMiniGamePeriscope.h"
#include "minigames/cMiniGameSafe.h"
#include "minigames/cMiniGameSkull.h"
#include "minigames/cMiniGameStatue.h"
#include "minigames/cMiniGameTerminal.h"
#include "minigames/cMiniGameTower.h"
#include "minigames/cMiniGameTube.h"
#include "minigames/cMiniGameWire.h"
#include "sources/cComicsForm.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cHelpManager.h"
#include "sources/cMovieForm.h"
#include "sources/cGamePanel.h"
#include "sources/cInventorySlot.h"
#include "sources/LocationRecord.h"
#include "sources/cLocationForm.h"
#include "sources/cMainMenuForm.h"
#include "sources/cMapForm.h"
#include "sources/scenario/HintTarget.h"
#include "support/DebugCapture.h"
#include "support/DesktopStandIn.h"
#include "support/PixelExpect.h"
#include "support/ScaledPictureExpect.h"
#include "support/TextureTexels.h"
#include "support/cBootedGame.h"

namespace {

// The demo played from a first start (no profile yet) as a player plays it: clicks through the
// cursor, keys typed, on the virtual clock. Each milestone saves the frame as NN_<milestone>.png
// in the playthrough folder and probes a few pixels of it; so does each minigame of the puzzle
// hall, as minigames/NN_<minigame>.png. Frames are 1/30 s where no timing is under test (a
// quarter second where motions only have to run out); the gestures keep the harness's own steps.
class DemoPlaythroughTest : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 30;

  // The pictures of an earlier run go, so the folder holds this run's milestones only.
  void SetUp() override {
    std::filesystem::remove_all(PLAYTHROUGH_DIR);
    std::filesystem::create_directories(kMiniGamesDir);
  }
  // Frames that only let motions run out, where no timing is under test.
  static constexpr float kSettleStep = 0.25f;
  // Where each minigame of the puzzle hall leaves its picture.
  inline static const std::string kMiniGamesDir = std::string(PLAYTHROUGH_DIR) + "/minigames";
  // Where each minigame leaves its picture on a large screen.
  static std::string LargeScreenFile(const std::string& name) {
    return std::string(PLAYTHROUGH_DIR) + "/large_screen/" + name + ".png";
  }
  // Texels in from a quad's corner: inside the label's background, clear of its letters.
  static constexpr int kCornerInset = 4;
  // Filtering and blending may move a channel a little.
  static constexpr int kColourTolerance = 12;

  bool Until(const std::function<bool()>& condition, float timeout) {
    return game.RunUntil(condition, timeout, kStep);
  }
  static bool Working(const cGameWindow* window) {
    return window != nullptr && window->GetState() == cGameWindow::kWorking;
  }

  // Draws the frame and saves it as the next milestone's picture.
  cRenderImage Milestone(const std::string& name) {
    game.Render();
    cRenderImage picture = game.Screenshot();
    // Room for any int, so gcc sees no truncation.
    char number[16];
    std::snprintf(number, sizeof(number), "%02d_", ++milestones);
    EXPECT_TRUE(picture.WritePng(std::string(PLAYTHROUGH_DIR) + "/" + number + name + ".png")) << name;
    return picture;
  }

  struct cTexels {
    std::vector<uint32_t> texels;
    int32_t width = 0, height = 0;
    // The texel at the fractions of the width (from the left) and the height (from the top).
    uint32_t At(float across, float down) const {
      const auto x = std::clamp(int32_t(across * float(width)), 0, width - 1);
      const auto y = std::clamp(int32_t(down * float(height)), 0, height - 1);
      return texels[size_t(y) * size_t(width) + size_t(x)];
    }
  };
  static cTexels TexelsOf(const std::string& texture) {
    cResourceITexture* resource = cResourceITexture::LookupResource(texture);
    EXPECT_TRUE(resource != nullptr && resource->GetTexture() != nullptr) << texture << " is not loaded";
    if (resource == nullptr || resource->GetTexture() == nullptr) return {};
    const RECT& image = resource->GetTexture()->GetImageRect();
    return {ImageTexels(*resource->GetTexture()), image.right, image.bottom};
  }
  static cAABB WorldBox(cGameObject* object) {
    RefreshTransforms(object);
    object->UpdateWorldBounds();
    return object->GetWorldBox();
  }
  // The world rectangle from the point by the sizes.
  static cAABB Area(float left, float bottom, float width, float height) {
    cAABB area;
    area.SetFromPoints({left, bottom, 0}, {left + width, bottom + height, 0});
    return area;
  }
  static bool PixelNear(const cRenderImage& picture, float x, float y, uint32_t expected, std::string& found) {
    const auto column = uint32_t(x), row = uint32_t(float(cHeadlessGame::kScreenHeight) - y);
    const uint32_t pixel = picture.Pixel(column, row);
    if (MaxChannelDifference(pixel | 0xFF000000u, expected | 0xFF000000u) <= kColourTolerance) return true;
    char text[80];
    std::snprintf(text, sizeof(text), " at (%u, %u): %08x, expected %08x", column, row, pixel, expected);
    found = text;
    return false;
  }

  // The screen at the world point shows the object's texture there (its quad spans its world box).
  static void ExpectTextureAt(const cRenderImage& picture, cGameObject* object, const std::string& texture, float x,
                              float y) {
    ASSERT_NE(object, nullptr) << texture;
    const cTexels texels = TexelsOf(texture);
    ASSERT_FALSE(texels.texels.empty()) << texture;
    const cAABB box = WorldBox(object);
    ASSERT_LT(box.min.x, box.max.x) << object->GetName() << " has no box";
    const uint32_t expected =
        texels.At((x - box.min.x) / (box.max.x - box.min.x), (box.max.y - y) / (box.max.y - box.min.y));
    std::string found;
    EXPECT_TRUE(PixelNear(picture, x, y, expected, found)) << object->GetName() << " (" << texture << ")" << found;
  }

  // The object's quad shows its texture where the object is: near its top-left corner.
  static void ExpectShown(const cRenderImage& picture, cGameObject* object, const std::string& texture) {
    ASSERT_NE(object, nullptr) << texture;
    const cAABB box = WorldBox(object);
    ExpectTextureAt(picture, object, texture, box.min.x + kCornerInset, box.max.y - kCornerInset);
  }

  // Near each of its corners: nothing covers any part of it.
  static void ExpectShownWhole(const cRenderImage& picture, cGameObject* object, const std::string& texture) {
    ASSERT_NE(object, nullptr) << texture;
    const cAABB box = WorldBox(object);
    for (float x : {box.min.x + kCornerInset, box.max.x - kCornerInset}) {
      for (float y : {box.min.y + kCornerInset, box.max.y - kCornerInset}) ExpectTextureAt(picture, object, texture, x, y);
    }
  }

  // The frame drawn again as full screen on a 1920 x 1080 screen shows it (the back buffer the
  // largest picture of the design's proportions there, 1440 x 1080), saved as <file>; scaled to
  // the design screen it is the design screen's picture over the minigame's border. The device
  // then goes back to the design screen's size, where the harness's clicks land.
  void ExpectWholeOnALargeScreen(const cRenderImage& picture, cGameObject* minigame,
                                 const std::string& file) {
    ASSERT_NE(minigame, nullptr);
    cDirectXGraphics& graphics = game.Graphics();
    const cVideoMode mode = graphics.GetCurrentMode();
    {
      const cDesktopStandIn screen(1920, 1080, 0, cDesktopStandIn::eModes::kItsOwnSize);
      ASSERT_TRUE(graphics.ResetDevice(mode));
    }
    game.Render();
    const cRenderImage large = game.Screenshot();
    ASSERT_TRUE(graphics.ResetDevice(mode));
    ASSERT_EQ(large.Width(), 1440u) << "not the large screen's picture";
    EXPECT_TRUE(large.WritePng(file));
    const cAABB frame = WorldBox(minigame->FindChild("border"));
    const auto top = [](float y) { return int32_t(cHeadlessGame::kScreenHeight - y); };
    ExpectSameScaledPicture(picture, large,
                            {int32_t(frame.min.x), top(frame.max.y), int32_t(frame.max.x), top(frame.min.y)},
                            minigame->GetName() + " on a 1920 x 1080 screen");
  }

  // Every other pixel of the world rectangle has the colour: nothing is drawn on that plain
  // ground there. Reports the first pixel that differs.
  static void ExpectPlain(const cRenderImage& picture, const cAABB& area, uint32_t colour, const std::string& what) {
    std::string found;
    for (float y = area.min.y; y <= area.max.y; y += 2) {
      for (float x = area.min.x; x <= area.max.x; x += 2) {
        if (!PixelNear(picture, x, y, colour, found)) {
          ADD_FAILURE() << what << found;
          return;
        }
      }
    }
  }
  // Some pixel of the world rectangle shows the white of the letters.
  static bool HasLetters(const cRenderImage& picture, const cAABB& area) {
    std::string found;
    for (float y = area.min.y; y <= area.max.y; ++y) {
      for (float x = area.min.x; x <= area.max.x; ++x) {
        if (PixelNear(picture, x, y, 0xFFFFFFFFu, found)) return true;
      }
    }
    return false;
  }
  // The ground of a generated texture: its middle, where no label is written.
  static uint32_t GroundOf(const std::string& texture) { return TexelsOf(texture).At(0.5f, 0.5f); }

  // The item held on the mouse is drawn beside the pointer: the texel near its texture's
  // lower-right corner is on the screen there (the other corners lie under the pointer's own
  // picture).
  static void ExpectHeldItemShown(const cRenderImage& picture, const cGamePanel& panel, float mouseX, float mouseY,
                                  const std::string& texture) {
    const cMesh* view = panel.GetCursorView();
    ASSERT_NE(view, nullptr) << "nothing held";
    cResourceITexture* resource = cResourceITexture::LookupResource(texture);
    ASSERT_TRUE(resource != nullptr && resource->GetTexture() != nullptr) << texture << " is not loaded";
    const std::vector<uint32_t> texels = ImageTexels(*resource->GetTexture());
    const RECT& rect = resource->GetTexture()->GetImageRect();
    ASSERT_EQ(texels.size(), size_t(rect.right) * size_t(rect.bottom)) << texture;
    const uint32_t expected = texels[size_t(rect.bottom - 1 - kCornerInset) * size_t(rect.right) +
                                     size_t(rect.right - 1 - kCornerInset)];
    const cAABB box = view->GetBox();
    const D3DXMATRIX world = cGamePanel::CursorViewMatrix(mouseX, mouseY, box.min, box.max);
    const float scale = world._11;
    const auto x = uint32_t(world._41 + box.max.x * scale - kCornerInset);
    const auto y = uint32_t(cHeadlessGame::kScreenHeight - (world._42 + box.min.y * scale) - kCornerInset);
    EXPECT_LE(MaxChannelDifference(picture.Pixel(x, y) | 0xFF000000u, expected | 0xFF000000u), kColourTolerance)
        << "held item at (" << x << ", " << y << "): " << std::hex << picture.Pixel(x, y) << ", its texture " << texture
        << ": " << expected;
  }

  // The speaker's line shows in its cloud; clicks aside end the dialogue.
  void ClickThroughDialogue(const std::string& speaker, const std::u16string& line) {
    cDialogManager* dialogs = GetDialogManager();
    ASSERT_NE(dialogs, nullptr);
    ASSERT_TRUE(Until([&] {
      cGameWindow* window = dialogs->GetSpeaker(speaker);
      auto* text = window != nullptr ? dynamic_cast<cGameText*>(window->FindChildByPath("cloud/text")) : nullptr;
      return text != nullptr && text->TextModel().GetText() == line;
    }, 3)) << speaker << " does not say it";
    ASSERT_TRUE(Until([&] {
      if (dialogs->IsActive()) game.Click(500, 700);
      return !dialogs->IsActive();
    }, 10));
  }

  // The panel's aim line: the newest aim, never one already solved.
  static std::u16string AimLine() {
    auto* line = GetGamePanel() != nullptr ? dynamic_cast<cGameText*>(GetGamePanel()->FindChild("text_aim")) : nullptr;
    return line != nullptr ? line->TextModel().GetText() : u"(no aim line)";
  }

  // What the hint button chooses from: the location's hint pass, best first.
  std::vector<HintTarget> HintTargets() const {
    std::vector<HintTarget> targets;
    location->CollectHintTargets("", targets, 0);
    return targets;
  }
  // The target lies on the object and asks for the item (none when empty).
  bool IsAt(const HintTarget& target, const std::string& object, const std::string& item = "") const {
    const cGameObject* found = location->FindChild(object);
    if (found == nullptr) return false;
    const D3DXMATRIX& world = found->GetWorldMatrix();
    return target.position.x == world._41 && target.position.y == world._42 && target.item == item;
  }
  // The hint button points at the object.
  void ExpectHintAt(const std::string& object) const {
    const std::vector<HintTarget> targets = HintTargets();
    ASSERT_FALSE(targets.empty()) << "no hint";
    EXPECT_TRUE(IsAt(targets.front(), object)) << "the hint is not at " << object << " but at "
                                               << targets.front().position.x << ", " << targets.front().position.y;
  }

  // Milestones, in the order a player meets them; each leaves the game where the next starts.

  // The logos and the loading screen, then the main menu asks for the first player's name.
  void NamePrompt() {
    ASSERT_TRUE(booted.RunUntilMainMenu());
    menu = dynamic_cast<cMainMenuForm*>(booted.MainMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Until([] { return Working(GetEditBoxDialog()); }, 2));
    const cRenderImage picture = Milestone("name_prompt");
    ExpectShown(picture, GetEditBoxDialog()->FindChildByPath("window_profile_small_q/panel"), "windows_dialog_panel");
  }

  // The typed name becomes the player; the menu greets them.
  void MainMenu() {
    for (uint8_t key : {DIK_A, DIK_N, DIK_N}) game.KeyPress(key);
    game.KeyPress(DIK_RETURN);
    ASSERT_TRUE(Until([&] { return booted.profiles->GetCurrentName() == u"ann"; }, 2));
    ASSERT_TRUE(Until([&] { return !GetEditBoxDialog()->IsVisible() && Working(menu) && menu->IsEnabled(); }, 2));
    const cRenderImage picture = Milestone("main_menu");
    ExpectShown(picture, menu->FindChildRecursive("background"), "main_menu_background");
  }

  // The profile line opens the Players window over the menu: its panel hides the menu's buttons.
  // Its delete button asks, in a message wrapped inside the dialog, whether to delete the player;
  // "no" keeps them, and "ok" goes back to the menu.
  void PlayersWindow() {
    game.ClickObject(menu->FindChildRecursive("text_parent")->FindChild("text_profile_select"));
    cGameWindow* players = nullptr;
    ASSERT_TRUE(Until([&] {
      players = menu->GetProfileMenu();
      return Working(players) && players->GetEffectiveColor().a >= 1;
    }, 3));
    const cRenderImage picture = Milestone("players");
    cGameObject* panel = players->FindChildByPath("window_users/panel");
    for (const char* button : {"start", "options"}) {
      const D3DXVECTOR3 under = GetBoxCenter(WorldBox(menu->FindChildRecursive(button)));
      ExpectTextureAt(picture, panel, "menu_controls_menu_panel", under.x - 60, under.y);
    }
    game.ClickObject(players->FindChildByPath("window_users/delete"));
    cGameWindow* question = GetMessageBoxYesNo();
    ASSERT_TRUE(Until([&] { return Working(question) && question->GetEffectiveColor().a >= 1; }, 2));
    auto* message = dynamic_cast<cGameText*>(question->FindChildByPath("window_profile_small/text_window"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->TextModel().GetText(), u"Delete the player ann and all progress?");
    const cRenderImage prompt = Milestone("delete_prompt");
    const cAABB dialog = WorldBox(question->FindChildByPath("window_profile_small/panel"));
    const cAABB text = WorldBox(message);
    EXPECT_TRUE(text.min.x >= dialog.min.x && text.max.x <= dialog.max.x && text.min.y >= dialog.min.y &&
                text.max.y <= dialog.max.y)
        << "the message leaves the dialog: " << text.min.x << ".." << text.max.x << " in " << dialog.min.x << ".."
        << dialog.max.x;
    ExpectShownWhole(prompt, question->FindChildByPath("window_profile_small/panel"), "windows_dialog_panel");
    game.ClickObject(question->FindChildByPath("window_profile_small/no"));
    ASSERT_TRUE(Until([&] { return !question->IsVisible(); }, 2));
    EXPECT_EQ(booted.profiles->GetCurrentName(), u"ann") << "kept";
    game.ClickObject(players->FindChildByPath("window_users/ok"));
    ASSERT_TRUE(Until([&] { return !players->IsVisible() && Working(menu) && menu->IsEnabled(); }, 2));
  }

  // Start: the travel map, expecting the first location, which builds meanwhile.
  void Map() {
    game.ClickObject(menu->FindChildRecursive("start"));
    ASSERT_TRUE(Until([] { return travelMap.load() != nullptr; }, 3));
    map = dynamic_cast<cMapForm*>(travelMap.load());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(Until([&] { return map->IsCompleteShown() && Working(map); }, cBootedGame::kLoaderTimeout));
    cGameObject* close = map->FindChild("close");
    ASSERT_TRUE(Until([&] { return close->IsEnabled() && close->GetEffectiveColor().a >= 1; }, 2));
    // The loading note fades out once the location is built.
    ASSERT_TRUE(Until([&] { return !map->ObjectAnimation().IsMotionPlaying("complete"); }, 2));
    const cRenderImage picture = Milestone("map");
    cGameObject* page = map->FindChild("page");
    ExpectShown(picture, page, "diary_page");
    const D3DXVECTOR3 note = GetBoxCenter(WorldBox(map->FindChild("loading_note")));
    ExpectTextureAt(picture, page, "diary_page", note.x, note.y);
  }

  // The map's close opens the built location.
  void Location1() {
    location = locationToOpen.load();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetName(), "location1");
    game.ClickObject(map->FindChild("close"));
    ASSERT_TRUE(Until([&] { return Working(location) && !map->IsVisible(); }, 3));
    ASSERT_TRUE(Until([&] { return location->GetEffectiveColor().a >= 1 && location->GetStateName() == "main"; }, 3));
    cGamePanel* panel = GetGamePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Until([&] { return Working(panel) && panel->GetEffectiveColor().a >= 1; }, 3)) << "shown on opening";
    const cRenderImage picture = Milestone("location1");
    ExpectShown(picture, location->FindChild("door"), "location1_door");
    ExpectShown(picture, location->FindChild("lock"), "location1_lock");
    ExpectShown(picture, panel->FindChild("bar"), "game_panel_bar");
    // The empty slots show the bar's plain ground, and the round's page is not out yet.
    ExpectPlain(picture, Area(400, 40, 480, 16), GroundOf("game_panel_bar"), "the bar between the slots");
    cGameObject* page = panel->FindChildByPath("diary/ispy_page1/page_back");
    ASSERT_NE(page, nullptr) << "posted while the location loads";
    const cAABB pageBox = WorldBox(page);
    ExpectTextureAt(picture, location->FindChild("background"), "location1_background", pageBox.max.x - 60,
                    pageBox.max.y - 50);
    // Nor does it keep a click from the location there.
    game.MoveMouse(pageBox.max.x - 60, pageBox.max.y - 50);
    game.Frame(kStep);
    EXPECT_FALSE(panel->HitTest()) << "the page out of sight takes the click";
    ASSERT_NE(currentProgress, nullptr);
    EXPECT_EQ(currentProgress->aims["open_chest"], 1u) << "given at the start";
    EXPECT_EQ(AimLine(), u"Open the chest");
  }

  // The drawer, clicked through the cursor, opens its close-up over the location.
  void DrawerCloseUp() {
    cGameObject* drawer = location->FindChild("drawer");
    ASSERT_NE(drawer, nullptr);
    game.ClickObject(drawer);
    EXPECT_EQ(location->GetLastClickedName(), "drawer");
    cLocationForm* closeUp = location->GetChildLocation("location1_drawer");
    ASSERT_NE(closeUp, nullptr);
    ASSERT_TRUE(Until([&] { return location->GetOpenChild() == closeUp && Working(closeUp); }, 3));
    ASSERT_TRUE(Until([&] { return closeUp->GetEffectiveColor().a >= 1; }, 3));
    const cRenderImage picture = Milestone("drawer");
    ExpectShown(picture, closeUp->FindChild("letter"), "location1_drawer_letter");
    // The letter fades away and the close-up closes itself.
    game.ClickObject(closeUp->FindChild("letter"));
    ASSERT_TRUE(Until([&] { return location->GetOpenChild() == nullptr && !closeUp->IsVisible(); }, 5));
  }

  // The locked chest and the shut door only draw the heroine's remarks; the hint points at the
  // key.
  void ShutChestAndDoor() {
    ASSERT_NO_FATAL_FAILURE(ExpectHintAt("key"));
    game.ClickObject(location->FindChild("chest"));
    ASSERT_NO_FATAL_FAILURE(ClickThroughDialogue("heroine", u"The chest is locked."));
    game.ClickObject(location->FindChild("door"));
    ASSERT_NO_FATAL_FAILURE(ClickThroughDialogue("heroine", u"The door is locked."));
    EXPECT_TRUE(location->FindChild("lock")->IsVisible());
    EXPECT_EQ(travelMap.load()->IsVisible(), false);
    EXPECT_EQ(location->GetStateName(), "main");
  }

  // A click on the key takes it into the inventory; the hint pass then offers it on the chest.
  void PickUpKey() {
    cGameObject* key = location->FindChild("key");
    ASSERT_NE(key, nullptr);
    game.ClickObject(key);
    ASSERT_TRUE(Until([&] { return !key->IsVisible(); }, 3));
    ASSERT_NE(GetGamePanel(), nullptr);
    EXPECT_TRUE(GetGamePanel()->HasInventory("key", 1));
    ASSERT_TRUE(Until([&] { return !GetGamePanel()->IsInventoryFlying(); }, 3));
    // Getting items comes first (the figure's round gives some); the key is offered on the chest.
    ExpectHintAt("indian");
    const std::vector<HintTarget> targets = HintTargets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                            [&](const HintTarget& target) { return IsAt(target, "chest", "key"); }));
  }

  // The key, taken from its inventory slot and held over the chest, unlocks it when clicked
  // there: the lock fades away and the key is used up.
  void UseKeyOnChest() {
    cGamePanel* panel = GetGamePanel();
    cInventorySlot* keySlot = nullptr;
    for (cInventorySlot* slot : panel->GetUsedSlots()) {
      if (slot->GetItemName() == "key") keySlot = slot;
    }
    ASSERT_NE(keySlot, nullptr);
    game.ClickObject(keySlot);
    ASSERT_EQ(panel->GetCursorItemName(), "key");
    cGameObject* chest = location->FindChild("chest");
    const D3DXMATRIX& at = chest->GetWorldMatrix();
    game.MoveMouse(at._41, at._42);
    game.RunFor(kStep, kStep);
    const cRenderImage picture = Milestone("key_on_chest");
    ExpectHeldItemShown(picture, *panel, at._41, at._42, "item_key");
    ExpectShown(picture, location->FindChild("lock"), "location1_lock");
    game.ClickObject(chest);
    cGameObject* lock = location->FindChild("lock");
    ASSERT_TRUE(Until([&] { return !lock->IsVisible(); }, 3));
    EXPECT_FALSE(panel->HasInventory("key", 1)) << "used up";
    EXPECT_EQ(panel->GetCursorItemName(), "");
    EXPECT_FALSE(GetDialogManager()->IsActive()) << "no wrong-click line";
  }

  // The indian starts the hidden-object round: the page lists the candidates; each listed one,
  // clicked through the cursor, is found until none is left, and the reward lands in the
  // inventory.
  void HiddenObjectRound() {
    game.ClickObject(location->FindChild("indian"));
    ASSERT_TRUE(Until([&] { return ispyCollecting && !location->GetIspyGroups().empty(); }, 3));
    cGamePanel* panel = GetGamePanel();
    ASSERT_TRUE(Until([&] { return !panel->IsAnimating(); }, 3));
    const cRenderImage picture = Milestone("hidden_object_round");
    ExpectShown(picture, location->FindChild("cup"), "location1_cup");
    // The page is out; beside its lines it shows its plain ground.
    cGameObject* page = panel->FindChildByPath("diary/ispy_page1/page_back");
    ExpectShown(picture, page, "ispy_page_back");
    const D3DXVECTOR3 middle = GetBoxCenter(WorldBox(page));
    ExpectPlain(picture, Area(middle.x - 20, middle.y - 40, 120, 30), GroundOf("ispy_page_back"),
                "the page beside its lines");
    // A line may stand for several objects sharing its text: each one is clicked.
    const auto objectsLeft = [&] {
      size_t left = 0;
      for (const cLocationForm::IspyGroup& group : location->GetIspyGroups()) left += group.objects.size();
      return left;
    };
    while (objectsLeft() > 0) {
      const size_t left = objectsLeft();
      game.ClickObject(location->GetIspyGroups().front().objects.front());
      ASSERT_TRUE(Until([&] { return objectsLeft() < left; }, 2)) << "found " << location->GetIspyFound();
    }
    ASSERT_TRUE(location->GetIspyGroups().empty());
    ASSERT_TRUE(Until([&] { return !ispyCollecting; }, 5));
    ASSERT_TRUE(Until([&] { return panel->HasInventory("rope_hook", 1); }, 10));
    ASSERT_TRUE(Until([&] { return !location->FindChild("indian")->IsEnabled(); }, 5)) << "the round is over";
    ExpectHintAt("chest");
  }

  // The unlocked chest holds the wire puzzle: three snips solve it, and its "win" opens the chest
  // and solves the aim; the hint then points at the door.
  void Wire() {
    game.ClickObject(location->FindChild("chest"));
    auto* wire = dynamic_cast<cMiniGameWire*>(location->FindChild("wire"));
    ASSERT_NE(wire, nullptr);
    ASSERT_TRUE(Until([&] { return Working(wire) && !wire->IsAnimating(); }, 3));
    const cRenderImage picture = Milestone("wire");
    ExpectShown(picture, wire->FindChild("wire"), "minigames_wire");
    ExpectWholeOnALargeScreen(picture, wire, LargeScreenFile("wire"));
    // The aim line's letters stay in sight between the panel's bar and the puzzle's frame.
    const cAABB frame = WorldBox(wire->FindChild("border"));
    EXPECT_TRUE(HasLetters(picture, Area(30, 96, 160, frame.min.y - 96))) << "the frame covers the aim line";
    for (int cut = 1; cut <= cMiniGameWire::kCuts; ++cut) {
      ASSERT_TRUE(Until([&] { return !wire->IsAnimating(); }, 3));
      game.Click(300, 200);
      ASSERT_EQ(wire->GetCutCount(), cut);
    }
    ASSERT_TRUE(Until([&] { return !wire->IsVisible(); }, 5));
    cGameObject* chestOpen = location->FindChild("chest_open");
    ASSERT_TRUE(Until([&] { return chestOpen->IsVisible() && location->GetStateName() == "main"; }, 5));
    EXPECT_EQ(currentProgress->aims["open_chest"], 2u) << "solved";
    EXPECT_EQ(AimLine(), u"Leave the house") << "the solved aim gives way to the next";
    ExpectHintAt("door");
  }

  // The way, clicked, leads through the map, turned to the page of the next location (its button
  // shown, selected and marked), to that location, which then works with the panel shown; the
  // map's picture is the milestone named.
  void TravelThroughMap(const std::string& way, const std::string& next, const std::string& page,
                        const std::string& mapMilestone) {
    cGamePanel* panel = GetGamePanel();
    game.ClickObject(location->FindChild(way));
    ASSERT_TRUE(Until([&] { return Working(map); }, cBootedGame::kLoaderTimeout));
    ASSERT_TRUE(Until([&] {
      cLocationForm* built = locationToOpen.load();
      return built != nullptr && built->GetName() == next && map->IsCompleteShown();
    }, cBootedGame::kLoaderTimeout));
    cGameObject* close = map->FindChild("close");
    ASSERT_TRUE(Until([&] { return close->IsEnabled() && close->GetEffectiveColor().a >= 1; }, 3));
    cGameObject* button = map->FindChild(page);
    ASSERT_NE(button, nullptr) << page;
    ASSERT_TRUE(Until([&] { return map->GetPageState() == 0 && map->GetSelected() == button; }, 5))
        << "the map is not turned to page " << page;
    const auto& marks = map->GetLocationMarks();
    for (size_t mark = 0; mark < marks.size(); ++mark) {
      EXPECT_EQ(marks[mark]->IsVisible(), mark == size_t(std::stoi(page))) << "mark " << mark;
    }
    EXPECT_TRUE(button->IsVisible());
    Milestone(mapMilestone);
    location = locationToOpen.load();
    game.ClickObject(close);
    ASSERT_TRUE(Until([&] { return Working(location) && !map->IsVisible(); }, 3));
    ASSERT_TRUE(Until([&] { return location->GetEffectiveColor().a >= 1 && location->GetStateName() == "main"; }, 3));
    ASSERT_TRUE(Until([&] { return Working(panel) && panel->GetEffectiveColor().a >= 1; }, 3));
  }

  // With the chest open the door leads on: through the map, its page turned, to location2.
  void Location2() {
    cGamePanel* panel = GetGamePanel();
    ASSERT_NO_FATAL_FAILURE(TravelThroughMap("door", "location2", "2", "map_page_turned"));
    const cRenderImage picture = Milestone("location2");
    EXPECT_EQ(AimLine(), u"Open the terminal box");
    ExpectShown(picture, location->FindChild("comic_trigger"), "location2_comic_trigger");
    ExpectShownWhole(picture, location->FindChild("exit"), "location2_exit");
    ExpectShownWhole(picture, panel->FindChildByPath("clothes/scarf_2"), "game_panel_scarf");
  }

  // The terminal box opens its keypad, which waits for the heroine's need-code line to be clicked
  // through; the code typed on its keys solves it, and the box goes.
  void L6Box() {
    cGameObject* terminal = location->FindChild("terminal_box");
    game.ClickObject(terminal);
    auto* box = dynamic_cast<cMiniGameL6Box*>(location->FindChild("l6_box"));
    ASSERT_NE(box, nullptr);
    cDialogManager* dialogs = GetDialogManager();
    ASSERT_TRUE(Until([&] { return dialogs->IsActive(); }, 2)) << "the need-code line first";
    EXPECT_FALSE(box->IsEnabled());
    // The heroine's cloud hangs above the keypad: every key and the whole cloud are in sight.
    cGameWindow* heroine = dialogs->GetSpeaker("heroine");
    ASSERT_NE(heroine, nullptr);
    cGameObject* cloud = heroine->FindChildByPath("cloud/bubble");
    ASSERT_TRUE(Until([&] { return cloud->GetEffectiveColor().a >= 1 && Working(box); }, 3));
    const cRenderImage spoken = Milestone("need_code");
    ExpectShownWhole(spoken, cloud, "dialogs_cloud");
    // The heroine stands beside the frame: its skip and close stay in sight and take clicks.
    cGameObject* figure = heroine->FindChildByPath("place/figure");
    ASSERT_NE(figure, nullptr);
    const cAABB standing = WorldBox(figure);
    for (const char* button : {"border/skip", "border/close"}) {
      const cAABB corner = WorldBox(box->FindChildByPath(button));
      EXPECT_TRUE(standing.max.x <= corner.min.x || standing.min.x >= corner.max.x || standing.max.y <= corner.min.y ||
                  standing.min.y >= corner.max.y)
          << "the heroine covers " << button;
    }
    ExpectShownWhole(spoken, figure, "dialogs_heroine");
    const std::vector<std::string> keys = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "p", "on"};
    ASSERT_EQ(box->GetButtons().size(), keys.size());
    for (size_t key = 0; key < keys.size(); ++key) {
      ExpectShownWhole(spoken, box->GetButtons()[key], "keypads_box_key_" + keys[key]);
    }
    ASSERT_TRUE(Until([&] {
      if (dialogs->IsActive()) game.Click(500, 700);
      return !dialogs->IsActive();
    }, 10));
    ASSERT_TRUE(Until([&] { return box->IsEnabled() && Working(box) && !box->IsAnimating(); }, 3));
    const cRenderImage picture = Milestone("l6_box");
    ExpectShown(picture, box->GetButtons()[0], "keypads_box_key_0");
    ExpectWholeOnALargeScreen(picture, box, LargeScreenFile("l6_box"));
    for (char digit : std::string(cMiniGameL6Box::kCode)) {
      game.ClickObject(box->GetButtons()[size_t(digit - '0')]);
      game.RunFor(0.1f, kStep);
    }
    EXPECT_EQ(box->GetEntry(), cMiniGameL6Box::kCode);
    ASSERT_TRUE(Until([&] { return !box->IsVisible() && !terminal->IsVisible(); }, 5));
    EXPECT_EQ(AimLine(), u"Find where the story goes on");
  }

  // The comic trigger tells the comic: each click jumps to its next part, and once it has played
  // the next click closes it; the movie after it cannot be clicked away and ends by itself.
  void Comics() {
    game.ClickObject(location->FindChild("comic_trigger"));
    cComicsForm* comics = location->GetComics("comic_intro");
    ASSERT_TRUE(Until([&] { return Working(comics) && comics->GetEffectiveColor().a >= 1; }, 3));
    // The first panel has faded in by the end of the first part.
    game.RunFor(comics->GetPartLength(), kStep);
    const cRenderImage picture = Milestone("comics");
    ExpectShown(picture, comics->FindChildRecursive("panel_1"), "dialogs_comic_panel_1");
    // The comic's page hides the location, between its panels too.
    cGameObject* backdrop = comics->FindChildRecursive("backdrop");
    ExpectShownWhole(picture, backdrop, "dialogs_comic_backdrop");
    ExpectTextureAt(picture, backdrop, "dialogs_comic_backdrop", 512, 300);
    // Once the last part has played, the line at the foot says what closes the comic: a click.
    cGameText* pressKey = comics->GetPressKey();
    for (int click = 0; click < 20 && !comics->IsFading(); ++click) {
      game.Click(512, 384);
      game.RunFor(0.5f, kStep);
    }
    ASSERT_TRUE(Until([&] { return pressKey->GetEffectiveColor().a >= 1; }, 3));
    EXPECT_EQ(pressKey->TextModel().GetText(), u"Click to go on");
    const cRenderImage end = Milestone("comic_end");
    // Its letters show in the strip along the foot of the screen, centred.
    EXPECT_TRUE(HasLetters(end, Area(412, 10, 200, 18))) << "the line is not in sight";
    ExpectShown(end, backdrop, "dialogs_comic_backdrop");
    // The page hides the panel's bar: the line reads on the page's own ground, beside and above it.
    for (const float x : {300.0f, 724.0f}) ExpectTextureAt(end, backdrop, "dialogs_comic_backdrop", x, 18);
    ExpectTextureAt(end, backdrop, "dialogs_comic_backdrop", 512, 60);
    ExpectTextureAt(end, backdrop, "dialogs_comic_backdrop", 50, 48);
    for (int click = 0; click < 5 && comics->IsVisible(); ++click) {
      game.Click(512, 384);
      game.RunFor(0.5f, kStep);
    }
    ASSERT_FALSE(comics->IsVisible()) << "closed by the clicks";
    cMovieForm* movie = location->GetMovie("movie_intro");
    ASSERT_TRUE(Until([&] { return !movie->IsVisible(); }, 30));
  }

  // An arrow points at the finale, which ends the adventure with the credits.
  void Credits() {
    cHelpManager* help = GetHelpManager();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(Until([&] { return help->IsShowing(); }, 3));
    cGameObject* finale = location->FindChild("finale");
    // The arrow takes clicks once its dismiss delay has passed; the click that dismisses it goes
    // on to the finale.
    game.RunFor(cHelpManager::kDismissDelay + kStep, kStep);
    game.ClickObject(finale);
    EXPECT_FALSE(help->IsShowing());
    cGameObject* credits = nullptr;
    ASSERT_TRUE(Until([&] {
      credits = game.Scene().GetRoot()->FindChildRecursive(cMainMenuForm::kCreditsName);
      return Working(dynamic_cast<cGameWindow*>(credits)) && credits->GetEffectiveColor().a >= 1;
    }, 10));
    EXPECT_TRUE(currentProgress != nullptr && currentProgress->finished);
    cGameObject* picture = credits->FindChildRecursive("picture");
    ASSERT_TRUE(Until([&] { return picture->GetEffectiveColor().a >= 1; }, 10)) << "faded in";
    ExpectShown(Milestone("credits"), picture, "dialogs_credits");
  }

  // ---- The note and the puzzle hall ----------------------------------------------------------

  // The lines the speaker says, in order, each read once its cloud has faded in and clicked on
  // from, until the dialogue ends.
  std::vector<std::u16string> ReadDialogue(const std::string& speaker) {
    std::vector<std::u16string> lines;
    cDialogManager* dialogs = GetDialogManager();
    EXPECT_TRUE(Until([&] { return dialogs->IsActive(); }, 2)) << "no dialogue";
    const double deadline = game.Time() + 30;
    while (dialogs->IsActive() && game.Time() < deadline) {
      cGameWindow* window = dialogs->GetSpeaker(speaker);
      cGameObject* cloud = window != nullptr ? window->FindChild("cloud") : nullptr;
      auto* text = cloud != nullptr ? dynamic_cast<cGameText*>(cloud->FindChild("text")) : nullptr;
      if (text == nullptr || !window->IsVisible() || cloud->GetEffectiveColor().a < 1) {
        game.Frame(kStep);
        continue;
      }
      const std::u16string& line = text->TextModel().GetText();
      if (lines.empty() || lines.back() != line) lines.push_back(line);
      game.Click(500, 700);
    }
    EXPECT_FALSE(dialogs->IsActive()) << "the dialogue does not end";
    return lines;
  }
  template <class Digits>
  static std::u16string Spaced(const Digits& digits, int32_t add = 0) {
    std::u16string text;
    for (const auto digit : digits) {
      const std::string number = std::to_string(int32_t(digit) + add);
      if (!text.empty()) text += u' ';
      text.append(number.begin(), number.end());
    }
    return text;
  }
  static std::u16string SpacedCharacters(const std::string& code) {
    std::vector<int32_t> digits;
    for (char digit : code) digits.push_back(digit - '0');
    return Spaced(digits);
  }

  // The note beside the terminal box tells its code.
  void Note() {
    game.ClickObject(location->FindChild("note"));
    const std::string code = cMiniGameL6Box::kCode;
    EXPECT_EQ(ReadDialogue("heroine"), std::vector<std::u16string>{u"A note: box code " +
                                                                    std::u16string(code.begin(), code.end()) + u"."});
  }

  // The hall, through the map's third page: a stand for every minigame but the two the story
  // holds, none solved yet.
  void PuzzleHall() {
    ASSERT_NO_FATAL_FAILURE(TravelThroughMap("hall", "location3", "3", "map_puzzle_hall"));
    hall = Milestone("location3");
    EXPECT_EQ(AimLine(), u"Solve the puzzles of the hall");
    // Every registered minigame is somewhere in the demo: the wire and the keypad in the story,
    // the others on a stand each.
    const cMiniGameFactory::cRegistry& registry = cMiniGameFactory::Instance()->Registry();
    EXPECT_EQ(HallGames().size() + 2, registry.Size());
    const auto& stands = location->GetChildren();
    EXPECT_EQ(size_t(std::count_if(stands.begin(), stands.end(), [](const cGameObject* child) {
                return child->GetName().ends_with("_stand");
              })),
              HallGames().size());
    for (const cHallGame& entry : HallGames()) {
      EXPECT_TRUE(registry.CanCreate(entry.name)) << entry.name;
      cGameObject* stand = location->FindChild(std::string(entry.name) + "_stand");
      ASSERT_NE(stand, nullptr) << entry.name;
      ExpectShown(hall, stand, "location3_" + stand->GetName());
      EXPECT_FALSE(location->FindObject(stand->GetName() + ".solved")->IsVisible()) << entry.name;
    }
  }

  // The notice board reads out the codes of the hall's locks.
  void NoticeBoard() {
    game.ClickObject(location->FindChild("board"));
    const std::vector<std::u16string> expected = {
        u"Bag: " + Spaced(cMiniGameBag::kCombination) + u".",
        u"Square lock: " + Spaced(cMiniGameCodeEnter1::kCode) + u".",
        u"Window lock: " + Spaced(cMiniGameCodeEnter2::kCode) + u".",
        u"Terminal: " + SpacedCharacters(cMiniGameTerminal::kCode) + u".",
        u"Two keys: 3 and IN.",
        u"Safe: " + Spaced(cMiniGameSafe::kCombination, 1) + u".",
        TowerLine()};
    EXPECT_EQ(ReadDialogue("heroine"), expected);
  }

  // The tower's target as a player sees the board: the column of inner places from the top (the
  // ring's gate), the row from the left.
  static std::u16string TowerLine() {
    static const char16_t* const kColourNames[] = {u"", u"white", u"red", u"green", u"yellow"};
    const auto coloursAt = [](std::initializer_list<int32_t> positions) {
      std::u16string text;
      for (const int32_t position : positions) {
        const auto inner = std::find(cTowerBoard::kInner.begin(), cTowerBoard::kInner.end(), position);
        if (!text.empty()) text += u' ';
        text += kColourNames[cMiniGameTower::kTargetLayout[size_t(inner - cTowerBoard::kInner.begin())]];
      }
      return text;
    };
    return u"Tower, top to bottom: " + coloursAt({1, 4, 9, 7}) + u"; left to right: " + coloursAt({2, 6, 10, 3}) +
           u".";
  }

  // How a player wins a minigame of the hall; null where it is only closed.
  using cWin = void (DemoPlaythroughTest::*)(cMiniGameForm*);
  struct cPoint {
    float x, y;
  };
  struct cHallGame {
    const char* name;
    // A point where the minigame's own scene is drawn, inside its border.
    float x, y;
    cWin win;
    // More points inside the border where the hall must not show: the strip between the rim and a
    // play area the minigame clips to, a play area drawn in a shade of the hall's.
    std::vector<cPoint> covered = {};
  };
  // The strip's left side and top, inside the rim and outside every clipped play area.
  static constexpr cPoint kLeftStrip{184, 384}, kTopStrip{512, 627};
  static const std::vector<cHallGame>& HallGames() {
    static const std::vector<cHallGame> games = {
        {"bag", 312, 384, &DemoPlaythroughTest::WinBag},
        {"code_enter1", 362, 384, &DemoPlaythroughTest::WinCodeLock},
        {"code_enter2", 662, 384, &DemoPlaythroughTest::WinCodeLock},
        {"computer", 700, 450, &DemoPlaythroughTest::WinComputer},
        {"l10_terminal", 392, 460, &DemoPlaythroughTest::WinL10Terminal},
        {"terminal", 512, 470, &DemoPlaythroughTest::WinTerminal},
        {"safe", 509, 554, nullptr},
        {"faces", 512, 384, &DemoPlaythroughTest::WinFaces},
        {"triangles", 512, 488, nullptr},
        {"tower", 512, 524, nullptr},
        {"picture", 582, 384, nullptr},
        {"statue", 512, 330, &DemoPlaythroughTest::WinStatue},
        {"skull", 360, 190, &DemoPlaythroughTest::WinSkull, {kLeftStrip, kTopStrip, {512, 258}}},
        {"connectors", 512, 250, &DemoPlaythroughTest::WinConnectors, {kLeftStrip, kTopStrip}},
        {"device", 352, 470, &DemoPlaythroughTest::WinDevice, {kLeftStrip, kTopStrip}},
        {"fingers", 332, 480, &DemoPlaythroughTest::WinFingers, {kLeftStrip, kTopStrip}},
        {"fan", 330, 480, nullptr, {kLeftStrip, kTopStrip}},
        {"key", 512, 400, nullptr, {kLeftStrip, kTopStrip}},
        {"lock", 660, 384, nullptr},
        {"globe", 560, 360, &DemoPlaythroughTest::WinGlobe, {kLeftStrip, kTopStrip}},
        {"hammer", 560, 300, nullptr},
        {"glass", 262, 484, &DemoPlaythroughTest::WinGlass},
        {"periscope", 700, 250, &DemoPlaythroughTest::WinPeriscope, {kLeftStrip, kTopStrip}},
        {"phone", 432, 540, nullptr},
        {"platens", 262, 384, nullptr},
        {"tube", 312, 384, &DemoPlaythroughTest::WinTube},
    };
    return games;
  }

  void WinBag(cMiniGameForm* minigame) {
    auto* bag = dynamic_cast<cMiniGameBag*>(minigame);
    ASSERT_NE(bag, nullptr);
    keypads::TurnToCombination(game, bag);
  }
  void WinCodeLock(cMiniGameForm* minigame) {
    auto* lock = dynamic_cast<cMiniGameCodeLock*>(minigame);
    ASSERT_NE(lock, nullptr);
    keypads::EnterCode(game, lock);
  }
  // The two keys the notice board names.
  void WinL10Terminal(cMiniGameForm* minigame) {
    auto* terminal = dynamic_cast<cMiniGameL10Terminal*>(minigame);
    ASSERT_NE(terminal, nullptr);
    ASSERT_EQ(terminal->GetButtons()[cMiniGameL10Terminal::kAnswer[0]]->GetName(), "button_3");
    ASSERT_EQ(terminal->GetButtons()[cMiniGameL10Terminal::kAnswer[1]]->GetName(), "button_in");
    for (size_t place : cMiniGameL10Terminal::kAnswer) {
      ASSERT_TRUE(keypads::ClickWhenIdle(game, terminal, terminal->GetButtons()[place]));
    }
  }
  void WinTerminal(cMiniGameForm* minigame) {
    auto* terminal = dynamic_cast<cMiniGameTerminal*>(minigame);
    ASSERT_NE(terminal, nullptr);
    for (char digit : std::string(cMiniGameTerminal::kCode)) {
      ASSERT_TRUE(keypads::ClickWhenIdle(game, terminal, terminal->GetButtons()[size_t(digit - '0')]));
    }
  }
  // Each part twice, into the set pose: the feathers, the head, then the arms.
  void WinStatue(cMiniGameForm* minigame) {
    auto* statue = dynamic_cast<cMiniGameStatue*>(minigame);
    ASSERT_NE(statue, nullptr);
    std::vector<std::string> parts(cMiniGameStatue::kFeathers.begin(), cMiniGameStatue::kFeathers.end());
    parts.push_back(cMiniGameStatue::kHead);
    parts.insert(parts.end(), cMiniGameStatue::kArms.begin(), cMiniGameStatue::kArms.end());
    for (const std::string& part : parts) {
      for (int click = 0; click < 2; ++click) {
        ASSERT_TRUE(keypads::ClickWhenIdle(game, statue, statue->GetBody()->FindChildRecursive(part))) << part;
      }
    }
  }
  // Once the words have swept in, the password among them.
  void WinComputer(cMiniGameForm* minigame) {
    auto* computer = dynamic_cast<cMiniGameComputer*>(minigame);
    ASSERT_NE(computer, nullptr);
    ASSERT_TRUE(Until([&] { return computer->GetPhase() == cMiniGameComputer::kPicking; }, 3));
    const std::vector<std::u16string>& words = computer->GetWordTexts();
    const auto password = std::find(words.begin(), words.end(), computer->GetPassword());
    ASSERT_NE(password, words.end());
    game.ClickObject(computer->GetWordObjects()[size_t(password - words.begin())]);
  }
  // Each finger piece carried to its own slot.
  void WinFingers(cMiniGameForm* minigame) {
    auto* fingers = dynamic_cast<cMiniGameFingers*>(minigame);
    ASSERT_NE(fingers, nullptr);
    ASSERT_EQ(fingers->GetPieces().size(), fingers->GetSlots().size());
    for (size_t piece = 0; piece < fingers->GetPieces().size(); ++piece) {
      game.ClickObject(fingers->GetPieces()[piece]);
      ASSERT_EQ(fingers->GetHeldPiece(), fingers->GetPieces()[piece]);
      game.ClickObject(fingers->GetSlots()[piece]);
      ASSERT_EQ(fingers->GetHeldPiece(), nullptr);
    }
  }
  // The valves in the order this opening drew, each judged before the next.
  void WinTube(cMiniGameForm* minigame) {
    auto* tube = dynamic_cast<cMiniGameTube*>(minigame);
    ASSERT_NE(tube, nullptr);
    for (int32_t valve : tube->GetOrder()) {
      ASSERT_TRUE(Until([&] { return tube->GetPressedValve() == nullptr && !tube->IsAnimating(); }, 3));
      game.ClickObject(tube->GetValves()[size_t(valve)]);
    }
  }
  // Eight heads none of which sees another: head k on column k, on these rows (head 3 stays).
  void WinFaces(cMiniGameForm* minigame) {
    static constexpr int32_t kRows[cMiniGameFaces::kSize] = {0, 6, 4, 7, 1, 3, 5, 2};
    auto* faces = dynamic_cast<cMiniGameFaces*>(minigame);
    ASSERT_NE(faces, nullptr);
    for (int32_t head = 0; head < cMiniGameFaces::kSize; ++head) {
      if (kRows[head] == cMiniGameFaces::kStartRow) continue;
      game.ClickObject(faces->GetHeads()[size_t(head)]);
      ASSERT_EQ(faces->GetLiftedHead(), faces->GetHeads()[size_t(head)]) << head;
      game.ClickObject(faces->GetPoint(kRows[head], head));
      ASSERT_TRUE(Until([&] { return faces->GetMovingHead() == nullptr; }, 1)) << head;
    }
  }
  // The view steered along the whole route with the arrow buttons.
  void WinPeriscope(cMiniGameForm* minigame) {
    auto* periscope = dynamic_cast<cMiniGamePeriscope*>(minigame);
    ASSERT_NE(periscope, nullptr);
    const auto& route = cMiniGamePeriscope::kRoute;
    for (size_t step = 1; step < route.size(); ++step) {
      const int32_t up = route[step].row - route[step - 1].row, right = route[step].column - route[step - 1].column;
      const char* button = up > 0 ? "button_up" : up < 0 ? "button_down" : right > 0 ? "button_right" : "button_left";
      ASSERT_TRUE(keypads::ClickWhenIdle(game, periscope, periscope->FindChild(button))) << step;
    }
  }
  // Each wire picked up from the tray and dropped on its slot drawn on the board, the route from the
  // start lamp to the goal: the goal lamp shows lit where its socket was.
  void WinConnectors(cMiniGameForm* minigame) {
    static constexpr const char* kSlots[cMiniGameConnectors::kWires] = {"h_place_1", "h_place_2", "d_place_1",
                                                                        "d_place_2", "d_place_3", "v_place_1"};
    auto* connectors = dynamic_cast<cMiniGameConnectors*>(minigame);
    ASSERT_NE(connectors, nullptr);
    cGameObject* goal = connectors->GetLamps().at(cMiniGameConnectors::kGoalLamp);
    const D3DXVECTOR3 goalAt = GetBoxCenter(WorldBox(goal));
    // The board shows at the goal's socket and just inside the frame's rim (24 wide) on every side.
    game.Render();
    const cRenderImage open = game.Screenshot();
    cGameObject* back = connectors->FindChild("back");
    const cAABB frame = WorldBox(connectors->FindChild("border"));
    const float middleX = (frame.min.x + frame.max.x) / 2, middleY = (frame.min.y + frame.max.y) / 2;
    constexpr float kInsideRim = 26;
    const std::pair<float, float> points[] = {{goalAt.x, goalAt.y},
                                              {frame.min.x + kInsideRim, middleY},
                                              {frame.max.x - kInsideRim, middleY},
                                              {middleX, frame.min.y + kInsideRim},
                                              {middleX, frame.max.y - kInsideRim}};
    for (const auto& [x, y] : points) ExpectTextureAt(open, back, "boards_connectors_back", x, y);
    for (size_t wire = 0; wire < cMiniGameConnectors::kWires; ++wire) {
      game.ClickObject(connectors->GetWire(wire));
      ASSERT_EQ(connectors->GetHeldWire(), connectors->GetWire(wire)) << wire;
      game.ClickObject(connectors->FindChild(kSlots[wire]));
      ASSERT_EQ(connectors->GetOccupied(wire), connectors->FindChild(kSlots[wire])) << kSlots[wire];
    }
    game.Render();
    ExpectTextureAt(game.Screenshot(), goal, "boards_lamp", goalAt.x, goalAt.y);
  }
  // Each reflector carried onto the mounting point that bends its beam onto its own target.
  void WinSkull(cMiniGameForm* minigame) {
    static constexpr std::pair<const char*, const char*> kPlacements[] = {
        {"tube_1", "point_3"}, {"tube_2", "point_6"}, {"tube_3", "point_4"}, {"tube_4", "point_1"}};
    auto* skull = dynamic_cast<cMiniGameSkull*>(minigame);
    ASSERT_NE(skull, nullptr);
    for (const auto& [reflector, point] : kPlacements) {
      game.ClickObject(skull->FindChild(reflector));
      ASSERT_EQ(skull->GetCarried(), skull->FindChild(reflector)) << reflector;
      game.ClickObject(skull->FindChild(point));
      ASSERT_EQ(skull->GetCarried(), nullptr) << point;
    }
  }
  // Each part picked up, turned with right clicks until it lies as the socket of its colour does,
  // and dropped on that socket; then every part shows in its socket, framed by the socket's rim.
  void WinDevice(cMiniGameForm* minigame) {
    auto* device = dynamic_cast<cMiniGameDevice*>(minigame);
    ASSERT_NE(device, nullptr);
    const std::vector<cGameObject*>& parts = device->GetParts();
    ASSERT_NO_FATAL_FAILURE(ExpectSocketsShown(device, parts));
    for (size_t round = 0; round < parts.size(); ++round) {
      size_t loose = 0;
      while (device->IsPlaced(loose)) ++loose;
      // What the click takes may be another part lying over this one's middle.
      game.ClickObject(parts[loose]);
      cGameObject* held = device->GetHeld();
      ASSERT_NE(held, nullptr) << round;
      const size_t part = size_t(std::find(parts.begin(), parts.end(), held) - parts.begin());
      cGameObject* socket = DeviceSocket(device, part);
      ASSERT_NE(socket, nullptr) << part;
      for (int turn = 0; turn < 12 && !LiesAsItsSocket(held, socket); ++turn) {
        const D3DXVECTOR3 at = GetBoxCenter(WorldBox(held));
        game.RightClick(at.x, at.y);
      }
      game.ClickObject(socket);
      ASSERT_TRUE(device->IsPlaced(part)) << held->GetName();
    }
    // The win's sparkle shows over the board.
    cGameObject* effect = GetMiniGameEffect() != nullptr ? GetMiniGameEffect()->FindChild("sparkle") : nullptr;
    ASSERT_NE(effect, nullptr);
    ExpectSocketsShown(device, {effect});
  }
  // Each socket's rim shows on all four sides of its middle where nothing lies over it, and so
  // does the part in it once placed.
  void ExpectSocketsShown(cMiniGameDevice* device, const std::vector<cGameObject*>& over) {
    std::vector<cAABB> covered;
    for (cGameObject* object : over) covered.push_back(WorldBox(object));
    game.Render();
    const cRenderImage picture = game.Screenshot();
    const auto expectAt = [&](cGameObject* object, float x, float y) {
      for (const cAABB& box : covered) {
        if (x >= box.min.x && x <= box.max.x && y >= box.min.y && y <= box.max.y) return;
      }
      ExpectTextureAt(picture, object, "carry_games_" + object->GetName(), x, y);
    };
    for (size_t part = 0; part < device->GetParts().size(); ++part) {
      cGameObject* socket = DeviceSocket(device, part);
      ASSERT_NE(socket, nullptr) << part;
      const cAABB box = WorldBox(socket);
      const D3DXVECTOR3 middle = GetBoxCenter(box);
      for (float x : {box.min.x + 2, box.max.x - 2}) expectAt(socket, x, middle.y);
      for (float y : {box.min.y + 2, box.max.y - 2}) expectAt(socket, middle.x, y);
      if (device->IsPlaced(part)) expectAt(device->GetParts()[part], middle.x, middle.y);
    }
  }
  static cGameObject* DeviceSocket(cMiniGameForm* device, size_t part) {
    return device->FindChild("socket_" + std::to_string(part + 1));
  }
  // The socket is the part's outline with a rim all round: turned as the socket lies, the part's
  // box is as much wider than high as the socket's.
  static bool LiesAsItsSocket(cGameObject* part, cGameObject* socket) {
    const cAABB held = WorldBox(part), hollow = WorldBox(socket);
    const float heldLead = (held.max.x - held.min.x) - (held.max.y - held.min.y);
    const float socketLead = (hollow.max.x - hollow.min.x) - (hollow.max.y - hollow.min.y);
    return std::fabs(heldLead - socketLead) < 1;
  }

  // Five times: the animal the table names spun to the top of the ring, under the nail's path;
  // the ruler slid down until the nail's point is on it; the nail clicked.
  void WinGlobe(cMiniGameForm* minigame) {
    auto* globe = dynamic_cast<cMiniGameGlobe*>(minigame);
    ASSERT_NE(globe, nullptr);
    // The opening as its picture shows it: the first target's table whole, the globe's top.
    game.Render();
    const cRenderImage picture = game.Screenshot();
    ExpectShownWhole(picture, globe->FindChild("table_house"), "dial_games_table_house");
    const D3DXVECTOR3 middle = GetBoxCenter(WorldBox(globe->GetGlobeTop()));
    ExpectTextureAt(picture, globe->GetGlobeTop(), "dial_games_sever_top", middle.x, middle.y);
    for (int32_t hit = 0; hit < cMiniGameGlobe::kHits; ++hit) {
      SCOPED_TRACE(hit);
      ASSERT_TRUE(Until([&] { return !globe->IsAnimating(); }, 3));
      cGameObject* animal = AnimalOnTheTable(globe);
      ASSERT_NE(animal, nullptr);
      ASSERT_EQ(animal, globe->GetTargetAnimal()) << "the table names " << animal->GetName();
      ASSERT_NO_FATAL_FAILURE(SpinToTheTop(globe, animal));
      SlideTheNailOnto(globe, animal);
      game.ClickObject(globe->GetNail());
      EXPECT_TRUE(globe->GetHits() == hit + 1 || globe->IsFinished()) << "the nail missed " << animal->GetName();
    }
  }
  // The table in sight: one of those the hits fade in, else the first target's beneath them.
  static cGameObject* AnimalOnTheTable(cMiniGameGlobe* globe) {
    static constexpr std::pair<const char*, const char*> kTables[] = {{"table_sprut", "octopus"},
                                                                      {"table_alifant", "alifant"},
                                                                      {"table_tiger", "tiger"},
                                                                      {"table_shark", "shark"},
                                                                      {"table_house", "withe_house"}};
    cGameObject* top = globe->GetGlobeTop();
    for (const auto& [table, animal] : kTables) {
      cGameObject* shown = globe->FindChild(table);
      if (shown != nullptr && shown->GetColor().a > 0.99f) return top->FindChild(animal);
    }
    return nullptr;
  }
  // Drags the globe's top rightwards, two pixels a frame, gripping it again after each sweep.
  void SpinToTheTop(cMiniGameGlobe* globe, cGameObject* animal) {
    const D3DXVECTOR3 middle = GetBoxCenter(WorldBox(globe->GetGlobeTop()));
    const float pathX = GetBoxCenter(WorldBox(globe->GetNail())).x, gripX = middle.x + 60;
    const auto atTop = [&] {
      const D3DXVECTOR3 at = GetBoxCenter(WorldBox(animal));
      return std::fabs(at.x - pathX) < 2 && at.y > middle.y;
    };
    for (int grip = 0; grip < 6 && !atTop(); ++grip) {
      game.PressLeftAt(gripX, middle.y);
      for (float x = gripX + 2; x < gripX + 360 && !atTop(); x += 2) {
        game.MoveMouse(x, middle.y);
        game.Frame();
      }
      game.ReleaseLeft();
    }
    ASSERT_TRUE(atTop()) << animal->GetName() << " never came to the top";
  }
  // Pulls the ruler's arm down a pixel a frame until the nail's point reaches the animal's middle.
  void SlideTheNailOnto(cMiniGameGlobe* globe, cGameObject* animal) {
    const float middle = GetBoxCenter(WorldBox(animal)).y;
    const auto above = [&] { return WorldBox(globe->GetNail()).min.y > middle; };
    if (!above()) return;
    const D3DXVECTOR3 arm = GetBoxCenter(WorldBox(globe->GetRulerObject()));
    game.PressLeftAt(arm.x, arm.y);
    for (float y = arm.y - 1; y > arm.y - 400 && above(); --y) {
      game.MoveMouse(arm.x, y);
      game.Frame();
    }
    game.ReleaseLeft();
  }
  // The pane's stages broken in turn.
  void WinGlass(cMiniGameForm* minigame) {
    auto* glass = dynamic_cast<cMiniGameGlass*>(minigame);
    ASSERT_NE(glass, nullptr);
    for (int32_t stage = 0; stage < cMiniGameGlass::kStages; ++stage) {
      ASSERT_TRUE(keypads::ClickWhenIdle(game, glass, glass->GetStagePieces(stage).front())) << stage;
    }
  }

  // Each stand opens its minigame through the scenario: drawn in its border over the hall, saved as
  // minigames/NN_<name>.png. Won, the stand shows its mark; closed, it does not.
  void HallMiniGames() {
    int number = 0;
    for (const cHallGame& entry : HallGames()) {
      SCOPED_TRACE(entry.name);
      ASSERT_NO_FATAL_FAILURE(PlayHallGame(entry, ++number));
    }
  }
  void PlayHallGame(const cHallGame& entry, int number) {
    const std::string stand = std::string(entry.name) + "_stand";
    game.ClickObject(location->FindChild(stand));
    auto* minigame = dynamic_cast<cMiniGameForm*>(location->FindChild(entry.name));
    ASSERT_NE(minigame, nullptr);
    ASSERT_TRUE(Until([&] { return Working(minigame); }, 3));
    // A second into play, in large steps: the appearing and the first motions are over.
    game.RunFor(1, kSettleStep);
    game.Render();
    const cRenderImage picture = game.Screenshot();
    char prefix[8];
    std::snprintf(prefix, sizeof(prefix), "%02d_", number);
    EXPECT_TRUE(picture.WritePng(kMiniGamesDir + "/" + prefix + entry.name + ".png"));
    ExpectMiniGameDrawn(picture, minigame, entry);
    ExpectWholeOnALargeScreen(picture, minigame, LargeScreenFile(prefix + std::string(entry.name)));
    cGameObject* mark = location->FindObject(stand + ".solved");
    if (entry.win != nullptr) {
      ASSERT_NO_FATAL_FAILURE((this->*entry.win)(minigame));
      ASSERT_TRUE(Until([&] { return !minigame->IsVisible() && mark->IsVisible(); }, 10)) << "not won";
      EXPECT_EQ(minigame->GetResult(), "win");
    } else {
      game.ClickObject(minigame->FindChildByPath("border/close"));
      ASSERT_TRUE(Until([&] { return !minigame->IsVisible(); }, 3));
      EXPECT_EQ(minigame->GetResult(), "");
    }
    ASSERT_TRUE(Until([&] { return location->IsEnabled() && location->GetStateName() == "main"; }, 2));
    game.RunFor(kStep, kStep);
    EXPECT_EQ(mark->IsVisible(), entry.win != nullptr);
  }
  // The border's rim where the frame is, and at the entry's point something of the minigame's
  // scene, not the hall behind it.
  void ExpectMiniGameDrawn(const cRenderImage& picture, cMiniGameForm* minigame, const cHallGame& entry) {
    cGameObject* border = minigame->FindChild("border");
    ASSERT_NE(border, nullptr);
    ExpectShown(picture, border, "minigames_frame");
    ExpectHallHidden(picture, {entry.x, entry.y});
    for (const cPoint& point : entry.covered) ExpectHallHidden(picture, point);
  }
  void ExpectHallHidden(const cRenderImage& picture, cPoint point) {
    const auto column = uint32_t(point.x), row = uint32_t(cHeadlessGame::kScreenHeight - point.y);
    EXPECT_GT(MaxChannelDifference(picture.Pixel(column, row) | 0xFF000000u, hall.Pixel(column, row) | 0xFF000000u),
              kColourTolerance)
        << "the hall shows at (" << column << ", " << row << ")";
  }

  // The exit leads back to location2 through the map; the hall keeps its solved stands in the
  // player's record.
  void LeaveHall() {
    ASSERT_NO_FATAL_FAILURE(TravelThroughMap("exit", "location2", "2", "map_back_from_the_hall"));
    EXPECT_EQ(AimLine(), u"Find where the story goes on") << "the room's own aim again";
    ASSERT_NE(currentProgress, nullptr);
    const LocationRecord* record = currentProgress->FindLocation("location3");
    ASSERT_NE(record, nullptr) << "the hall was not saved";
    for (const cHallGame& entry : HallGames()) {
      const ObjectRecord* stand = FindRecord(record->root, std::string(entry.name) + "_stand");
      ASSERT_NE(stand, nullptr) << entry.name;
      const ObjectRecord* mark = FindRecord(*stand, "solved");
      ASSERT_NE(mark, nullptr) << entry.name;
      EXPECT_EQ(mark->visible, entry.win != nullptr) << entry.name;
    }
  }
  static const ObjectRecord* FindRecord(const ObjectRecord& parent, const std::string& name) {
    for (const ObjectRecord& child : parent.children) {
      if (child.name == name) return &child;
    }
    return nullptr;
  }

  // The hall as the player first saw it, to tell the minigames' pictures from it.
  cRenderImage hall;

  // Every log line from the boot on, in its debugger form.
  cDebugCapture log;
  cBootedGame booted;
  cHeadlessGame& game = booted.game;
  int milestones = 0;
  cMainMenuForm* menu = nullptr;
  cMapForm* map = nullptr;
  cLocationForm* location = nullptr;
};

}  // namespace

// From the first start to the end credits, through every minigame of the puzzle hall on the way,
// without an error line.
TEST_F(DemoPlaythroughTest, FromTheFirstStartThroughTheDemo) {
  ASSERT_NO_FATAL_FAILURE(NamePrompt());
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  ASSERT_NO_FATAL_FAILURE(PlayersWindow());
  ASSERT_NO_FATAL_FAILURE(Map());
  ASSERT_NO_FATAL_FAILURE(Location1());
  ASSERT_NO_FATAL_FAILURE(ShutChestAndDoor());
  ASSERT_NO_FATAL_FAILURE(PickUpKey());
  ASSERT_NO_FATAL_FAILURE(UseKeyOnChest());
  ASSERT_NO_FATAL_FAILURE(DrawerCloseUp());
  ASSERT_NO_FATAL_FAILURE(HiddenObjectRound());
  ASSERT_NO_FATAL_FAILURE(Wire());
  ASSERT_NO_FATAL_FAILURE(Location2());
  ASSERT_NO_FATAL_FAILURE(Note());
  ASSERT_NO_FATAL_FAILURE(L6Box());
  ASSERT_NO_FATAL_FAILURE(PuzzleHall());
  ASSERT_NO_FATAL_FAILURE(NoticeBoard());
  ASSERT_NO_FATAL_FAILURE(HallMiniGames());
  ASSERT_NO_FATAL_FAILURE(LeaveHall());
  ASSERT_NO_FATAL_FAILURE(Comics());
  ASSERT_NO_FATAL_FAILURE(Credits());
  EXPECT_EQ(log.Text().find("): Error: "), std::string::npos) << log.Text();
}
