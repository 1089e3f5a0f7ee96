/*
 * Drives the comics and movie popup forms through a headless game, checking their part timing,
 * fades, modal stacking, depth and how clicks and Escape end them. The fixture registers a font
 * and loads a one-phrase text document so the comic's press-key line has its text, then builds
 * each form on the scene's default camera and runs one frame. MakeMovie binds "on_finish" to
 * CountFinish, which records how often it fired, the sender and the window state at that moment.
 * Tests advance time with Frame, RunFor and RunUntil and then click the screen centre or press
 * Escape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/input/KeyCodes.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "sources/cComicsForm.h"
#include "sources/cMovieForm.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "support/DebugCapture.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"

namespace {

// The demo's "comic_intro" has 4 parts in a 12 s "show"; "movie_intro" plays a 3 s "movie".
class PopupFormsGlTest : public testing::Test {
 protected:
  // The comics' press-key line needs its phrase and font 22 before it is made.
  void SetUp() override {
    game.TextRenderer().RegisterFont(22, "demo_font");
    // "popup_texts" resolves here because textDocument is a fixture field, and fields are built
    // before SetUp runs.
    cXmlResourceRef texts;
    AssignXmlByCString("popup_texts", texts);
    GetTextManager()->LoadTexts(texts);
  }
  cComicsForm* MakeComic(const std::string& name) {
    auto* comic = new cComicsForm(name, game.Scene().GetDefaultCamera());
    game.Frame();
    return comic;
  }
  cMovieForm* MakeMovie(const std::string& name) {
    auto* movie = new cMovieForm(name, game.Scene().GetDefaultCamera());
    // The handler is bound before Open, so every finish is counted; the counters live on the
    // fixture, and loops that reuse them reset finishes themselves.
    movie->SetEventHandler("on_finish", MakeDelegate(this, &PopupFormsGlTest::CountFinish));
    game.Frame();
    return movie;
  }
  // In comic_intro, four parts over a 12 s show make each part 3 s long, so part starts fall at 0,
  // 3, 6 and 9 s of this motion time.
  float ShowTime(cComicsForm* comic) { return comic->FindChild("root")->ObjectAnimation().GetMotionTime("show"); }
  bool WaitForShowTime(cComicsForm* comic, float seconds) {
    // Returns false once 15 s of game time pass without the show reaching the given time; callers
    // assert on it, so a stalled motion stops the test instead of checking a stale time.
    return game.RunUntil([&] { return ShowTime(comic) >= seconds; }, 15);
  }
  void CountFinish(cGameObject* sender) {
    ++finishes;
    finishSender = sender;
    // The state is read inside the event, so a test can tell whether it fired while the window was
    // disappearing or afterwards.
    finishState = static_cast<cGameWindow*>(sender)->GetState();
  }
  void ClickCentre() { game.Click(512, 384); }

  cHeadlessGame game;
  cHeldResource<cResourceXml> textDocument{
      "popup_texts",
      "<texts><group name=\"localization\"><group name=\"texts\"><group name=\"default\"><group name=\"default\">"
      "<phrase name=\"press_any_key\" text=\"Press any key\"/></group></group></group></group></texts>"};
  int finishes = 0;
  cGameObject* finishSender = nullptr;
  // -1 means the finish event never fired.
  int32_t finishState = -1;
};

// The parts of a click are frames of 1/64 s: the jump lands within them.
constexpr float kClickSlack = 4.0f / 64;

}  // namespace

TEST_F(PopupFormsGlTest, ComicClicksJumpToTheNextPartAndTheLastClickCloses) {
  cComicsForm* comic = MakeComic("comic_intro");
  EXPECT_FLOAT_EQ(comic->GetPartLength(), 3.0f);
  EXPECT_EQ(comic->GetSort(), cComicsForm::kSort);
  cGameText* pressKey = comic->GetPressKey();
  ASSERT_NE(pressKey, nullptr);
  EXPECT_EQ(pressKey->GetParent(), comic->FindChild("root"));
  EXPECT_EQ(pressKey->GetSort(), cComicsForm::kSort);
  EXPECT_EQ(pressKey->TextModel().GetText(), u"Press any key");

  comic->Open();
  EXPECT_EQ(game.Scene().GetTopModal(), comic);
  EXPECT_FLOAT_EQ(comic->GetWorldMatrix()._43, cComicsForm::kDepth);
  EXPECT_EQ(pressKey->GetColor().a, 0.0f);
  ASSERT_TRUE(WaitForShowTime(comic, 1.0f));
  // A click at 1 s, inside part 0, jumps the show to 3.0 s, the start of part 1; kClickSlack
  // allows for the frames the click runs.
  ClickCentre();
  EXPECT_GE(ShowTime(comic), 3.0f);
  EXPECT_LT(ShowTime(comic), 3.0f + kClickSlack);
  ASSERT_TRUE(WaitForShowTime(comic, 3.5f));
  // At 3.5 s the show is in part 1, so this click jumps to 6.0 s, the start of part 2.
  ClickCentre();
  EXPECT_GE(ShowTime(comic), 6.0f);
  EXPECT_LT(ShowTime(comic), 6.0f + kClickSlack);

  // The last part ends by itself; then the line fades in over 0.8 s.
  ASSERT_TRUE(game.RunUntil([&] { return comic->IsFading(); }, 7));
  // The fade begins only after the show motion is over, so nothing is animating at this point.
  EXPECT_FALSE(comic->IsAnimating());
  game.RunFor(0.4f);
  // 0.4 s is half of the 0.8 s fade, so alpha is about 0.5; the 0.05 tolerance covers frame
  // rounding.
  EXPECT_NEAR(pressKey->GetColor().a, 0.5f, 0.05f);
  game.RunFor(0.5f);
  // 0.9 s in total passes the 0.8 s fade, so alpha has stopped at exactly 1.
  EXPECT_EQ(pressKey->GetColor().a, 1.0f);
  game.Render();
  game.Screenshot().WritePng(
      (std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "ComicsFormGlTest.png").string());

  // Once the line is shown, one click closes the comic and takes it off the modal stack.
  ClickCentre();
  EXPECT_TRUE(game.RunUntil([&] { return !comic->IsVisible(); }, 1));
  EXPECT_EQ(game.Scene().GetTopModal(), nullptr);

  // Open again starts from the first part.
  comic->Open();
  EXPECT_FALSE(comic->IsFading());
  EXPECT_EQ(pressKey->GetColor().a, 0.0f);
  ASSERT_TRUE(game.RunUntil([&] { return comic->FindChild("root")->ObjectAnimation().IsMotionPlaying("show"); }, 1));
  EXPECT_LT(ShowTime(comic), 0.1f);
}

TEST_F(PopupFormsGlTest, ClickingWhileThePressKeyLineFadesInClosesTheComic) {
  cComicsForm* comic = MakeComic("comic_intro");
  comic->Open();
  ASSERT_TRUE(WaitForShowTime(comic, 0.1f));
  // Each click skips one part, so four clicks pass all four parts and the fade starts soon after.
  for (int part = 0; part < 4; ++part) {
    game.RunFor(0.25f);
    ClickCentre();
  }
  ASSERT_TRUE(game.RunUntil([&] { return comic->IsFading(); }, 1));
  // Alpha under 0.5 shows this click lands in the first half of the fade, before the line is fully
  // shown.
  EXPECT_LT(comic->GetPressKey()->GetColor().a, 0.5f);
  ClickCentre();
  EXPECT_FALSE(comic->IsKeptOpen());
  EXPECT_TRUE(game.RunUntil([&] { return !comic->IsVisible(); }, 1));
}

// Comics without a usable part length are logged and show as one part; nothing turns NaN.
TEST_F(PopupFormsGlTest, ComicWithoutRootPartsOrShowIsLoggedAndStillCloses) {
  const char* const kShow = "<add_motion name=\"show\" first=\"0\" last=\"1\" length=\"1\"/>";
  const struct {
    const char* name;
    std::string elements;
    const char* logged;
    bool pressKeyUnderRoot;
  } cases[] = {
      {"comic_no_root", std::string("<object name=\"frame\" motion=\"tracks.hold\">") + kShow + "</object>",
       "The comic comic_no_root has no root", false},
      {"comic_no_parts", std::string("<object name=\"root\" motion=\"tracks.hold\">") + kShow + "</object>",
       "The comic comic_no_parts has 0 parts", true},
      {"comic_zero_parts", std::string("<object name=\"root\" parts=\"0\" motion=\"tracks.hold\">") + kShow + "</object>",
       "The comic comic_zero_parts has 0 parts", true},
      {"comic_no_show", "<object name=\"root\" parts=\"4\"/>", "The comic comic_no_show has no motion show", true},
  };
  // Each case adds its own scene resource and starts the log capture before construction, so the
  // error logged while building is caught.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.AddSceneResource(c.name, c.elements);
    cDebugCapture log;
    cComicsForm* comic = MakeComic(c.name);
    EXPECT_NE(log.Text().find(std::string("Error: ") + c.logged), std::string::npos) << log.Text();
    EXPECT_TRUE(std::isfinite(comic->GetPartLength()));
    // With no root the press-key line is placed elsewhere; every other case puts it under root.
    EXPECT_EQ(comic->GetPressKey()->GetParent() == comic->FindChild("root"), c.pressKeyUnderRoot);
    comic->Open();
    game.RunFor(0.25f);
    ClickCentre();
    // The comic is treated as one part, so the click must leave the animation time finite.
    EXPECT_TRUE(std::isfinite(comic->ObjectAnimation().GetMaxCurrentTime()));
    EXPECT_TRUE(game.RunUntil([&] { return comic->IsFading(); }, 2));
    ClickCentre();
    EXPECT_TRUE(game.RunUntil([&] { return !comic->IsVisible(); }, 1));
    delete comic;
  }
}

TEST_F(PopupFormsGlTest, MovieClosesAfterItsPlayTimeAndFiresOnFinishOnceAsItDisappears) {
  cMovieForm* movie = MakeMovie("movie_intro");
  EXPECT_EQ(movie->GetSort(), cMovieForm::kSort);
  EXPECT_EQ(movie->FindChildByPath("place/picture")->GetSort(), cMovieForm::kSort);
  movie->Open();
  EXPECT_FALSE(movie->HasNoMovie());
  // movie_intro's movie motion is 3 s long, so that is the play time left just after Open.
  EXPECT_FLOAT_EQ(movie->GetTimeLeft(), 3.0f);
  EXPECT_FLOAT_EQ(movie->GetWorldMatrix()._43, cMovieForm::kDepth);
  EXPECT_EQ(game.Scene().GetTopModal(), movie);

  game.RunFor(2.9f);
  EXPECT_EQ(movie->GetState(), cGameWindow::kWorking);
  EXPECT_EQ(finishes, 0);
  // 2.9 s plus at most 0.2 s crosses the 3 s play time.
  ASSERT_TRUE(game.RunUntil([&] { return movie->GetState() != cGameWindow::kWorking; }, 0.2f));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(finishSender, movie);
  // on_finish fires as the window enters kDisappear, and by then the movie is off the modal stack.
  EXPECT_EQ(finishState, cGameWindow::kDisappear);
  EXPECT_EQ(game.Scene().GetTopModal(), nullptr);
  // Another second with no second event shows that on_finish fires only once.
  game.RunFor(1);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(movie->IsVisible());
}

// Clicks and Escape end the movie only after 2 s and never while "notclicked" is set.
TEST_F(PopupFormsGlTest, MovieIgnoresClicksAndEscapeForTwoSecondsAndWhileNotClicked) {
  const struct {
    const char* why;
    bool notClicked;
    bool escape;
  } cases[] = {{"click", false, false}, {"escape", false, true}, {"notclicked", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    finishes = 0;
    cMovieForm* movie = MakeMovie("movie_intro");
    movie->Open();
    if (c.notClicked) movie->SetString("notclicked", "true");
    EXPECT_EQ(movie->IsNotClicked(), c.notClicked);
    const auto press = [&] { c.escape ? game.KeyPress(DIK_ESCAPE) : ClickCentre(); };
    game.RunFor(1.5f);
    // 1.5 s is under the 2 s threshold, so this press is ignored in every case.
    press();
    game.Frame();
    EXPECT_EQ(movie->GetState(), cGameWindow::kWorking) << "within the first 2 s";
    // Now at 2 s: the press ends the movie unless notclicked is set.
    game.RunFor(0.5f);
    press();
    game.Frame();
    EXPECT_EQ(movie->GetState() == cGameWindow::kWorking, c.notClicked);
    EXPECT_EQ(finishes, c.notClicked ? 0 : 1);
    // The 3 s play time ends even the notclicked movie within these 2 s, so each case finishes
    // exactly once.
    EXPECT_TRUE(game.RunUntil([&] { return !movie->IsVisible(); }, 2)) << "the play time ends it anyway";
    EXPECT_EQ(finishes, 1);
    delete movie;
  }
}

TEST_F(PopupFormsGlTest, MovieWithoutAMovieAnimationStaysOpenAndIgnoresClicks) {
  game.AddSceneResource("still_movie",
                        "<object name=\"frame\" motion=\"tracks.hold\">"
                        "<add_motion name=\"other\" first=\"0\" last=\"1\" length=\"1\"/></object>");
  cMovieForm* movie = MakeMovie("still_movie");
  movie->Open();
  // The scene has only an "other" motion, no "movie", so the form counts as having no movie and as
  // not clickable.
  EXPECT_TRUE(movie->HasNoMovie());
  EXPECT_TRUE(movie->IsNotClicked());
  game.RunFor(3);
  ClickCentre();
  game.KeyPress(DIK_ESCAPE);
  game.RunFor(2);
  EXPECT_EQ(movie->GetState(), cGameWindow::kWorking);
  EXPECT_EQ(finishes, 0);
  // Only an explicit Close ends a movie with no movie motion, and it fires on_finish at once.
  movie->Close();
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(game.RunUntil([&] { return !movie->IsVisible(); }, 1));
}

// The credits are a movie like any other: 4 s.
TEST_F(PopupFormsGlTest, CreditsPlayAsAMovie) {
  cMovieForm* credits = MakeMovie("credits");
  credits->Open();
  EXPECT_FALSE(credits->HasNoMovie());
  // The credits' movie motion is 4 s long.
  EXPECT_FLOAT_EQ(credits->GetTimeLeft(), 4.0f);
  game.RunFor(2);
  // The screenshot is taken at 2 s, in the middle of the 4 s play.
  game.Render();
  game.Screenshot().WritePng(
      (std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "MovieFormGlTest.png").string());
  EXPECT_TRUE(game.RunUntil([&] { return !credits->IsVisible(); }, 3));
  EXPECT_EQ(finishes, 1);
}
