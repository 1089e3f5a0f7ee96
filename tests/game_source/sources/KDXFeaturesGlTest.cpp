/*
 * Tests the partner logo behaviour of GetKDXFeatures() against a headless game. Each case
 * registers only the textures it names, as solid gray held textures owned by the fixture. The
 * first test checks which logo records BuildLogoList appends for each set of splash textures. The
 * others check that ApplyPartnerLogo shows the logo only when both logo_a and logo_na exist,
 * always shows the notice, and logs each lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/impl/cGameScene.h"
#include "sources/KDXFeatures.h"
#include "support/DebugCapture.h"
#include "support/HeldTexture.h"
#include "support/cHeadlessGame.h"

namespace {

// Turns each record into its name, or name:texture when it has a texture, so
// {"kdx_logo","splash2"} becomes "kdx_logo:splash2" and lists compare as plain strings.
std::vector<std::string> Describe(const std::vector<LogoRecord>& records) {
  std::vector<std::string> out;
  for (const LogoRecord& record : records) out.push_back(record.name + (record.texture.empty() ? "" : ":" + record.texture));
  return out;
}

// The partner textures are never in the demo data: each case registers its own.
class KDXFeaturesGlTest : public testing::Test {
 protected:
  // The fixture owns every held texture through this vector, so clearing it drops the previous
  // case's textures.
  void Hold(const std::vector<std::string>& names) {
    for (const std::string& name : names) textures.push_back(std::make_unique<cHeldTexture>(name, SolidPng(0xFF808080u)));
  }
  // A window holding the partner logo, hidden, and the notice, hidden.
  cGameObject* MakeMenu() {
    game.AddSceneResource("partner_menu",
                          "<object name=\"panel\"><geometry name=\"kdx_logo\" model=\"logos.kdx_logo\" visible=\"false\" "
                          "enabled=\"false\"/><object name=\"kdx_copyright\" visible=\"false\"/></object>");
    return game.ApplyScene("partner_menu");
  }

  std::vector<std::unique_ptr<cHeldTexture>> textures;
  cHeadlessGame game;
  cDebugCapture log;
};

}  // namespace

TEST_F(KDXFeaturesGlTest, LogoListFollowsTheSplashTexturesPresent) {
  const struct {
    std::vector<std::string> textures;
    std::vector<std::string> logos;
  } cases[] = {
      {{}, {"zembra_logo"}},
      {{"splash"}, {"zembra_logo_splash", "portal_logo"}},
      {{"splash2"}, {"zembra_logo", "kdx_logo:splash2"}},
      {{"splash", "splash1", "splash2"}, {"zembra_logo_splash", "portal_logo", "kdx_logo:splash1", "kdx_logo:splash2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.textures));
    // Cleared first so that a case sees only its own textures.
    textures.clear();
    Hold(c.textures);
    // The list starts with one entry so the check proves BuildLogoList appends after it rather
    // than replacing it.
    std::vector<LogoRecord> list = {{"earlier", ""}};
    GetKDXFeatures()->BuildLogoList(list);
    std::vector<std::string> expected = {"earlier"};
    expected.insert(expected.end(), c.logos.begin(), c.logos.end());
    EXPECT_EQ(Describe(list), expected) << "appended";
  }
}

TEST_F(KDXFeaturesGlTest, PartnerLogoShowsOnlyWithBothTexturesAndTheNoticeAlways) {
  const struct {
    std::vector<std::string> textures;
    const char* logoA;
    const char* logoNa;
    bool shown;
  } cases[] = {
      {{}, "NOT found", "NOT found", false},
      {{"logo_a"}, "found", "NOT found", false},
      {{"logo_na"}, "NOT found", "found", false},
      {{"logo_a", "logo_na"}, "found", "found", true},
  };
  cGameObject* menu = MakeMenu();
  cGameObject* logo = menu->FindChildRecursive("kdx_logo");
  cGameObject* notice = menu->FindChildRecursive("kdx_copyright");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(notice, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.textures));
    textures.clear();
    Hold(c.textures);
    log.Clear();
    // The logo starts opposite to the expected result, so a pass proves ApplyPartnerLogo set
    // visibility rather than leaving it unchanged.
    logo->SetVisible(!c.shown);
    // Disabled logo and hidden notice are reset on every pass, so enabling and showing are checked
    // anew each time.
    logo->SetEnabled(false);
    notice->SetVisible(false);
    GetKDXFeatures()->ApplyPartnerLogo(menu);
    // Each texture lookup must log "found" or "NOT found", and the case table expects which.
    EXPECT_NE(log.Text().find(std::string("KDX: texture logo_a ") + c.logoA), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find(std::string("KDX: texture logo_na ") + c.logoNa), std::string::npos) << log.Text();
    EXPECT_EQ(logo->IsVisible(), c.shown);
    EXPECT_TRUE(logo->IsEnabled());
    EXPECT_TRUE(notice->IsVisible());
  }
}

// A window without either object is left alone apart from the log lines.
TEST_F(KDXFeaturesGlTest, WindowWithoutThePartnerObjectsIsLeftAlone) {
  cGameObject* window = game.ApplyScene("mb_ok");
  ASSERT_NE(window, nullptr);
  // The child count is taken before the call so the check can show that no objects were added.
  const size_t children = window->GetChildren().size();
  GetKDXFeatures()->ApplyPartnerLogo(window);
  EXPECT_EQ(window->GetChildren().size(), children);
  EXPECT_NE(log.Text().find("KDX: texture logo_a NOT found"), std::string::npos);
}
