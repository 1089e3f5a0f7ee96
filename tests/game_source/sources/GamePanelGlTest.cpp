/*
 * Drives the game panel inside a headless game that the fixture sets up. Each test calls Build or
 * BuildOpen, then steps frames, moves and clicks the mouse, or calls panel methods directly. It
 * then checks the panel's children, the shared `progress` record, the recorded sound calls and the
 * scene's top modal. Several tests share fixture state (`target`, `travelMap`, `dialogs`,
 * `mapExpectsLocation`, `topLocation`). The small helpers read or set an object's world
 * translation, read a text object's string and count recorded sound calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cRenderImage.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameFlash.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cOptionsMenu.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameConfig.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "support/ButtonAnswers.h"
#include "support/DebugCapture.h"
#include "support/GamePanelFixture.h"
#include "support/HeldResource.h"
#include "support/LowQualityPointer.h"
#include "support/MathExpect.h"
#include "support/cHeadlessGame.h"

namespace {

using cCall = cSoundSet::cCall;

// Reads the translation row (_41, _42, _43) of the world matrix, where D3DX's row-vector matrices
// keep the position.
D3DXVECTOR3 Translation(const cGameObject& object) {
  const D3DXMATRIX& world = object.GetWorldMatrix();
  return {world._41, world._42, world._43};
}

// Replaces the whole world matrix with a pure translation, so any rotation or scale the object had
// is lost.
void PlaceAt(cGameObject& object, float x, float y, float z) {
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, x, y, z);
  object.SetWorldMatrix(world);
}

// dynamic_cast yields null both for a null object and for a non-text one. The sentinel string then
// makes a missing or wrong child fail as a readable mismatch instead of crashing.
std::u16string TextOf(cGameObject* object) {
  auto* text = dynamic_cast<cGameText*>(object);
  return text != nullptr ? text->TextModel().GetText() : u"<no text object>";
}

// Counts the entries in the sound set's record that compare equal to `call`. The count covers the
// whole record since its last ClearRecord, so a test must clear it first to count from zero.
size_t CountCalls(const cCall& call) {
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  return size_t(std::count(calls.begin(), calls.end(), call));
}

// Empty subclass, so the tests get their own suite name while using every member of
// cGamePanelFixture.
class GamePanelGlTest : public cGamePanelFixture {};

}  // namespace

TEST_F(GamePanelGlTest, BuildsUnderThePageTurnTargetWithItsChildrenSlotsAndOptionsWindow) {
  Build();
  EXPECT_EQ(panel->GetName(), "game_panel");
  EXPECT_EQ(panel->GetParent(), target);
  EXPECT_EQ(GetGamePanel(), panel);
  EXPECT_EQ(GetPanelSeam(), static_cast<cPanelSeam*>(panel));
  EXPECT_EQ(panel->GetSort(), cGamePanel::kPanelSort);
  EXPECT_FALSE(panel->IsVisible());

  std::vector<std::string> frames;
  // A null frame is recorded as an empty name, so a missing frame fails the comparison below
  // rather than dereferencing null.
  for (cGameObject* frame : panel->GetObjectiveFrames()) frames.push_back(frame != nullptr ? frame->GetName() : "");
  // The expected order is the one GetObjectiveFrames returns, not name order. The pop-up tests
  // below rely on which frame a given aim count picks.
  EXPECT_EQ(frames, (std::vector<std::string>{"objectives_02", "objectives_01", "objectives_03", "objectives_00",
                                              "objectives_04"}));
  EXPECT_EQ(panel->GetObjectives(), Child("objectives"));
  EXPECT_EQ(panel->GetClothes(), Child("clothes"));
  for (cGameObject* marker : {panel->GetHintFx(), panel->GetHintFx2()}) {
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->IsEnabled());
    EXPECT_EQ(marker->GetSort(), cGamePanel::kPanelSort);
  }
  ASSERT_EQ(panel->GetSlots().size(), 6u);
  EXPECT_EQ(panel->GetSlots()[5], Child("slots_parent/inventory_5"));
  ASSERT_EQ(panel->GetSlotHomes().size(), 6u);
  // Each slot home is that slot's local matrix, while the slots home is the slots parent's world
  // matrix.
  ExpectMatrixNear(panel->GetSlotHomes()[2], Child("slots_parent/inventory_2")->GetLocalMatrix());
  ExpectMatrixNear(panel->GetSlotsHome(), Child("slots_parent")->GetWorldMatrix());

  cGameObject* hint = panel->GetHintButton();
  ASSERT_EQ(hint, Child("hint_button"));
  EXPECT_EQ(hint->ObjectAnimation().GetCurrentName(), "hint") << "\"hint\" stays current, at rest";
  EXPECT_FALSE(hint->ObjectAnimation().IsAnyPlaying());

  cOptionsMenu* options = panel->GetOptionsWindow();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->GetParent(), game.Scene().GetDefaultCamera()) << "posted under the camera";
  EXPECT_EQ(options->GetSort(), cGamePanel::kOptionsSort);
  EXPECT_EQ(options->FindChild("window_options")->GetSort(), cGamePanel::kOptionsSort);
  EXPECT_FALSE(options->IsVisible());
  // The open sound is compared by the resource pointer it holds, so both refs must resolve
  // "menu_appear" to the same loaded resource.
  cSoundResourceRef menuAppear;
  AssignSoundByName(menuAppear, "menu_appear");
  EXPECT_EQ(options->GetOpenSound().Get(), menuAppear.Get());

  EXPECT_TRUE(panel->GetHintSound());
  EXPECT_TRUE(panel->GetHintFullSound());
  EXPECT_EQ(panel->GetEffects().size(), 3u);
  EXPECT_EQ(panel->GetEffects().count("diary_enable"), 1u);
}

// Only <effect> elements count, so "c" under <other> is dropped. The second "a" replaces the first
// whole: its length "abc" reads as 0 and its missing matrix gives identity. An effect without
// attributes gets length 1 and no particles.
TEST_F(GamePanelGlTest, EffectsDocumentReadsNameLengthAndMatrixAndALaterNameReplaces) {
  // Held before Build, so the panel reads this document as "effects_desc" while it is built.
  cHeldResource<cResourceXml> effects("effects_desc", R"(<effects>
      <effect name="a" length="2.5" matrix="2 0 0 0 2 0 0 0 2 7 8 9"/>
      <effect name="a" length="abc"/>
      <effect name="b"/>
      <other name="c"/>
    </effects>)");
  Build();
  const cPanelEffectMap& map = panel->GetEffects();
  ASSERT_EQ(map.size(), 2u);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  EXPECT_EQ(map.at("a").length, 0.0f) << "the later \"a\", whose length is not a number";
  ExpectMatrixNear(map.at("a").matrix, identity);
  EXPECT_EQ(map.at("b").length, 1.0f);
  EXPECT_FALSE(map.at("b").particles);
}

TEST_F(GamePanelGlTest, AMissingEffectsDocumentLeavesNoEffects) {
  // The document is not well-formed XML; the panel then ends with an empty effect map rather than
  // failing to build.
  cHeldResource<cResourceXml> effects("effects_desc", "<effects");
  Build();
  EXPECT_TRUE(panel->GetEffects().empty());
}

// Charge 0: "hint" plays on the panel; +0.02 a second; full after 50 s (one frame either way),
// when "hint_full" sounds once and "glow" plays; the button is enabled only full and allowed.
TEST_F(GamePanelGlTest, HintChargesOverFiftySecondsThenSoundsGlowsAndEnablesTheButtonWhenAllowed) {
  BuildOpen();
  panel->SetHintAllowed(true);
  progress.hintCharge = 0;
  GetSoundSet()->ClearRecord();
  // One 0.25 s frame at 0.02 per second adds 0.005 to the charge. The hint button's "hint" motion
  // time tracks the charge.
  game.Frame(0.25f);
  EXPECT_TRUE(panel->GetHintFx()->ObjectAnimation().IsMotionPlaying("hint")) << "\"hint\" played on the panel";
  EXPECT_NEAR(progress.hintCharge, 0.005f, 1e-6f);
  EXPECT_FALSE(panel->GetHintButton()->IsEnabled());
  EXPECT_NEAR(panel->GetHintButton()->ObjectAnimation().GetMotionTime("hint"), 0.005f, 1e-6f);

  // `start` is the time before the first frame. After RunFor the elapsed time is 0.25 + 49.5 =
  // 49.75 s, a charge of 0.995. RunUntil then has at most 1 s to reach full, around the 50 s mark.
  const double start = game.Time() - 0.25;
  game.RunFor(49.5f, 0.25f);
  EXPECT_LT(progress.hintCharge, 1.0f);
  EXPECT_EQ(CountCalls({"hint_full", false, false, false}), 0u);
  ASSERT_TRUE(game.RunUntil([&] { return progress.hintCharge >= 1.0f; }, 1, 0.25f));
  EXPECT_NEAR(game.Time() - start, 50.0, 0.25);
  EXPECT_EQ(CountCalls({"hint_full", false, false, false}), 1u);
  EXPECT_TRUE(Child("glow_fx")->ObjectAnimation().IsMotionPlaying("glow"));

  // The button turns enabled one frame after the charge fills, not in the same frame.
  game.Frame(0.25f);
  EXPECT_TRUE(panel->GetHintButton()->IsEnabled());
  panel->SetHintAllowed(false);
  game.Frame(0.25f);
  EXPECT_FALSE(panel->GetHintButton()->IsEnabled()) << "a minigame clears hintAllowed while open";
  game.RunFor(1, 0.25f);
  EXPECT_EQ(CountCalls({"hint_full", false, false, false}), 1u) << "once";
}

TEST_F(GamePanelGlTest, TooltipKeepsAnUnchangedTextAndIsBlankWhileADialogueRuns) {
  BuildOpen();
  panel->ShowTooltip(u"Door");
  EXPECT_EQ(panel->GetTooltip(), u"Door");
  // A non-empty tooltip gives its text block a positive width.
  EXPECT_GT(panel->GetTooltipBlock().bounds.max.x, panel->GetTooltipBlock().bounds.min.x);
  // While a dialogue runs, the same text is left alone but any new text blanks the tooltip.
  StartDialogue();
  panel->ShowTooltip(u"Door");
  EXPECT_EQ(panel->GetTooltip(), u"Door") << "an unchanged text does nothing";
  panel->ShowTooltip(u"Key");
  EXPECT_EQ(panel->GetTooltip(), u"");
}

TEST_F(GamePanelGlTest, TooltipAndHeldItemPlacement) {
  const struct {
    float x, y, width;
    float placedX, placedY;
  } cases[] = {
      {100, 300, 50, 100, 300},
      {500, 730, 10, 500, 730},  // not above 730
      {100, 740, 50, 140, 690},
      {980, 300, 100, 900, 300},  // ends at 1000
      {990, 740, 100, 900, 690},
  };
  for (const auto& c : cases) {
    const D3DXMATRIX matrix = cGamePanel::TooltipMatrix(c.x, c.y, c.width);
    EXPECT_FLOAT_EQ(matrix._41, c.placedX) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(matrix._42, c.placedY) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(matrix._11, 1);
  }
  // The box (-10,-20)-(30,20) has centre (10,0). At scale 0.8 its centre lands 30 right of and 40
  // below the mouse point (200,300).
  const D3DXMATRIX held = cGamePanel::CursorViewMatrix(200, 300, {-10, -20, 0}, {30, 20, 0});
  EXPECT_FLOAT_EQ(held._11, 0.8f);
  EXPECT_FLOAT_EQ(held._22, 0.8f);
  // The box's centre (10, 0) scaled lands at (230, 260).
  EXPECT_FLOAT_EQ(held._41 + 10 * 0.8f, 230);
  EXPECT_FLOAT_EQ(held._42, 260);
}

TEST_F(GamePanelGlTest, MenuButtonOpensTheOptionsWhichBlockTheMapAndGoBackToTheMainMenu) {
  BuildOpen();
  // The map window is registered through `travelMap`, so the map button and the room button have a
  // window to open.
  auto* map = new cGameWindow("map", game.Scene().GetDefaultCamera());
  travelMap = map;
  // A non-default cursor set before the click shows that opening the options resets it to
  // "cursor".
  game.Cursors().SetCursor("hours");
  game.ClickObject(Child("menu_button"));
  cOptionsMenu* options = panel->GetOptionsWindow();
  EXPECT_TRUE(options->IsVisible());
  EXPECT_EQ(game.Cursors().GetCurrentName(), "cursor");
  const D3DXMATRIX& local = options->GetLocalMatrix();
  ExpectVectorNear({local._41, local._42, local._43}, {0, 0, cGamePanel::kOptionsDepth});
  EXPECT_EQ(options->GetParent()->GetChildren().back(), options) << "last among its siblings";
  EXPECT_TRUE(panel->IsOptionsOrMapOpen());

  panel->OnMapButton(nullptr);
  EXPECT_EQ(map->GetState(), cGameWindow::kHidden) << "ignored while the options are open";

  options->OnToMainMenu(nullptr);
  EXPECT_EQ(options->GetState(), cGameWindow::kDisappear) << "\"back_to_mmenu\" closes the options";
  ASSERT_TRUE(game.RunUntil([&] { return !options->IsVisible(); }, 1));
  EXPECT_FALSE(panel->IsOptionsOrMapOpen());

  panel->ShowTooltip(u"Door");
  mapExpectsLocation = true;
  game.ClickObject(Child("room_button"));
  EXPECT_NE(map->GetState(), cGameWindow::kHidden) << "the map opens";
  EXPECT_EQ(panel->GetTooltip(), u"");
  EXPECT_TRUE(mapExpectsLocation);
  // Forcing the map to working shows that IsOptionsOrMapOpen counts the open map as well as the
  // options.
  map->EnterState(cGameWindow::kWorking);
  EXPECT_TRUE(panel->IsOptionsOrMapOpen());
}

// The options window in play holds only buttons that answer: no help.
TEST_F(GamePanelGlTest, EveryButtonOfTheOptionsWindowAnswersItsClick) {
  BuildOpen();
  cOptionsMenu* options = panel->GetOptionsWindow();
  const auto open = [&] { game.ClickObject(Child("menu_button")); };
  open();
  // The helper clicks the buttons only once the window has finished appearing and is working.
  ASSERT_TRUE(game.RunUntil([&] { return options->GetState() == cGameWindow::kWorking; }, 1));
  EXPECT_NE(options->FindChildByPath("window_options/to_main_menu"), nullptr);
  ExpectEveryOptionsButtonAnswers(game, options, open);
}

TEST_F(GamePanelGlTest, LowQualityInTheOptionsWindowKeepsThePointer) {
  BuildOpen();
  cOptionsMenu* options = panel->GetOptionsWindow();
  game.ClickObject(Child("menu_button"));
  ASSERT_TRUE(game.RunUntil([&] { return options->GetState() == cGameWindow::kWorking; }, 1));
  ExpectLowQualityKeepsAPointer(game, options);
}

TEST_F(GamePanelGlTest, HintButtonMarksThePointerOnThePanelUnlessADialogueRuns) {
  BuildOpen();
  // The pointer is far from the bar, so only the hint button call can set IsPointerOnPanel here.
  game.MoveMouse(600, 600);
  game.Frame();
  StartDialogue();
  panel->OnHintButton(nullptr);
  EXPECT_FALSE(panel->IsPointerOnPanel());
  dialogs->Stop();
  ASSERT_FALSE(dialogs->IsActive());
  // Once the dialogue has stopped, the same call marks the pointer as on the panel even at
  // (600,600).
  panel->OnHintButton(nullptr);
  EXPECT_TRUE(panel->IsPointerOnPanel());
  game.MoveMouse(150, 48);
  game.Frame();
  EXPECT_TRUE(panel->IsPointerOnPanel()) << "over the hint button";
  EXPECT_TRUE(panel->HitsHintButton());
}

TEST_F(GamePanelGlTest, CarriedObjectsFollowTheMouseAndGoBackToTheirFirstPlace) {
  BuildOpen();
  auto* first = new cGameObject("first", game.Scene().GetDefaultCamera());
  auto* second = new cGameObject("second", game.Scene().GetDefaultCamera());
  PlaceAt(*first, 100, 100, -7);
  PlaceAt(*second, 50, 60, -3);
  // Each attach remembers the object's current matrix. Frames then move its x and y to the mouse
  // and keep its own z.
  panel->AttachToCursor(first);
  panel->AttachToCursor(second);
  game.MoveMouse(300, 200);
  game.Frame();
  ExpectVectorNear(Translation(*first), {300, 200, -7}, 1e-3f);
  ExpectVectorNear(Translation(*second), {300, 200, -3}, 1e-3f);

  // Attaching an object already carried neither adds a second entry nor remembers a new place.
  panel->AttachToCursor(first);
  EXPECT_EQ(panel->GetCursorObjects().size(), 2u) << "no second entry";
  panel->DetachFromCursor(first);
  ExpectVectorNear(Translation(*first), {100, 100, -7});
  // The re-attach remembers the restored place again. DetachFromCursor(nullptr) then detaches
  // every carried object at once.
  panel->AttachToCursor(first);
  game.MoveMouse(400, 250);
  game.Frame();
  panel->DetachFromCursor(nullptr);
  EXPECT_TRUE(panel->GetCursorObjects().empty());
  // The first remembered matrix.
  ExpectVectorNear(Translation(*first), {100, 100, -7});
  ExpectVectorNear(Translation(*second), {50, 60, -3});
}

// Detaching all (a location ends or starts) forgets the remembered places: an object attached
// afterwards, at the same address as one before (the same object here, moved as a new one would
// stand elsewhere), goes back to its own place, not to an old one.
TEST_F(GamePanelGlTest, AfterDetachingAllAnObjectAttachedAgainGoesBackToItsNewPlace) {
  BuildOpen();
  auto* carried = new cGameObject("carried", game.Scene().GetDefaultCamera());
  PlaceAt(*carried, 100, 100, -7);
  panel->AttachToCursor(carried);
  panel->DetachFromCursor(carried);
  panel->DetachFromCursor(nullptr);
  ExpectVectorNear(Translation(*carried), {100, 100, -7});

  // After the detach-all the object stands somewhere new. The next attach must remember this
  // place, not the one from before.
  PlaceAt(*carried, 30, 40, -2);
  panel->AttachToCursor(carried);
  game.MoveMouse(300, 200);
  game.Frame();
  ExpectVectorNear(Translation(*carried), {300, 200, -2}, 1e-3f);
  panel->DetachFromCursor(carried);
  ExpectVectorNear(Translation(*carried), {30, 40, -2});
}

TEST_F(GamePanelGlTest, RightClickDropsTheHeldItemUnlessASlotWasClickedInTheSameFrame) {
  BuildOpen();
  panel->AddInventory(D3DXMATRIX(), "key", 1, false);
  // Clicking the used slot puts its item on the cursor.
  panel->OnSlotClick(panel->GetUsedSlots().front());
  // This drop comes in the same frame as the slot click and is ignored, so the key stays held.
  panel->DropCursorItem();
  EXPECT_EQ(panel->GetCursorItemName(), "key");
  ASSERT_NE(panel->GetCursorView(), nullptr);

  // A right click in a later frame, away from the slots, drops it.
  game.RightClick(600, 500);
  EXPECT_EQ(panel->GetCursorView(), nullptr);
  EXPECT_EQ(panel->GetCursorItemName(), "");
}

TEST_F(GamePanelGlTest, GetAimStoresTheNumberedTextShowsItAndIgnoresAGivenAim) {
  BuildOpen();
  auto* heroine = dynamic_cast<cGameFlash*>(Child("vesnara_get_aim"));
  ASSERT_NE(heroine, nullptr);
  EXPECT_FALSE(heroine->IsShownPhase());
  const std::u16string text = GetTextManager()->Find("aims", "location1", "open_chest");
  ASSERT_EQ(text, u"Open the chest");

  // The aim is stored with state 1 and text "3#Open the chest". The line shows only the part after
  // '#'.
  panel->GetAim("open_chest", text, 3);
  EXPECT_EQ(progress.aims["open_chest"], 1u);
  EXPECT_EQ(progress.aimTexts["open_chest"], u"3#Open the chest");
  EXPECT_EQ(TextOf(Child("text_aim")), u"Open the chest");
  EXPECT_TRUE(heroine->IsShownPhase());
  EXPECT_TRUE(Child("text_aim")->ObjectAnimation().IsMotionPlaying("task"));

  // An aim already given keeps its first text and number.
  panel->GetAim("open_chest", u"Other", 5);
  EXPECT_EQ(progress.aimTexts["open_chest"], u"3#Open the chest") << "a given aim is ignored";

  // With number 0 the text is stored as given, even when it already holds a '#'.
  panel->GetAim("hidden_note", u"secret#Look behind the painting", 0);
  EXPECT_EQ(TextOf(Child("text_aim")), u"Look behind the painting");
  EXPECT_EQ(progress.aimTexts["hidden_note"], u"secret#Look behind the painting");

  cDebugCapture log;
  // An empty text logs a plain message with no "Error" and still marks the aim given. It stores no
  // text and leaves the shown line unchanged.
  panel->GetAim("no_text", u"", 7);
  EXPECT_NE(log.Text().find("Aim 'no_text' not found."), std::string::npos);
  EXPECT_EQ(log.Text().find("Error"), std::string::npos) << "level 0";
  EXPECT_EQ(progress.aims["no_text"], 1u);
  EXPECT_EQ(progress.aimTexts.count("no_text"), 0u);
  EXPECT_EQ(TextOf(Child("text_aim")), u"Look behind the painting");
}

TEST_F(GamePanelGlTest, SolveAimRecordsEvenANeverGivenAimButReactsOnlyToAnActiveOne) {
  BuildOpen();
  auto* heroine = dynamic_cast<cGameFlash*>(Child("vesnara_solve_aim"));
  ASSERT_NE(heroine, nullptr);
  // Solving sets state 2 even for an aim never given, but the heroine only reacts to an aim that
  // was active.
  panel->SolveAim("never_given");
  EXPECT_EQ(progress.aims["never_given"], 2u);
  EXPECT_FALSE(heroine->IsShownPhase());
  panel->GetAim("given", u"Given", 0);
  panel->SolveAim("given");
  EXPECT_EQ(progress.aims["given"], 2u);
  EXPECT_TRUE(heroine->IsShownPhase());
}

TEST_F(GamePanelGlTest, OpenReplaysTheActiveAimsWithTheirStoredTexts) {
  Build();
  // Only aims in state 1 are replayed on Open. The replay passes no number, so the stored "5#Five"
  // stays as it was.
  progress.aims = {{"done", 2}, {"open", 1}};
  progress.aimTexts = {{"done", u"Done"}, {"open", u"5#Five"}};
  panel->Open();
  EXPECT_EQ(TextOf(Child("text_aim")), u"Five");
  EXPECT_EQ(progress.aims["open"], 1u);
  EXPECT_EQ(progress.aimTexts["open"], u"5#Five") << "given again with no number";
  EXPECT_EQ(progress.aims["done"], 2u);
}

// Numbered 2 and 10 and one without number: "10#" sorts before "2#", the letters last.
TEST_F(GamePanelGlTest, AimsPopUpShowsTheSortedAimsInTheFrameForTheirCountAndClosesOnAnyClick) {
  BuildOpen();
  // Stored texts become "2#Beta", "10#Alpha" and "Cat". Sorted by bytes, digits come before
  // letters and '1' before '2'. The solved "gone" leaves three active aims, which pick
  // objectives_03.
  panel->GetAim("b", u"Beta", 2);
  panel->GetAim("a", u"Alpha", 10);
  panel->GetAim("c", u"Cat", 0);
  panel->GetAim("gone", u"Gone", 0);
  panel->SolveAim("gone");
  game.ClickObject(Child("button_aims_back/aims"));
  EXPECT_EQ(game.Scene().GetTopModal(), panel);
  EXPECT_TRUE(panel->IsObjectivesVisible());
  cGameObject* frame = Child("objectives/objectives_03");
  EXPECT_TRUE(frame->IsVisible());
  for (const char* other : {"objectives_00", "objectives_01", "objectives_02", "objectives_04"}) {
    EXPECT_FALSE(Child(std::string("objectives/") + other)->IsVisible()) << other;
  }
  EXPECT_EQ(TextOf(frame->FindChild("text_aim_0")), u"Alpha");
  EXPECT_EQ(TextOf(frame->FindChild("text_aim_1")), u"Beta");
  EXPECT_EQ(TextOf(frame->FindChild("text_aim_2")), u"Cat");

  // The pop-up first waits 0.3 s, so the click below is not inside its ignore window.
  game.RunFor(0.3f);
  game.Click(700, 600);
  EXPECT_NE(game.Scene().GetTopModal(), panel) << "a left click anywhere closes it";
  panel->ToggleAims(nullptr);
  EXPECT_NE(game.Scene().GetTopModal(), panel) << "ignored for 0.3 s";
  ASSERT_TRUE(game.RunUntil([&] { return !panel->IsObjectivesVisible(); }, 1));
  // After it closes, the aims button is ignored for another 0.3 s before it opens the pop-up
  // again.
  game.RunFor(0.3f);
  panel->ToggleAims(nullptr);
  EXPECT_EQ(game.Scene().GetTopModal(), panel);
}

// The pop-up pauses the locations' input: it must not count before it was shown, nor on a panel
// hidden with it up (nothing could click it away there).
TEST_F(GamePanelGlTest, AimsPopUpCountsAsShownOnlyWhenOpenedOnAShownPanel) {
  Build();
  EXPECT_FALSE(Child("objectives")->IsVisible()) << "hidden from the start, not as loaded";
  EXPECT_FALSE(panel->IsObjectivesVisible());
  panel->Open();
  ASSERT_TRUE(game.RunUntil([&] { return panel->GetState() == cGameWindow::kWorking; }, 1));
  panel->GetAim("a", u"Alpha", 0);
  panel->ToggleAims(nullptr);
  ASSERT_TRUE(panel->IsObjectivesVisible());
  // Closing the panel leaves the objectives child visible, yet it no longer counts as shown.
  panel->ClosePanel(true);
  EXPECT_TRUE(Child("objectives")->IsVisible());
  EXPECT_FALSE(panel->IsObjectivesVisible());
}

// The aim line shows above the bar; clicks over the location around it stay the location's.
TEST_F(GamePanelGlTest, AnAimLineTakesNoClickMeantForTheLocation) {
  BuildOpen();
  panel->GetAim("a", u"Alpha", 0);
  game.MoveMouse(512, 400);
  game.Frame();
  // At y 400 the pointer is over the location above the bar, where the aim line stands, so the
  // panel must not claim the hit.
  EXPECT_FALSE(panel->HitTest());
  game.MoveMouse(512, 20);
  game.Frame();
  EXPECT_TRUE(panel->HitTest()) << "the bar";
}

TEST_F(GamePanelGlTest, SixAimsUseTheLastFrameWithTheFirstFiveAndNoAimShowsNothing) {
  BuildOpen();
  // With no active aim the toggle opens nothing and pushes no modal.
  panel->ToggleAims(nullptr);
  EXPECT_FALSE(panel->IsObjectivesVisible());
  EXPECT_EQ(game.Scene().GetTopModal(), nullptr);

  // The aims are given in reverse, 6 down to 1, so the frame's order proves the sort. The u'0' +
  // aim digit trick only works for single digits.
  for (int aim = 6; aim >= 1; --aim) panel->GetAim("aim" + std::to_string(aim), u"Aim " + std::u16string(1, char16_t(u'0' + aim)), 0);
  panel->ToggleAims(nullptr);
  cGameObject* frame = Child("objectives/objectives_04");
  ASSERT_TRUE(frame->IsVisible());
  for (int line = 0; line < 5; ++line) {
    EXPECT_EQ(TextOf(frame->FindChild("text_aim_" + std::to_string(line))), u"Aim " + std::u16string(1, char16_t(u'1' + line)));
  }
}

TEST_F(GamePanelGlTest, AimsButtonIsIgnoredWhileADialogueRuns) {
  BuildOpen();
  panel->GetAim("a", u"Alpha", 0);
  StartDialogue();
  panel->ToggleAims(nullptr);
  EXPECT_FALSE(panel->IsObjectivesVisible());
}

TEST_F(GamePanelGlTest, LocationGivesAimsShowsThePanelAndCarriesObjectsThroughTheRecord) {
  Build();
  cLocationForm* location = BuildLocation();
  EXPECT_FALSE(progress.panelVisible) << "a fresh start hides the panel";
  EXPECT_FALSE(panel->IsVisible());

  // The location looks up the aim's text ("Find the key") and stores it with its number.
  location->AddAim("find_key", 4);
  EXPECT_EQ(progress.aimTexts["find_key"], u"4#Find the key");

  // Showing the panel sets the record's flag and puts the panel last under `target`, at world
  // depth -1000, in its appear state. It also shows location1's clothes, "scarf" but not
  // "scarf_2".
  location->ShowPanel(true);
  EXPECT_TRUE(progress.panelVisible);
  EXPECT_EQ(target->GetChildren().back(), panel);
  EXPECT_FLOAT_EQ(panel->GetWorldMatrix()._43, -1000);
  EXPECT_EQ(panel->GetState(), cGameWindow::kAppear);
  EXPECT_TRUE(Child("clothes/scarf")->IsVisible());
  EXPECT_FALSE(Child("clothes/scarf_2")->IsVisible());

  cGameObject* key = location->FindChild("key");
  ASSERT_NE(key, nullptr);
  // A second add of the same name keeps a single entry, both in the record and on the panel.
  location->AddToCursor("key");
  location->AddToCursor("key");
  EXPECT_EQ(progress.cursorObjects, std::vector<std::string>{"key"});
  EXPECT_EQ(panel->GetCursorObjects(), std::vector<cGameObject*>{key});
  location->RemoveFromCursor("key");
  EXPECT_TRUE(progress.cursorObjects.empty());
  EXPECT_TRUE(panel->GetCursorObjects().empty());

  location->ShowPanel(false);
  EXPECT_FALSE(progress.panelVisible);
  EXPECT_EQ(panel->GetState(), cGameWindow::kDisappear);
  ASSERT_TRUE(game.RunUntil([&] { return !panel->IsVisible(); }, 1));

  // Editing the record before Open shows that Open restores panel visibility and the carried
  // objects from the record.
  progress.cursorObjects = {"key"};
  progress.panelVisible = true;
  location->Open();
  EXPECT_TRUE(panel->IsVisible()) << "the record says visible";
  EXPECT_EQ(panel->GetCursorObjects(), std::vector<cGameObject*>{key}) << "carried again";
  // An empty name removes every carried object.
  location->RemoveFromCursor("");
  EXPECT_TRUE(panel->GetCursorObjects().empty());
  EXPECT_TRUE(progress.cursorObjects.empty());
}

// At exit the tree goes child by child: the panel, built first under "rt/target", goes before
// the top location, whose destructor then finds no panel.
TEST_F(GamePanelGlTest, TearDownInExitOrderLeavesNoPanelBehind) {
  Build();
  cLocationForm* location = BuildLocation();
  location->AddToCursor("key");
  ASSERT_EQ(target->GetChildren().front(), panel);
  // Marking the page turn for deletion and running one frame tears the tree down in exit order.
  // After it, the panel globals and the atomic `topLocation` must all be null.
  pageTurn->MarkForDelete();
  game.Frame();
  EXPECT_EQ(GetGamePanel(), nullptr);
  EXPECT_EQ(GetPanelSeam(), nullptr);
  EXPECT_EQ(topLocation.load(), nullptr);
}

TEST_F(GamePanelGlTest, PanelWithoutItsChildrenChecksTheMissingOnes) {
  // The panel's scene then holds only a hint button. Clothes, the second hint effect, the
  // objectives and the slots are all absent, and each call below must pass over them.
  game.AddSceneResource("gamepanel", R"(<button name="hint_button"/>)");
  BuildOpen();
  EXPECT_EQ(panel->GetClothes(), nullptr);
  EXPECT_EQ(panel->GetHintFx2(), nullptr);
  EXPECT_EQ(panel->GetObjectives(), nullptr);
  panel->ShowClothes("location1");
  panel->GetAim("a", u"Alpha", 1);
  panel->ToggleAims(nullptr);
  EXPECT_FALSE(panel->IsObjectivesVisible());
  // An empty charge makes the frames below run the hint update with the hint effects missing.
  progress.hintCharge = 0;
  game.RunFor(0.5f);
  game.Click(500, 500);
  EXPECT_TRUE(panel->GetSlots().empty());
}

TEST_F(GamePanelGlTest, ScreenshotShowsTheBarTheHeldItemAndTheTooltip) {
  BuildOpen();
  progress.hintCharge = 1;
  panel->GetAim("find_key", u"Find the key", 0);
  panel->AddInventory(D3DXMATRIX(), "key", 1, false);
  panel->OnSlotClick(panel->GetUsedSlots().front());
  panel->ShowTooltip(u"Door");
  game.MoveMouse(600, 400);
  game.RunFor(0.5f);
  game.Render();
  const cRenderImage screen = game.Screenshot();
  // The image is written under "screenshots", next to the parent of DEMO_DATA_DIR.
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "GamePanelGlTest.png").string());
  // Pixel rows are counted from the top, so 768 - y turns the bar's upward y into an image row.
  // 0xFF000000 is opaque black, the empty background.
  EXPECT_NE(screen.Pixel(512, 768 - 90), 0xFF000000u) << "the bar";
  EXPECT_NE(screen.Pixel(630, 768 - 360), 0xFF000000u) << "the held key";
  EXPECT_EQ(screen.Pixel(512, 768 - 600), 0xFF000000u);
}
