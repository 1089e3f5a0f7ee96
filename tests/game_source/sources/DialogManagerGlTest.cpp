#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "sources/cDialogManager.h"
#include "support/DebugCapture.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"

namespace {

// The demo's "strings": "location1/hint_door" is heroine, guide, heroine; "location1/need_code"
// one line of the guide; "test/five_lines" five lines alternating from the heroine. Speakers
// slide in over 0.25 s; their clouds fade over 0.125 s.
class DialogManagerGlTest : public testing::Test {
 protected:
  // A stand-in for the page-turn window: "effect" with "rt/target", in the scene.
  void Build() {
    pageTurn = new cGameObject("effect", game.Scene().GetDefaultCamera());
    new cGameObject("target", new cGameObject("rt", pageTurn));
    manager = new cDialogManager(pageTurn);
    game.Frame();
  }
  void BuildAndOpen() {
    Build();
    manager->Open();
    game.Frame();
  }
  cGameWindow* Speaker(const std::string& name) { return manager->GetSpeaker(name); }
  std::u16string CloudText(const std::string& speaker) {
    auto* text = dynamic_cast<cGameText*>(Speaker(speaker)->FindChildByPath("cloud/text"));
    return text != nullptr ? text->TextModel().GetText() : u"<no text object>";
  }
  bool WaitForLine(const std::u16string& line, const std::string& speaker) {
    return game.RunUntil([&] { return CloudText(speaker) == line; }, 2);
  }
  bool WaitUntilInactive() {
    return game.RunUntil([&] { return !manager->IsActive(); }, 3);
  }
  // A click at a place where nothing of the dialogue is.
  void ClickAside() { game.Click(500, 700); }

  cHeadlessGame game;
  cGameObject* pageTurn = nullptr;
  cDialogManager* manager = nullptr;
};

}  // namespace

TEST_F(DialogManagerGlTest, BuildsOneHiddenSpeakerPerNameAndJoinsThePageTurnTarget) {
  Build();
  EXPECT_EQ(GetDialogManager(), manager);
  EXPECT_EQ(manager->GetName(), "dialog_manager");
  EXPECT_EQ(manager->GetParent(), pageTurn->FindChildByPath("rt/target"));
  EXPECT_FALSE(manager->IsVisible());
  ASSERT_EQ(manager->Dialogs().count("special"), 1u);
  EXPECT_EQ(manager->Dialogs().at("special").size(), 15u);
  EXPECT_EQ(manager->Dialogs().at("test").at("five_lines").size(), 5u);
  int speakers = 0;
  for (cGameObject* child : manager->GetChildren()) {
    if (child == manager->GetSkipButton()) continue;
    ++speakers;
    EXPECT_FALSE(child->IsVisible()) << child->GetName();
  }
  EXPECT_EQ(speakers, 2);
  ASSERT_NE(Speaker("heroine"), nullptr);
  EXPECT_NE(Speaker("heroine")->FindChildByPath("cloud/text"), nullptr);
  EXPECT_NE(manager->FindChildByPath("skip/skip"), nullptr);

  delete manager;
  EXPECT_EQ(GetDialogManager(), nullptr);
}

// A one-line entry: no skip button, the line once both have slid in, a click to end, and the
// manager inactive as soon as the ending has begun the slide out.
TEST_F(DialogManagerGlTest, OneLineEntryShowsItsLineAfterTheSlideInAndEndsOnAClick) {
  BuildAndOpen();
  EXPECT_DOUBLE_EQ(manager->GetWorldMatrix()._43, cDialogManager::kDepth);
  manager->Play("location1", "need_code");
  EXPECT_EQ(game.Cursors().GetCurrentName(), "dialog");
  EXPECT_TRUE(manager->IsActive());
  EXPECT_FALSE(manager->GetSkipButton()->IsVisible());
  EXPECT_EQ(manager->GetSort(), cDialogManager::kSort);
  EXPECT_EQ(Speaker("guide")->GetSort(), cDialogManager::kSort);
  EXPECT_TRUE(Speaker("guide")->IsVisible());
  EXPECT_FALSE(Speaker("heroine")->IsVisible());

  game.Frame();
  EXPECT_EQ(CloudText("guide"), u"") << "the speaker still slides in";
  ASSERT_TRUE(WaitForLine(u"It needs a code.", "guide"));
  EXPECT_GE(game.Time(), 0.25);
  EXPECT_FALSE(Speaker("guide")->ObjectAnimation().IsMotionPlaying("move_in"));
  EXPECT_EQ(manager->QueuedLines(), 0u);
  EXPECT_TRUE(manager->IsActive());

  game.RunFor(0.25f);
  ClickAside();
  ASSERT_TRUE(WaitUntilInactive());
  EXPECT_TRUE(Speaker("guide")->IsVisible()) << "it slides out after the dialogue has ended";
  EXPECT_TRUE(Speaker("guide")->ObjectAnimation().IsMotionPlaying("move_out"));
  EXPECT_EQ(manager->GetCurrentSpeaker(), nullptr);
}

// Three lines, two speakers: each change stops the old speaker and starts the new one; clicks
// within 0.2 s of a line do nothing; the last click starts the ending.
TEST_F(DialogManagerGlTest, AlternatingSpeakersTakeTurnsAndEarlyClicksAreIgnored) {
  BuildAndOpen();
  manager->Play("location1", "hint_door");
  EXPECT_TRUE(manager->GetSkipButton()->IsVisible());
  ASSERT_TRUE(WaitForLine(u"The door is locked.", "heroine"));
  EXPECT_EQ(manager->GetCurrentSpeaker(), Speaker("heroine"));
  EXPECT_TRUE(Speaker("heroine")->ObjectAnimation().IsMotionPlaying("dialogue_start"));
  game.RunFor(0.125f);
  game.Render();
  const cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "DialogManagerGlTest.png").string());
  EXPECT_NE(screen.Pixel(72, 768 - 262), 0xFF000000u) << "the heroine, slid in beside a minigame's frame";
  EXPECT_NE(screen.Pixel(210, 768 - 708), 0xFF000000u) << "her speech cloud, along the top edge";
  EXPECT_EQ(screen.Pixel(500, 768 - 700), 0xFF000000u);

  // Pressed in the frame after the line: within 0.2 s.
  ClickAside();
  game.RunFor(0.5f);
  EXPECT_EQ(CloudText("guide"), u"") << "the early click was ignored";
  ClickAside();
  ASSERT_TRUE(WaitForLine(u"See what the chest holds.", "guide"));
  EXPECT_EQ(manager->GetCurrentSpeaker(), Speaker("guide"));
  EXPECT_TRUE(Speaker("heroine")->ObjectAnimation().IsMotionPlaying("dialogue_stop"));
  EXPECT_TRUE(Speaker("guide")->ObjectAnimation().IsMotionPlaying("dialogue_start"));

  game.RunFor(0.25f);
  ClickAside();
  ASSERT_TRUE(WaitForLine(u"I will search the room.", "heroine"));
  EXPECT_TRUE(Speaker("guide")->ObjectAnimation().IsMotionPlaying("dialogue_stop"));
  EXPECT_TRUE(manager->IsActive());

  game.RunFor(0.25f);
  ClickAside();
  ASSERT_TRUE(WaitUntilInactive());
  game.RunFor(0.5f);
  for (const char* speaker : {"heroine", "guide"}) {
    EXPECT_EQ(Speaker(speaker)->FindChild("place")->FindChild("figure")->ObjectAnimation().GetCurrentName(),
              "move_out")
        << speaker;
    EXPECT_EQ(Speaker(speaker)->FindChild("cloud")->GetColor().a, 0.0f) << speaker;
  }
  EXPECT_FALSE(manager->GetSkipButton()->IsVisible());
}

// Skip drops the lines still queued and the speakers leave, also when it comes before the first
// line, while the speakers still slide in.
TEST_F(DialogManagerGlTest, SkipDropsTheRestAndTheSpeakersLeave) {
  const struct {
    const char* when;
    int linesShown;
    std::u16string heroineSaid;
  } cases[] = {
      {"while the speakers slide in", 0, u""},
      {"during the second of five lines", 2, u"Line 1 of five."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    BuildAndOpen();
    manager->Play("test", "five_lines");
    game.Frame();
    for (int line = 1; line <= c.linesShown; ++line) {
      if (line > 1) {
        game.RunFor(0.25f);
        ClickAside();
      }
      const std::u16string text = u"Line " + std::u16string(1, char16_t(u'0' + line)) + u" of five.";
      ASSERT_TRUE(WaitForLine(text, line % 2 == 1 ? "heroine" : "guide"));
    }
    EXPECT_EQ(manager->QueuedLines(), size_t(5 - c.linesShown));

    if (c.linesShown > 0) game.RunFor(0.25f);
    ASSERT_TRUE(manager->GetSkipButton()->IsVisible());
    manager->FindChildByPath("skip/skip")->FireEvent("on_click");
    EXPECT_EQ(manager->QueuedLines(), 0u);
    EXPECT_FALSE(manager->GetSkipButton()->IsVisible());
    ASSERT_TRUE(WaitUntilInactive());
    EXPECT_EQ(CloudText("heroine"), c.heroineSaid) << "no later line was shown";
    game.RunFor(0.5f);
    for (const char* speaker : {"heroine", "guide"}) {
      EXPECT_EQ(Speaker(speaker)->FindChild("place")->FindChild("figure")->ObjectAnimation().GetCurrentName(),
                "move_out")
          << speaker;
    }
    delete pageTurn;
  }
}

// A request while hidden waits for Open and starts with the skip button hidden; a later hidden
// request replaces an earlier one.
TEST_F(DialogManagerGlTest, RequestWhileHiddenPlaysAtTheNextOpenWithSkipHidden) {
  Build();
  manager->Play("location1", "need_code");
  manager->Play("test", "five_lines");
  EXPECT_FALSE(manager->IsActive());
  EXPECT_EQ(manager->QueuedLines(), 0u);

  manager->Open();
  EXPECT_EQ(manager->QueuedLines(), 5u);
  EXPECT_FALSE(manager->GetSkipButton()->IsVisible());
  ASSERT_TRUE(WaitForLine(u"Line 1 of five.", "heroine"));

  // Played once only: a second Open brings nothing more.
  manager->Stop();
  manager->Open();
  EXPECT_EQ(manager->QueuedLines(), 0u);
}

TEST_F(DialogManagerGlTest, AnAliasPlaysTheOtherEntry) {
  BuildAndOpen();
  manager->SetAlias("need_code", "hint_door");
  manager->Play("location1", "need_code");
  EXPECT_EQ(manager->QueuedLines(), 3u);
  ASSERT_TRUE(WaitForLine(u"The door is locked.", "heroine"));
}

// Closing (the top-level location closes) and a location change (Stop) both end the dialogue:
// the speakers go with the queued lines, so the next opening faces no dialogue nobody sees.
TEST_F(DialogManagerGlTest, CloseAndStopEndTheDialogueWithItsQueuedLines) {
  BuildAndOpen();
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close ? "Close" : "Stop");
    manager->Play("test", "five_lines");
    ASSERT_TRUE(WaitForLine(u"Line 1 of five.", "heroine"));
    manager->Play("location1", "need_code");
    if (close) {
      manager->Close();
    } else {
      manager->Stop();
    }
    EXPECT_EQ(manager->QueuedLines(), 0u);
    EXPECT_TRUE(manager->Shown().empty());
    EXPECT_EQ(manager->GetCurrentSpeaker(), nullptr);
    EXPECT_FALSE(Speaker("heroine")->IsVisible());
    EXPECT_FALSE(Speaker("guide")->IsVisible());
    EXPECT_FALSE(manager->GetSkipButton()->IsVisible());
    EXPECT_FALSE(manager->IsActive());

    game.RunFor(0.25f);
    if (close) manager->Open();
    game.RunFor(0.25f);
    EXPECT_FALSE(manager->IsActive());
    EXPECT_FALSE(Speaker("heroine")->IsVisible());
  }
}

// Unknown requests queue nothing but still bring in the speakers of lines queued before.
TEST_F(DialogManagerGlTest, UnknownDialogueOrEntryQueuesNothing) {
  BuildAndOpen();
  for (const auto& [dialog, entry] : std::vector<std::pair<std::string, std::string>>{
           {"nowhere", "need_code"}, {"location1", "nothing"}, {"", ""}}) {
    manager->Play(dialog, entry);
    EXPECT_EQ(manager->QueuedLines(), 0u) << dialog << "/" << entry;
    EXPECT_TRUE(manager->Shown().empty());
  }
}

// Documents of the test's own in place of the demo's "strings".
TEST_F(DialogManagerGlTest, BadStringsLeaveTheGameWithoutDialogues) {
  const struct {
    const char* why;
    const char* document;
    const char* logged;
  } cases[] = {
      {"no dialogs group", "<strings><group><group name=\"other\"><d name=\"d\"><e name=\"e\"><l name=\"heroine\"/></e></d>"
                           "</group></group></strings>",
       nullptr},
      {"does not parse", "<strings><group></b></strings>", "Error: The document strings does not parse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    cHeldResource<cResourceXml> strings("strings", c.document);
    cDebugCapture log;
    BuildAndOpen();
    EXPECT_TRUE(manager->Dialogs().empty());
    EXPECT_EQ(manager->GetSpeaker("heroine"), nullptr);
    manager->Play("d", "e");
    EXPECT_EQ(manager->QueuedLines(), 0u);
    EXPECT_FALSE(manager->IsActive());
    if (c.logged != nullptr) {
      EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
      EXPECT_NE(log.Text().find("line 1"), std::string::npos) << "the parser's own text: " << log.Text();
    }
    delete pageTurn;
  }
}

TEST_F(DialogManagerGlTest, ASpeakerWithoutASceneGetsAnEmptyWindowAndShowsNoText) {
  cHeldResource<cResourceXml> strings(
      "strings", "<strings><group><group name=\"dialogs\"><d name=\"d\"><e name=\"e\"><l name=\" nobody \" text=\"hi\"/>"
                 "</e></d></group></group></strings>");
  cDebugCapture log;
  BuildAndOpen();
  cGameWindow* nobody = Speaker("nobody");
  ASSERT_NE(nobody, nullptr);
  EXPECT_TRUE(nobody->GetChildren().empty());
  EXPECT_NE(log.Text().find("Error: The speaker nobody has no scene"), std::string::npos) << log.Text();
  manager->Play("d", "e");
  game.RunFor(0.125f);
  EXPECT_EQ(manager->QueuedLines(), 0u) << "the line was shown with no text object";
  game.RunFor(0.25f);
  ClickAside();
  EXPECT_TRUE(WaitUntilInactive());
}
