#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/PsysWriter.h"
#include "platform/render/cRenderImage.h"
#include "source/core/cXmlDocument.h"
#include "source/directx/particle/cResourceParticle.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "sources/cDialogManager.h"
#include "sources/cGameConfig.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cInventorySlot.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/cCommandFactory.h"
#include "sources/scenario/cScenarioCommand.h"
#include "support/GamePanelFixture.h"
#include "support/HeldResource.h"
#include "support/MathExpect.h"
#include "support/cHeadlessGame.h"

namespace {

using cShown = std::vector<std::pair<std::string, int32_t>>;

D3DXMATRIX At(const D3DXVECTOR3& position) {
  D3DXMATRIX matrix;
  D3DXMatrixTranslation(&matrix, position.x, position.y, position.z);
  return matrix;
}

D3DXVECTOR3 Position(const cGameObject& object) {
  const D3DXMATRIX& world = object.GetWorldMatrix();
  return {world._41, world._42, world._43};
}

// The place on the screen: a slot sent home slides to the home's depth, a slot given an item stands
// in front of it.
D3DXVECTOR3 Flat(const D3DXVECTOR3& point) { return {point.x, point.y, 0}; }

D3DXVECTOR3 Lerp(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float share) {
  return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share,
          from.z + (to.z - from.z) * share};
}

std::u16string LabelOf(const cInventorySlot& slot) {
  auto* text = dynamic_cast<cGameText*>(slot.GetCountText());
  return text != nullptr ? text->TextModel().GetText() : u"<no label>";
}

// The pixel of a world point of the design screen.
uint32_t PixelAt(const cRenderImage& image, const D3DXVECTOR3& point) {
  return image.Pixel(uint32_t(point.x), uint32_t(cHeadlessGame::kScreenHeight - point.y));
}

// The demo's panel, built by each test, with helpers that give items and read the row.
class InventoryGlTest : public cGamePanelFixture {
 protected:
  void Add(const std::string& item, int32_t count = 1) {
    panel->AddInventory(At({0, 0, 0}), item, count, false);
  }
  cInventorySlot* SlotOf(const std::string& item) const {
    for (cInventorySlot* slot : panel->GetUsedSlots()) {
      if (slot->GetItemName() == item) return slot;
    }
    return nullptr;
  }
  // What the used slots show, in display order.
  cShown Shown() const {
    cShown shown;
    for (cInventorySlot* slot : panel->GetUsedSlots())
      shown.emplace_back(slot->GetItemName(), slot->GetCount());
    return shown;
  }
  cShown Recorded() const {
    cShown recorded;
    for (const auto& entry : progress.inventory) recorded.emplace_back(entry.item, entry.count);
    return recorded;
  }
  static cShown Sorted(cShown items) {
    std::sort(items.begin(), items.end());
    return items;
  }
  // Gives each item once, without flights; their slots in row order.
  std::vector<cInventorySlot*> Row(const std::vector<std::string>& items) {
    for (const std::string& item : items) Add(item);
    game.Frame();
    std::vector<cInventorySlot*> slots;
    for (const std::string& item : items) slots.push_back(SlotOf(item));
    return slots;
  }
  void SettleMoves() {
    ASSERT_TRUE(game.RunUntil([&] { return !panel->IsInventoryMoving(); }, 2));
    game.RunFor(0.5f);
  }
  // A command of the location made from its element, loaded and started.
  static std::unique_ptr<cScenarioCommand> Start(cLocationForm* location, const std::string& element) {
    cXmlDocument document;
    EXPECT_TRUE(document.Parse(element));
    std::unique_ptr<cScenarioCommand> command(CreateCommand(std::string(document.Root().Name()), location));
    EXPECT_NE(command, nullptr) << element;
    if (command == nullptr) return command;
    EXPECT_TRUE(command->Load(document.Root()));
    command->Start();
    return command;
  }
};

}  // namespace

TEST_F(InventoryGlTest, TheKindComesLastAndSceneFilesMakeSlots) {
  cObjectFactory& factory = game.Scene().GetFactory();
  RegisterInventoryKind();
  EXPECT_EQ(factory.FindKind(cInventorySlot::kKeyword), int(factory.GetCreatorCount()) - 1);
  game.AddSceneResource("slot_row", R"(<inventory name="slot"><text name="count"/></inventory>)");
  cGameObject* row = game.ApplyScene("slot_row");
  auto* slot = dynamic_cast<cInventorySlot*>(row->FindChild("slot"));
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot->TypeName(), "inventory");
  EXPECT_EQ(slot->GetSort(), cInventorySlot::kSort);
  EXPECT_EQ(slot->GetCountText()->GetSort(), cInventorySlot::kSort);
  EXPECT_FALSE(slot->GetCountText()->IsEnabled());
  EXPECT_EQ(slot->GetMoveTimer(), -1.0f);
  EXPECT_EQ(slot->GetCount(), 0);

  BuildOpen();
  EXPECT_EQ(panel->GetFreeSlots().size(), 6u);
  EXPECT_EQ(panel->GetFreeSlots().back(), panel->GetSlots().back()) << "the last slot is on top of the stack";
}

// Without "fly_effect" the flight has no particles and lands after 1.1 s: it fades in where it
// starts for 0.3 s, then covers 70 % of the way in 0.4 s and the rest in 0.4 s. The item and its
// count show only then.
TEST_F(InventoryGlTest, AFlightFadesInMovesSeventyPercentThenShowsTheItemAndItsCount) {
  cHeldResource<cResourceXml> effects("effects_desc", "<effects/>");
  BuildOpen();
  const D3DXVECTOR3 source{200, 500, -3};
  panel->AddInventory(At(source), "coin", 3, true);
  cInventorySlot* slot = SlotOf("coin");
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->GetFlyIns().size(), 1u);
  const cInventorySlot::cFlyIn& flight = *slot->GetFlyIns()[0];
  EXPECT_EQ(flight.effect, nullptr);
  const D3DXVECTOR3 home = Position(*slot);
  EXPECT_FLOAT_EQ(home.z, Position(*slot->GetParent()).z + cInventorySlot::kItemLocalDepth);

  const struct {
    float time;
    float alpha;
    float share;
  } samples[] = {
      {0.15625f, 0.52f, 0},
      {0.3125f, 1, 0},
      {0.703125f, 1, 0.7f},
      {1.09375f, 1, 0.99f},
  };
  const double start = game.Time();
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.time);
    game.RunFor(float(start + sample.time - game.Time()));
    ASSERT_EQ(slot->GetFlyIns().size(), 1u);
    EXPECT_NEAR(flight.colour.a, sample.alpha, 0.06f);
    ExpectVectorNear(Position(*slot), home);
    const D3DXMATRIX& current = flight.current;
    ExpectVectorNear({current._41, current._42, current._43}, Lerp(source, home, sample.share), 0.03f * 400);
    EXPECT_NEAR((current._41 - source.x) / (home.x - source.x), sample.share, 0.03f);
    EXPECT_FALSE(slot->IsArrived());
    EXPECT_FALSE(slot->GetCountText()->IsVisible());
    EXPECT_EQ(LabelOf(*slot), u"") << "the number waits for the arrival";
  }
  game.Frame();
  EXPECT_NEAR(game.Time() - start, 1.1, 1.0 / 64);
  EXPECT_TRUE(slot->GetFlyIns().empty());
  EXPECT_TRUE(slot->IsArrived());
  EXPECT_TRUE(slot->GetCountText()->IsVisible());
  EXPECT_EQ(slot->GetCountText()->GetSort(), cInventorySlot::kCountSort);
  EXPECT_EQ(LabelOf(*slot), u"3");
  EXPECT_EQ(Recorded(), (cShown{{"coin", 3}}));
}

// The demo's "fly_effect" plays its setting "play" with the flight, once, for 1.6 s, trailing the
// item at depth -1200; the item lands when the particles are done.
TEST_F(InventoryGlTest, TheFlyEffectTrailsTheItemAndTheItemLandsWhenItEnds) {
  BuildOpen();
  const D3DXVECTOR3 source{700, 600, 0};
  panel->AddInventory(At(source), "key", 1, true);
  cInventorySlot* slot = SlotOf("key");
  ASSERT_EQ(slot->GetFlyIns().size(), 1u);
  cParticleSystem* effect = slot->GetFlyIns()[0]->effect.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_FALSE(effect->IsLooping());
  EXPECT_FLOAT_EQ(effect->GetDuration(), cInventorySlot::kFlightEffectTime);
  ExpectVectorNear(effect->GetPosition(), source);

  const double start = game.Time();
  game.RunFor(0.5f);
  const D3DXMATRIX& current = slot->GetFlyIns()[0]->current;
  ExpectVectorNear(effect->GetPosition(), {current._41, current._42, cInventorySlot::kEffectDepth});
  EXPECT_FALSE(effect->GetParticles().empty());
  ASSERT_TRUE(game.RunUntil([&] { return slot->IsArrived(); }, 3));
  EXPECT_NEAR(game.Time() - start, cInventorySlot::kFlightEffectTime, 1.0 / 64 + 1e-6);
}

// The label and the record after each step, for items given and taken without a flight unless
// marked.
TEST_F(InventoryGlTest, CountsAndLabelsFollowEveryGiftAndRemoval) {
  BuildOpen();
  const struct {
    int32_t change;
    bool fly;
    const char* label;
    int32_t count;
    bool shown;
  } steps[] = {
      {5, false, "5", 5, true},   // "coin#5"
      {0, false, "5", 5, true},   // "coin#"
      {-4, false, "", 1, true},   // one left: no number
      {1, false, "2", 2, true},   // at once without a flight
      {1, true, "2", 3, true},    // the number waits for the arrival
      {-3, false, "", 0, false},  // empties the slot
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    if (step.change >= 0) {
      panel->AddInventory(At({300, 400, 0}), "coin", step.change, step.fly);
    } else {
      panel->RemoveInventory("coin", -step.change);
    }
    cInventorySlot* slot = SlotOf("coin");
    ASSERT_EQ(slot != nullptr, step.shown);
    if (slot != nullptr) {
      EXPECT_EQ(slot->GetCount(), step.count);
      EXPECT_EQ(LabelOf(*slot),
                std::u16string(step.label, step.label + std::char_traits<char>::length(step.label)));
      EXPECT_EQ(panel->HasInventory("coin", step.count), true);
      EXPECT_EQ(panel->HasInventory("coin", step.count + 1), false);
    }
    EXPECT_EQ(Recorded(), (step.count != 0 ? cShown{{"coin", step.count}} : cShown{}));
  }
  game.RunFor(2);
  EXPECT_TRUE(SlotOf("coin") == nullptr);
  EXPECT_EQ(panel->GetFreeSlots().size(), 6u);
}

TEST_F(InventoryGlTest, ANewItemOfCountZeroShowsAndTakingWhatIsNotCarriedOnlyChangesTheRecord) {
  BuildOpen();
  Add("coin", 0);
  ASSERT_NE(SlotOf("coin"), nullptr);
  EXPECT_TRUE(panel->HasInventory("coin", 0));
  EXPECT_FALSE(panel->HasInventory("coin", 1));
  panel->RemoveInventory("ghost", 1);
  panel->RemoveInventory("", 1);
  EXPECT_EQ(Recorded(), (cShown{{"coin", 0}, {"ghost", -1}, {"", -1}}));
  EXPECT_EQ(Shown(), (cShown{{"coin", 0}}));
}

// Emptying a middle slot frees it and slides the slots after it one place left in 0.5 s; the next
// new item takes the freed slot, at the end of the row.
TEST_F(InventoryGlTest, AnEmptiedMiddleSlotClosesTheRowAndIsTheNextToBeTaken) {
  BuildOpen();
  const std::vector<cInventorySlot*> row = Row({"key", "coin", "rope"});
  cInventorySlot *key = row[0], *coin = row[1], *rope = row[2];
  const D3DXVECTOR3 places[] = {Position(*key), Position(*coin), Position(*rope)};
  EXPECT_LT(places[0].x, places[1].x);
  EXPECT_LT(places[1].x, places[2].x);

  panel->RemoveInventory("coin", 1);
  EXPECT_EQ(Shown(), (cShown{{"key", 1}, {"rope", 1}}));
  EXPECT_EQ(panel->GetFreeSlots().back(), coin);
  EXPECT_TRUE(panel->IsInventoryMoving());
  game.RunFor(0.25f);
  ExpectVectorNear(Flat(Position(*rope)), Flat(Lerp(places[2], places[1], 0.5f)), 1);
  game.RunFor(0.25f);
  game.Frame();
  EXPECT_FALSE(panel->IsInventoryMoving());
  ExpectVectorNear(Flat(Position(*rope)), Flat(places[1]));
  ExpectVectorNear(Position(*key), places[0]);

  Add("hook");
  EXPECT_EQ(SlotOf("hook"), coin);
  game.Frame();
  ExpectVectorNear(Position(*coin), places[2]);
  EXPECT_EQ(Recorded(), Shown());
}

TEST_F(InventoryGlTest, WithNoFreeSlotAnItemIsCountedButNotShown) {
  BuildOpen();
  const std::vector<std::string> items = {"a", "b", "c", "d", "e", "f", "g"};
  for (const std::string& item : items) Add(item);
  EXPECT_EQ(Shown().size(), 6u);
  EXPECT_EQ(SlotOf("g"), nullptr);
  EXPECT_FALSE(panel->HasInventory("g", 0));
  EXPECT_EQ(Recorded().size(), 7u);
  EXPECT_EQ(Recorded().back(), (std::pair<std::string, int32_t>{"g", 1}));
}

// The record's list given back without flights, in its order, shows what the slots showed (the
// location's restore does this after emptying the display).
TEST_F(InventoryGlTest, TheRecordGivenBackShowsTheSameSlots) {
  BuildOpen();
  Add("key");
  Add("coin", 4);
  Add("rope");
  Add("hook", 2);
  panel->RemoveInventory("coin", 4);
  panel->AddInventory(At({500, 500, 0}), "key", 1, true);
  SettleMoves();
  const cShown before = Shown();
  EXPECT_EQ(Recorded(), before);

  const std::vector<cProgressData::InventoryEntry> saved = progress.inventory;
  progress.inventory.clear();
  panel->ClearInventory();
  EXPECT_TRUE(panel->GetUsedSlots().empty());
  for (const auto& entry : saved) panel->AddInventory(At({0, 0, 0}), entry.item, entry.count, false);
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(Recorded(), before);
  for (cInventorySlot* slot : panel->GetUsedSlots()) EXPECT_TRUE(slot->IsArrived());
}

// Combining: the record changes at once (the result counted once with its own count); the slots
// slide onto the leftmost in 0.5 s, which then shows the result, while the other fades out in
// 0.3 s and the row closes.
TEST_F(InventoryGlTest, CombineMergesOntoTheLeftmostSlotAndCountsTheResultOnce) {
  BuildOpen();
  const std::vector<cInventorySlot*> row = Row({"rope", "hook", "key"});
  cInventorySlot *rope = row[0], *hook = row[1], *key = row[2];
  const D3DXVECTOR3 places[] = {Position(*rope), Position(*hook), Position(*key)};

  panel->Combine({"nothing", "ghost"});
  EXPECT_EQ(Recorded(), (cShown{{"rope", 1}, {"hook", 1}, {"key", 1}})) << "no match changes nothing";
  EXPECT_FALSE(panel->IsInventoryMoving());

  panel->Combine({"rope_hook#2", "rope", "hook"});
  EXPECT_EQ(Sorted(Recorded()), (cShown{{"key", 1}, {"rope_hook", 2}}));
  EXPECT_EQ(rope->GetSlotState(), cInventorySlot::kMerging);
  EXPECT_EQ(hook->GetSlotState(), cInventorySlot::kMergingAway);
  game.RunFor(0.25f);
  ExpectVectorNear(Flat(Position(*hook)), Flat(Lerp(places[1], places[0], 0.5f)), 1);
  game.RunFor(0.25f);
  game.Frame();
  EXPECT_EQ(rope->GetItemName(), "rope_hook");
  EXPECT_EQ(rope->GetCount(), 2);
  EXPECT_EQ(LabelOf(*rope), u"2");
  EXPECT_EQ(hook->GetSlotState(), cInventorySlot::kEmptying);
  EXPECT_GT(hook->GetFadeTimer(), 0);
  ExpectVectorNear(Position(*hook), places[0]);

  game.RunFor(0.3f);
  game.Frame();
  EXPECT_EQ(panel->GetFreeSlots().back(), hook);
  SettleMoves();
  EXPECT_EQ(Shown(), (cShown{{"rope_hook", 2}, {"key", 1}}));
  ExpectVectorNear(Flat(Position(*key)), Flat(places[1]));
  EXPECT_FALSE(panel->HasInventory("rope_hook#2", 0));
  EXPECT_EQ(Sorted(Recorded()), Sorted(Shown()));
}

// Hovering grows the item to 1.12 at one unit a second and shows its text; a click holds it on the
// mouse and a second click on another slot changes nothing; a right click lets it go.
TEST_F(InventoryGlTest, HoverGrowsAndNamesTheItemAndAClickHoldsIt) {
  BuildOpen();
  Add("key");
  Add("coin", 2);
  game.Frame();
  cInventorySlot* key = SlotOf("key");
  const D3DXVECTOR3 place = Position(*key);
  game.MoveMouse(place.x, place.y);
  game.Frame();
  EXPECT_TRUE(key->IsHovered());
  EXPECT_EQ(panel->GetTooltip(), u"Old key");
  EXPECT_TRUE(panel->IsPointerOnPanel());
  game.RunFor(0.0625f);
  EXPECT_NEAR(key->GetScale(), 1.078f, 0.02f);
  game.RunFor(0.0625f);
  EXPECT_FLOAT_EQ(key->GetScale(), cInventorySlot::kHoverScale);
  const D3DXMATRIX item = key->ItemMatrix();
  EXPECT_FLOAT_EQ(item._11, cInventorySlot::kHoverScale);
  EXPECT_FLOAT_EQ(item._43, cInventorySlot::kItemDepth);

  game.MoveMouse(700, 500);
  game.RunFor(0.0625f);
  EXPECT_FALSE(key->IsHovered());
  EXPECT_LT(key->GetScale(), cInventorySlot::kHoverScale);
  game.RunFor(0.125f);
  EXPECT_FLOAT_EQ(key->GetScale(), 1.0f);

  game.ClickObject(key);
  EXPECT_EQ(panel->GetCursorItemName(), "key");
  EXPECT_EQ(panel->GetCursorSlot(), key);
  ASSERT_NE(panel->GetCursorView(), nullptr);
  game.ClickObject(SlotOf("coin"));
  EXPECT_EQ(panel->GetCursorItemName(), "key") << "a held item stays";
  EXPECT_EQ(key->GetCount(), 1) << "the slot keeps its item";
  game.RightClick(700, 500);
  EXPECT_EQ(panel->GetCursorItemName(), "");
  EXPECT_EQ(panel->GetCursorView(), nullptr);
}

// The item on the mouse is let go when its slot empties (a timed "dropinventory", a "combine"
// that uses it up, the inventory cleared): the slot, given another item next, does not turn the
// held item into that one while the mouse still shows the old picture.
TEST_F(InventoryGlTest, AHeldItemIsLetGoWhenItsSlotEmptiesAndNeverBecomesTheNextItem) {
  BuildOpen();
  struct cCase {
    const char* name;
    std::function<void()> empty;
  };
  const cCase cases[] = {
      {"dropinventory", [&] { panel->RemoveInventory("key", 1); }},
      {"combine",
       [&] {
         panel->Combine({"rope_hook", "key", "hook"});
       }},
      {"clear", [&] { panel->ClearInventory(); }},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    panel->ClearInventory();
    Add("key");
    Add("hook");
    game.Frame();
    cInventorySlot* key = SlotOf("key");
    game.ClickObject(key);
    ASSERT_EQ(panel->GetCursorSlot(), key);

    entry.empty();
    SettleMoves();
    EXPECT_EQ(panel->GetCursorSlot(), nullptr);
    EXPECT_EQ(panel->GetCursorView(), nullptr);
    EXPECT_EQ(panel->GetCursorItemName(), "");
    Add("coin");
    EXPECT_EQ(panel->GetCursorItemName(), "") << "the next item is not held";
  }
}

TEST_F(InventoryGlTest, PlayEffectPlacesTheSystemAndTakesTheLengthUnlessASettingPlays) {
  cPsysFile playing = SamplePsys();
  playing.description.settings = {{"play", 0.75f, true}};
  cHeldResource<cResourceParticle> withPlay("fx_play", playing.Write());
  cHeldResource<cResourceParticle> withoutPlay("fx_other", SamplePsys().Write());
  cHeldResource<cResourceXml> effects("effects_desc", R"(<effects>
      <effect name="plain" particles="fx_other" length="3"/>
      <effect name="turned" particles="fx_other" length="2" matrix="0 1 0 -1 0 0 0 0 1 7 8 9"/>
      <effect name="twice" particles="fx_other" length="4"/>
      <effect name="twice" particles="fx_other" length="5"/>
      <effect name="wordy" particles="fx_other" length="long"/>
      <effect name="played" particles="fx_play" length="3"/>
      <effect name="empty" length="3"/>
    </effects>)");
  BuildOpen();
  const struct {
    const char* name;
    float duration;
    bool playing;
    bool looping;
    float row1x, row1y;
  } cases[] = {
      {"plain", 3, false, false, 1, 0}, {"turned", 2, false, false, 0, 1},   {"twice", 5, false, false, 1, 0},
      {"wordy", 0, false, false, 1, 0}, {"played", 0.75f, true, true, 1, 0}, {"empty", 3, false, false, 1, 0},
  };
  const D3DXVECTOR3 position{100, 200, -30};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<cParticleSystem> system = panel->PlayEffect(c.name, position);
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->GetDuration(), c.duration);
    EXPECT_EQ(system->IsPlaying(), c.playing);
    EXPECT_EQ(system->IsLooping(), c.looping);
    ExpectVectorNear(system->GetPosition(), position);
    EXPECT_FLOAT_EQ(system->GetTransform()._11, c.row1x);
    EXPECT_FLOAT_EQ(system->GetTransform()._12, c.row1y);
  }
  EXPECT_EQ(panel->PlayEffect("missing", position), nullptr);
  // The panel's effects hold the particle resources, which end with the test.
  pageTurn->MarkForDelete();
  game.Frame();
}

// With "fly_effect" missing from the document the items still fly, without particles.
TEST_F(InventoryGlTest, AMissingFlyEffectFliesWithoutParticles) {
  cHeldResource<cResourceXml> effects("effects_desc", R"(<effects><effect name="ispy"/></effects>)");
  BuildOpen();
  panel->AddInventory(At({600, 600, 0}), "rope", 1, true);
  cInventorySlot* rope = SlotOf("rope");
  ASSERT_EQ(rope->GetFlyIns().size(), 1u);
  EXPECT_EQ(rope->GetFlyIns()[0]->effect, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return rope->IsArrived(); }, 2));
}

// A click on the demo room's key runs its scenario: the key flies from the centre of its box and
// leaves the room. A gift whose last clicked name is no direct child arrives without a flight.
TEST_F(InventoryGlTest, AddInventoryFliesFromTheLastClickedObjectOfTheLocation) {
  Build();
  cLocationForm* location = BuildLocation();
  location->Open();
  ASSERT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking; }, 3));
  // The room starts with the panel hidden; a hidden panel's slots stand still.
  location->ShowPanel(true);
  ASSERT_TRUE(game.RunUntil([&] { return panel->GetState() == cGameWindow::kWorking; }, 3));
  cGameObject* keyObject = location->FindChild("key");
  const D3DXVECTOR3 centre = GetBoxCenter(keyObject->GetLocalBox());
  const D3DXVECTOR3 from = Position(*keyObject);
  game.ClickObject(keyObject);
  ASSERT_TRUE(game.RunUntil([&] { return SlotOf("key") != nullptr; }, 1));
  cInventorySlot* key = SlotOf("key");
  ASSERT_EQ(key->GetFlyIns().size(), 1u);
  const D3DXMATRIX& start = key->GetFlyIns()[0]->start;
  ExpectVectorNear({start._41, start._42, start._43},
                   {from.x + centre.x, from.y + centre.y, from.z + centre.z});
  EXPECT_EQ(Recorded(), (cShown{{"key", 1}}));
  game.Frame();
  EXPECT_FALSE(keyObject->IsVisible());
  EXPECT_TRUE(location->IsBusy()) << "a delay after the gift waits for the flight";
  ASSERT_TRUE(game.RunUntil([&] { return key->IsArrived(); }, 3));
  EXPECT_FALSE(location->IsBusy());

  for (const char* clicked : {"border.close", "close", ""}) {
    SCOPED_TRACE(clicked);
    location->SetLastClickedName(clicked);
    location->AddInventoryFromClick("coin", 1);
    EXPECT_TRUE(SlotOf("coin")->GetFlyIns().empty());
    EXPECT_TRUE(SlotOf("coin")->IsArrived());
  }
  location->SetLastClickedName("door");
  location->AddInventoryFromClick("coin", 2);
  EXPECT_EQ(SlotOf("coin")->GetFlyIns().size(), 1u);
  EXPECT_EQ(SlotOf("coin")->GetCount(), 5);
}

// A hidden panel is not updated, so its flights stand still: no location waits for them, and they
// land once the panel shows.
TEST_F(InventoryGlTest, AFlightIntoAHiddenPanelKeepsNoLocationBusyAndLandsOnceItShows) {
  Build();
  cLocationForm* location = BuildLocation();
  location->Open();
  ASSERT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking && !location->IsBusy(); }, 3));
  location->ShowPanel(false);
  ASSERT_TRUE(game.RunUntil([&] { return !panel->IsVisible(); }, 3));
  location->SetLastClickedName("door");
  location->AddInventoryFromClick("coin", 1);
  cInventorySlot* coin = SlotOf("coin");
  ASSERT_NE(coin, nullptr);
  ASSERT_EQ(coin->GetFlyIns().size(), 1u);
  game.RunFor(2);
  EXPECT_FALSE(coin->IsArrived());
  EXPECT_FALSE(location->IsBusy()) << "a delay in this location would wait for ever";

  location->ShowPanel(true);
  ASSERT_TRUE(game.RunUntil([&] { return coin->IsArrived(); }, 3));
  EXPECT_FALSE(location->IsBusy());
}

TEST_F(InventoryGlTest, DropInventoryTakesTheCountAfterTheFirstHash) {
  BuildOpen();
  cLocationForm* location = BuildLocation();
  Add("coin", 5);
  Start(location, R"(<dropinventory><item name="coin#2"/></dropinventory>)");
  EXPECT_EQ(SlotOf("coin")->GetCount(), 3);
  Start(location, R"(<dropinventory><item name="ghost"/></dropinventory>)");
  EXPECT_EQ(Recorded(), (cShown{{"coin", 3}, {"ghost", -1}}));
  Start(location, R"(<addinventory><item name="coin#"/></addinventory>)");
  EXPECT_EQ(SlotOf("coin")->GetCount(), 3);
  Start(location, R"(<addinventory><item name=""/></addinventory>)");
  EXPECT_EQ(Shown(), (cShown{{"coin", 3}}));
}

TEST_F(InventoryGlTest, AimCommandsGiveNumberedAimsAndSolveThem) {
  BuildOpen();
  cLocationForm* location = BuildLocation();
  Start(location, R"(<addaim><item name="find_key" arg="2"/><item name="open_chest"/></addaim>)");
  EXPECT_EQ(progress.aimTexts["find_key"], u"2#Find the key");
  EXPECT_EQ(progress.aimTexts["open_chest"], u"Open the chest");
  EXPECT_EQ(progress.aims["find_key"], 1u);
  Start(location, R"(<removeaim><item name="find_key"/><item name="never_given"/></removeaim>)");
  EXPECT_EQ(progress.aims["find_key"], 2u);
  EXPECT_EQ(progress.aims["never_given"], 2u);
  EXPECT_EQ(progress.aims["open_chest"], 1u);
}

// "changedialog" redirects an entry; "hint" keeps the location from input while the entry of the
// location's dialogue plays, with the tooltip blank, and finishes once the dialogue is over.
TEST_F(InventoryGlTest, ChangeDialogRedirectsAnEntryAndHintWaitsForTheDialogue) {
  BuildOpen();
  cLocationForm* location = BuildLocation();
  StartDialogue();
  dialogs->Stop();
  dialogs->Play("location1", "hint_door");
  const size_t hintLines = dialogs->QueuedLines();
  ASSERT_GT(hintLines, 0u);
  dialogs->Stop();

  Start(location, R"(<changedialog><item name="a1"/><item name="hint_door"/></changedialog>)");
  dialogs->Play("location1", "a1");
  EXPECT_EQ(dialogs->QueuedLines(), hintLines);
  dialogs->Stop();

  panel->ShowTooltip(u"Door");
  std::unique_ptr<cScenarioCommand> hint = Start(location, R"(<hint><item name="a1"/></hint>)");
  EXPECT_FALSE(location->IsEnabled());
  EXPECT_TRUE(dialogs->IsActive());
  EXPECT_EQ(dialogs->QueuedLines(), hintLines) << "the alias holds for the hint too";
  EXPECT_EQ(panel->GetTooltip(), u"");
  EXPECT_EQ(hint->Status(), cScenarioCommand::kWaiting);
  dialogs->Skip(nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return !dialogs->IsActive(); }, 5));
  EXPECT_FALSE(location->IsEnabled());
  EXPECT_EQ(hint->Status(), cScenarioCommand::kDone);
  EXPECT_TRUE(location->IsEnabled());
}

// The item shows in its slot only once it has arrived; the picture keeps the flight and then the
// row with a count label.
TEST_F(InventoryGlTest, ScreenshotShowsTheFlightAndThenTheItemsInTheirSlots) {
  BuildOpen();
  Add("coin", 5);
  game.Frame();
  // The second place of the row, still empty: the bar shows there.
  const D3DXVECTOR3 home = Position(*panel->GetSlots()[1]);
  game.Render();
  const uint32_t bar = PixelAt(game.Screenshot(), home);

  panel->AddInventory(At({600, 500, 0}), "rope", 1, true);
  ExpectVectorNear(Flat(Position(*SlotOf("rope"))), Flat(home));
  game.RunFor(0.75f);
  game.Render();
  const cRenderImage flying = game.Screenshot();
  const std::filesystem::path folder = std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots";
  flying.WritePng((folder / "InventoryGlTest_flight.png").string());
  EXPECT_EQ(PixelAt(flying, home), bar) << "not drawn in its slot before it lands";
  const D3DXMATRIX& current = SlotOf("rope")->GetFlyIns()[0]->current;
  EXPECT_NE(PixelAt(flying, {current._41, current._42, 0}), 0xFF000000u) << "drawn where it flies";

  ASSERT_TRUE(game.RunUntil([&] { return SlotOf("rope")->IsArrived(); }, 3));
  game.Render();
  const cRenderImage landed = game.Screenshot();
  landed.WritePng((folder / "InventoryGlTest.png").string());
  EXPECT_NE(PixelAt(landed, home), bar);
  EXPECT_NE(PixelAt(landed, Position(*SlotOf("coin"))), bar);
}
