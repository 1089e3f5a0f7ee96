/*
 * Drives clickable controls (button, anim_button, button_text, menu_item) through scripted mouse
 * passes and checks, from an event log, which events fire, in what order, and whether a control
 * ends the input pass. ControlInputTest gives each test a scene with the camera set aside, one
 * shared box every control is hit in, and Listen, which appends "name:event " for each fired
 * handler and can call onEvent at that moment. cInputProbe, made after the controls, counts how
 * many passes reached it. ControlSoundTest adds the sound services in the game entry's order and
 * checks which sounds play on hover and press.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "source/core/cConfig.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameAnimButton.h"
#include "source/impl/cGameButton.h"
#include "source/impl/cGameButtonText.h"
#include "source/impl/cGameMenuItem.h"
#include "source/resource/cResourceManager.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundSet.h"
#include "sources/win32/cWin32Application.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "ControlInputDriver.h"
#include "support/ObjectProbes.h"

namespace {

// Counts the input it is asked to handle.
class cInputProbe : public cGameObject {
 public:
  using cGameObject::cGameObject;
  // Counts every call, so a test can tell how many passes got past the controls made before it.
  bool HandleInput() override {
    ++handled;
    return false;
  }
  int handled = 0;
};

// Controls in a scene of the test's own, driven through the input manager over scripted devices.
// Every control is hit in the box the driver points over: a textured button through a shape of
// that box, the others through their local box.
class ControlInputTest : public cSceneObjectTest {
 protected:
  ControlInputTest() {
    // Every control made through Make shares this one box, so a single pointer position is over
    // all of them at once.
    shape.box.SetFromPoints({0, 0, 0}, {10, 10, 1});
    SetDefaultCameraAside(*scene);
  }

  template <class Kind>
  Kind* Make(const std::string& name, cGameObject* parent = nullptr) {
    auto* control = new Kind(name, parent != nullptr ? parent : scene->GetRoot());
    control->SetLocalBox(shape.box);
    // Only the textured button is given the shape; the shape is a fixture member, so it lasts as
    // long as any control using it.
    if constexpr (std::is_same_v<Kind, cGameButton>) control->Collision().SetShape(&shape);
    return control;
  }

  // Writes each event of the object into the log as it fires.
  void Listen(cGameObject* object, const std::vector<std::string>& events) {
    for (const std::string& event : events) {
      // event is captured by value because the loop variable goes away; the handler logs first,
      // then lets onEvent check state while the event is still firing.
      object->SetEventHandler(event, MakeCall([this, event](cGameObject* sender) {
        log += sender->GetName() + ":" + event + " ";
        if (onEvent) onEvent(event);
      }));
    }
  }

  void Run(const std::vector<cPass>& passes) { driver.Run(*scene, passes); }
  void Mouse(eMouse action) { driver.Mouse(action); }

  cControlInputDriver driver;
  cBoxShape shape;
  std::string log;
  // Empty unless a test sets it; a test whose callback captures locals must clear it before those
  // locals go away.
  std::function<void(const std::string&)> onEvent;
};

using ButtonTest = ControlInputTest;
using ButtonTextTest = ControlInputTest;
using MenuItemTest = ControlInputTest;

const std::vector<std::string> kButtonEvents = {"on_click", "on_mouse_down", "on_mouse_up", "on_mouse_over",
                                                "on_mouse_out"};

}  // namespace

TEST_F(ButtonTest, TheFactoryMakesEachClickableKind) {
  for (const char* kind : {"button", "anim_button", "button_text", "menu_item"}) {
    SCOPED_TRACE(kind);
    // Created with no parent and owned by the unique_ptr, so each kind is destroyed at the end of
    // its own iteration.
    std::unique_ptr<cGameObject> made(scene->GetFactory().CreateObject(kind, "made", nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->TypeName(), kind);
    EXPECT_NE(made->GetModel(), nullptr);
  }
}

// The textured button also clicks when the pointer left it in the very pass of the release;
// the animated one needs the pointer over it at the release, and reports no entering or leaving.
TEST_F(ButtonTest, AReleaseClicksAnArmedButtonThePointerIsOver) {
  const cPass overPress{true, eMouse::kPress}, offPress{false, eMouse::kPress};
  const cPass overRelease{true, eMouse::kRelease}, offRelease{false, eMouse::kRelease};
  const cPass offMove{false, eMouse::kNone};
  const struct {
    const char* name;
    std::vector<cPass> passes;
    const char* button;
    const char* animButton;
  } cases[] = {
      {"press and release over it", {overPress, overRelease},
       "b:on_mouse_over b:on_mouse_down b:on_click b:on_mouse_up ", "b:on_mouse_down b:on_click b:on_mouse_up "},
      {"moved off in the pass of the release", {overPress, offRelease},
       "b:on_mouse_over b:on_mouse_down b:on_mouse_out b:on_click b:on_mouse_up ", "b:on_mouse_down b:on_mouse_up "},
      {"moved off a pass before the release", {overPress, offMove, offRelease},
       "b:on_mouse_over b:on_mouse_down b:on_mouse_out b:on_mouse_up ", "b:on_mouse_down b:on_mouse_up "},
      {"pressed beside it", {offPress, overRelease}, "b:on_mouse_over b:on_mouse_up ", "b:on_mouse_up "},
      {"a release far from it", {offRelease}, "b:on_mouse_up ", "b:on_mouse_up "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool animated : {false, true}) {
      SCOPED_TRACE(animated ? "anim_button" : "button");
      // A fresh b of each kind per case, deleted at the end, so no earlier b is in the box; the
      // log is cleared after Listen so only the passes' events count.
      cGameObject* button = animated ? static_cast<cGameObject*>(Make<cGameAnimButton>("b")) : Make<cGameButton>("b");
      Listen(button, kButtonEvents);
      log.clear();
      Run(c.passes);
      EXPECT_EQ(log, animated ? c.animButton : c.button);
      // The click is read from the log; the scene must report the pass stopped exactly when one
      // fired.
      const bool clicked = log.find("on_click") != std::string::npos;
      EXPECT_EQ(scene->IsInputPassStopped(), clicked) << "a click ends the pass";
      delete button;
    }
  }
}

// A click ends the pass, so the controls after the button hear nothing of that release; without
// a click every visible, enabled button hears every release.
TEST_F(ButtonTest, EveryButtonTheReleaseReachesFiresMouseUp) {
  cGameButton* first = Make<cGameButton>("first");
  auto* second = Make<cGameAnimButton>("second");
  auto* hidden = Make<cGameButton>("hidden");
  auto* disabled = Make<cGameButton>("disabled");
  auto* after = new cInputProbe("after", scene->GetRoot());
  hidden->SetVisible(false);
  disabled->SetEnabled(false);
  for (cGameObject* button : std::vector<cGameObject*>{first, second, hidden, disabled}) Listen(button, {"on_mouse_up", "on_click"});

  // Pointer off every box: nothing is hit, yet the two visible, enabled buttons still fire
  // on_mouse_up while hidden and disabled stay silent; the probe is reached in both passes, hence
  // 2.
  Run({{false, eMouse::kPress}, {false, eMouse::kRelease}});
  EXPECT_EQ(log, "first:on_mouse_up second:on_mouse_up ");
  EXPECT_EQ(after->handled, 2);

  log.clear();
  // Now the pointer is over all four: first clicks and ends the release pass, so second hears none
  // of it and the probe's count rises by one, for the press pass only.
  Run({{true, eMouse::kPress}, {true, eMouse::kRelease}});
  EXPECT_EQ(log, "first:on_click first:on_mouse_up ");
  EXPECT_EQ(after->handled, 3) << "the pass of the click ends at the first button";
}

// The animated button plays its state's name on its subtree's models.
TEST_F(ButtonTest, TheAnimatedButtonPlaysItsStateName) {
  auto* button = Make<cGameAnimButton>("b");
  // look is a child of the button and carries the model, so the state names must reach a model
  // below the button, not on it.
  cGameObject look("look", button);
  cCountingModel model;
  look.SetModel(&model);
  const struct {
    const char* name;
    std::function<void()> step;
    const char* state;
  } steps[] = {
      {"over", [&] { Run({{true, eMouse::kNone}}); }, "mouse_over"},
      {"pressed", [&] { Run({{true, eMouse::kPress}}); }, "pushed"},
      {"released", [&] { Run({{true, eMouse::kRelease}}); }, "mouse_over"},
      {"moved off", [&] { Run({{false, eMouse::kNone}}); }, "normal"},
      {"disabled", [&] { button->SetEnabled(false); }, "disabled"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.step();
    // The model's current name and StateName must agree after every step.
    EXPECT_EQ(model.current, step.state);
    EXPECT_EQ(button->StateName(), std::string(step.state));
  }
}

TEST_F(ButtonTextTest, HoverShowsTheSelectedFontAndColourUnlessTheyAreLeftOut) {
  // Made before the cases so the text models have a graphics text service to use; the test keeps
  // no pointer to it.
  new cDirectXGraphicsText(services);
  // In the hex case the leading byte of "80402010" goes to alpha, then red, green and blue, each
  // over 255; color_n "0" keeps that colour after leaving too.
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> properties;
    int fontOver, fontAfter;
    cColor colourOver, colourAfter;
  } cases[] = {
      {"default colours", {}, 7, 7, {0, 1, 0, 32 / 255.0f}, {1, 1, 1, 1}},
      {"selected colour 0 keeps the colour", {{"color_s", "0"}}, 7, 7, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}},
      {"fonts", {{"fontid_s", "2"}, {"fontid_n", "3"}}, 2, 3, {0, 1, 0, 32 / 255.0f}, {1, 1, 1, 1}},
      {"selected font -1 keeps the font", {{"fontid_s", "-1"}, {"fontid_n", "3"}}, 7, 3, {0, 1, 0, 32 / 255.0f}, {1, 1, 1, 1}},
      {"colours read as hexadecimal", {{"color_s", "80402010"}, {"color_n", "0"}}, 7, 7,
       {0x40 / 255.0f, 0x20 / 255.0f, 0x10 / 255.0f, 0x80 / 255.0f}, {0x40 / 255.0f, 0x20 / 255.0f, 0x10 / 255.0f, 0x80 / 255.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from font 7 and grey; with no properties hovering gives green at alpha
    // 32/255 and leaving gives white, not the grey set here.
    std::unique_ptr<cGameButtonText> text(Make<cGameButtonText>("t"));
    text->SetString("font_id", "7");
    text->SetColor(0.5f, 0.5f, 0.5f, 1);
    // Applied after the defaults, so the case's properties override them.
    for (const auto& [name, value] : c.properties) text->SetString(name, value);
    const auto expect = [&](int font, const cColor& colour) {
      EXPECT_EQ(text->TextModel().GetFontId(), font);
      EXPECT_NEAR(text->GetColor().r, colour.r, 1e-6f);
      EXPECT_NEAR(text->GetColor().g, colour.g, 1e-6f);
      EXPECT_NEAR(text->GetColor().b, colour.b, 1e-6f);
      EXPECT_NEAR(text->GetColor().a, colour.a, 1e-6f);
    };
    Run({{true, eMouse::kNone}});
    expect(c.fontOver, c.colourOver);
    Run({{false, eMouse::kNone}});
    expect(c.fontAfter, c.colourAfter);

    // Once disabled, a grey colour set again must survive RefreshState, and the font stays the one
    // leaving gave.
    text->SetEnabled(false);
    text->SetColor(0.5f, 0.5f, 0.5f, 1);
    text->RefreshState();
    expect(c.fontAfter, {0.5f, 0.5f, 0.5f, 1});
  }
}

// A release over the text clicks it wherever the press began; it never ends the pass.
TEST_F(ButtonTextTest, AReleaseOverTheTextClicksIt) {
  const struct {
    const char* name;
    std::vector<cPass> passes;
    bool clicked;
  } cases[] = {
      {"pressed and released over it", {{true, eMouse::kPress}, {true, eMouse::kRelease}}, true},
      {"pressed beside it", {{false, eMouse::kPress}, {true, eMouse::kRelease}}, true},
      {"released beside it", {{true, eMouse::kPress}, {false, eMouse::kRelease}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Text and probe are both owned per case, so each case starts with exactly one of each in the
    // scene.
    std::unique_ptr<cGameButtonText> text(Make<cGameButtonText>("t"));
    auto after = std::make_unique<cInputProbe>("after", scene->GetRoot());
    Listen(text.get(), {"on_click", "on_input"});
    log.clear();
    Run(c.passes);
    EXPECT_EQ(log, c.clicked ? "t:on_click " : "");
    EXPECT_FALSE(text->IsPressed());
    EXPECT_EQ(after->handled, 2) << "every pass goes on past it";
  }
}

// Selecting an item clears `menu_select` on every sibling, menu item or not; the marker shows
// the item's state once the item has been loaded.
TEST_F(MenuItemTest, CheckedSelectsOneItemAmongItsSiblings) {
  // plain is a sibling that is not a menu item, to show that selection reaches it too.
  cGameObject* menu = new cGameObject("menu", scene->GetRoot());
  auto* a = Make<cGameMenuItem>("a", menu);
  auto* b = Make<cGameMenuItem>("b", menu);
  auto* plain = new cGameObject("plain", menu);
  auto* marker = new cGameObject("selection", b);
  b->SetString("checked", "1");
  EXPECT_TRUE(marker->IsVisible()) << "not loaded yet: the marker is left alone";
  marker->SetVisible(false);
  // OnLoaded takes the child named "selection" as marker and shows or hides it from checked; b is
  // checked, so the hidden marker appears again.
  b->OnLoaded();
  EXPECT_EQ(b->GetMarker(), marker);
  EXPECT_TRUE(marker->IsVisible()) << "the load shows the state";

  // Selecting a unchecks b, hides b's marker and writes "false" into plain's menu_select.
  a->SetString("menu_select", "true");
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(b->GetString("checked"), "false");
  EXPECT_FALSE(marker->IsVisible());
  EXPECT_EQ(plain->GetString("menu_select"), "false");

  plain->SetString("menu_select", "untouched");
  // a is already selected, so checking it again writes nothing to its siblings.
  a->SetString("checked", "1");
  EXPECT_EQ(plain->GetString("menu_select"), "untouched") << "the state it has already changes nothing";

  a->OnLoaded();
  // a has no child named "selection", so it gets no marker.
  EXPECT_EQ(a->GetMarker(), nullptr);
  a->SetSelected(false);
  EXPECT_FALSE(a->IsSelected()) << "an item without a marker still changes state";
}

TEST_F(MenuItemTest, AReleaseOverAnItemSelectsAndClicksIt) {
  const struct {
    const char* name;
    std::vector<cPass> passes;
    bool clicked;
  } cases[] = {
      {"pressed and released over it", {{true, eMouse::kPress}, {true, eMouse::kRelease}}, true},
      {"pressed beside it", {{false, eMouse::kPress}, {true, eMouse::kRelease}}, true},
      {"released beside it", {{true, eMouse::kPress}, {false, eMouse::kRelease}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<cGameMenuItem> item(Make<cGameMenuItem>("i"));
    auto after = std::make_unique<cInputProbe>("after", scene->GetRoot());
    Listen(item.get(), {"on_click"});
    // Checks selection at the instant on_click fires; it captures item by reference, so it is
    // cleared below before item is destroyed.
    onEvent = [&](const std::string&) { EXPECT_TRUE(item->IsSelected()) << "selected before the click fires"; };
    log.clear();
    Run(c.passes);
    onEvent = nullptr;
    EXPECT_EQ(log, c.clicked ? "i:on_click " : "");
    // Selection follows the click: a release beside the item leaves it unselected.
    EXPECT_EQ(item->IsSelected(), c.clicked);
    EXPECT_EQ(after->handled, 2);
  }
}

// The sounds play on the global player; it keeps each voice until its next update, so a test
// sees what played. The sound services are made as the game entry makes them.
class ControlSoundTest : public ControlInputTest {
 protected:
  void SetUp() override {
    ControlInputTest::SetUp();
    // Points the per-user data directory at the temporary folder before any service is made, so
    // paths the application resolves under it stay inside the test's folder.
    setenv("XDG_DATA_HOME", dataHome.Path().c_str(), 1);
    // The results of these two calls are discarded; they are made for their effect, before the
    // short name is set and the sound manager made.
    GetResourceManager();
    GetApplication();
    GetConfig()->Set("short_name", "controltest");
    sounds = cTestSounds::Instance();
    GetSoundManager();
    player = GetSoundSet();
    // The sound manager registers the readers the sounds load with.
    click = sounds->Tone("button_click", 0.5);
    hover = sounds->Tone("hover", 0.5);
  }
  // True while the global sound set holds a voice for that sound; voices stay until its next
  // update, so this sees a sound played during the last pass.
  bool Plays(const cSoundResourceRef& sound) const { return player->IsPlaying(sound); }

  cTempFolder dataHome;
  cTestSounds* sounds = nullptr;
  cSoundSet* player = nullptr;
  cSoundResourceRef click;
  cSoundResourceRef hover;
};

// No select sound by default; the click sound ("button_click" unless told) plays at the press,
// before "on_mouse_down" fires.
TEST_F(ControlSoundTest, ButtonsPlayTheirSoundsOnceWhereTheyAreDue) {
  const struct {
    const char* name;
    const char* kind;
    std::vector<std::pair<const char*, const char*>> properties;
    bool hoverOnEntering;
    bool clickAtPress;
  } cases[] = {
      {"button", "button", {}, false, true},
      {"button with a select sound", "button", {{"select_snd", "hover"}}, true, true},
      {"button with an unknown click sound", "button", {{"click_snd", "nowhere"}}, false, false},
      {"anim_button with a select sound", "anim_button", {{"select_snd", "hover"}}, true, true},
      {"button_text", "button_text", {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made through the factory under the root, so the passes find it; only plain buttons are given
    // the collision shape.
    std::unique_ptr<cGameObject> control(scene->GetFactory().CreateObject(c.kind, "c", scene->GetRoot()));
    control->SetLocalBox(shape.box);
    if (std::string(c.kind) == "button") control->Collision().SetShape(&shape);
    for (const auto& [name, value] : c.properties) control->SetString(name, value);
    bool clickBeforeDown = false;
    // Records, at the moment on_mouse_down fires, whether the click sound is already playing.
    control->SetEventHandler("on_mouse_down", MakeCall([&](cGameObject*) { clickBeforeDown = Plays(click); }));

    Run({{true, eMouse::kNone}});
    EXPECT_EQ(Plays(hover), c.hoverOnEntering);
    // The voice count must match exactly, so a sound started twice in one step fails.
    EXPECT_EQ(player->SoundVoices().size(), c.hoverOnEntering ? 1u : 0u);
    // Clears the voices so the press step counts only its own sounds.
    player->StopAll();

    Run({{true, eMouse::kPress}});
    EXPECT_EQ(Plays(click), c.clickAtPress);
    EXPECT_EQ(player->SoundVoices().size(), c.clickAtPress ? 1u : 0u) << "played once";
    // button_text is left out of the check of the click sound's order against on_mouse_down.
    if (std::string(c.kind) != "button_text") {
      EXPECT_EQ(clickBeforeDown, c.clickAtPress);
    }
    player->StopAll();
    // Lets go of the mouse so the next case does not begin with the button held down.
    Mouse(eMouse::kRelease);
  }
}
