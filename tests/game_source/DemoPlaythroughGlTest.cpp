#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/directx/cDirectXTexture.h"
#include "source/impl/cGameScene.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/impl/cGameText.h"
#include "minigames/cMiniGameL6Box.h"
#include "minigames/cMiniGameWire.h"
#include "sources/cComicsForm.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cHelpManager.h"
#include "sources/cMovieForm.h"
#include "sources/cGamePanel.h"
#include "sources/cInventorySlot.h"
#include "sources/cLocationForm.h"
#include "sources/cMainMenuForm.h"
#include "sources/cMapForm.h"
#include "sources/scenario/HintTarget.h"
#include "support/DebugCapture.h"
#include "support/PixelExpect.h"
#include "support/TextureTexels.h"
#include "support/cBootedGame.h"

namespace {

// The demo played from a first start (no profile yet) as a player plays it: clicks through the
// cursor, keys typed, on the virtual clock. Each milestone saves the frame as NN_<milestone>.png
// in the playthrough folder and probes a few pixels of it. Frames are 1/30 s where no timing is
// under test; the gestures keep the harness's own steps.
class DemoPlaythroughTest : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 30;

  // The pictures of an earlier run go, so the folder holds this run's milestones only.
  void SetUp() override {
    std::filesystem::remove_all(PLAYTHROUGH_DIR);
    std::filesystem::create_directories(PLAYTHROUGH_DIR);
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
    for (int cut = 1; cut <= cMiniGameWire::kCuts; ++cut) {
      ASSERT_TRUE(Until([&] { return !wire->IsAnimating(); }, 3));
      game.Click(300, 200);
      ASSERT_EQ(wire->GetCutCount(), cut);
    }
    ASSERT_TRUE(Until([&] { return !wire->IsVisible(); }, 5));
    cGameObject* chestOpen = location->FindChild("chest_open");
    ASSERT_TRUE(Until([&] { return chestOpen->IsVisible() && location->GetStateName() == "main"; }, 5));
    EXPECT_EQ(currentProgress->aims["open_chest"], 2u) << "solved";
    ExpectHintAt("door");
  }

  // With the chest open the door leads on: through the map, its page turned, to location2.
  void Location2() {
    cGamePanel* panel = GetGamePanel();
    game.ClickObject(location->FindChild("door"));
    ASSERT_TRUE(Until([&] { return Working(map); }, cBootedGame::kLoaderTimeout));
    ASSERT_TRUE(Until([&] {
      cLocationForm* next = locationToOpen.load();
      return next != nullptr && next->GetName() == "location2" && map->IsCompleteShown();
    }, cBootedGame::kLoaderTimeout));
    cGameObject* close = map->FindChild("close");
    ASSERT_TRUE(Until([&] { return close->IsEnabled() && close->GetEffectiveColor().a >= 1; }, 3));
    Milestone("map_page_turned");
    location = locationToOpen.load();
    game.ClickObject(close);
    ASSERT_TRUE(Until([&] { return Working(location) && !map->IsVisible(); }, 3));
    ASSERT_TRUE(Until([&] { return location->GetEffectiveColor().a >= 1 && location->GetStateName() == "main"; }, 3));
    ASSERT_TRUE(Until([&] { return Working(panel) && panel->GetEffectiveColor().a >= 1; }, 3));
    const cRenderImage picture = Milestone("location2");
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
    ASSERT_TRUE(Until([&] {
      if (dialogs->IsActive()) game.Click(500, 700);
      return !dialogs->IsActive();
    }, 10));
    ASSERT_TRUE(Until([&] { return box->IsEnabled() && Working(box) && !box->IsAnimating(); }, 3));
    const cRenderImage picture = Milestone("l6_box");
    ExpectShown(picture, box->GetButtons()[0], "keypads_box_key_0");
    for (char digit : std::string(cMiniGameL6Box::kCode)) {
      game.ClickObject(box->GetButtons()[size_t(digit - '0')]);
      game.RunFor(0.1f, kStep);
    }
    EXPECT_EQ(box->GetEntry(), cMiniGameL6Box::kCode);
    ASSERT_TRUE(Until([&] { return !box->IsVisible() && !terminal->IsVisible(); }, 5));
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
    for (int click = 0; click < 20 && comics->IsVisible(); ++click) {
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

// From the first start to the end credits, without an error line on the way.
TEST_F(DemoPlaythroughTest, FromTheFirstStartThroughTheDemo) {
  ASSERT_NO_FATAL_FAILURE(NamePrompt());
  ASSERT_NO_FATAL_FAILURE(MainMenu());
  ASSERT_NO_FATAL_FAILURE(Map());
  ASSERT_NO_FATAL_FAILURE(Location1());
  ASSERT_NO_FATAL_FAILURE(ShutChestAndDoor());
  ASSERT_NO_FATAL_FAILURE(PickUpKey());
  ASSERT_NO_FATAL_FAILURE(UseKeyOnChest());
  ASSERT_NO_FATAL_FAILURE(DrawerCloseUp());
  ASSERT_NO_FATAL_FAILURE(HiddenObjectRound());
  ASSERT_NO_FATAL_FAILURE(Wire());
  ASSERT_NO_FATAL_FAILURE(Location2());
  ASSERT_NO_FATAL_FAILURE(L6Box());
  ASSERT_NO_FATAL_FAILURE(Comics());
  ASSERT_NO_FATAL_FAILURE(Credits());
  EXPECT_EQ(log.Text().find("): Error: "), std::string::npos) << log.Text();
}
