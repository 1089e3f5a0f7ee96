#include <gtest/gtest.h>

#include <string>

#include "fixtures/GSceneWriter.h"
#include "support/DebugCapture.h"
#include "support/HeldScene.h"
#include "support/TextCount.h"
#include "support/cLocationGlFixture.h"

namespace {

// A gscene whose quad "lamp" names the texture "lamp_texture", which nothing holds.
std::string LampScene() {
  cGSceneWriter writer;
  AddGSceneQuad(writer, "lamp", cGSceneVertices::kFvf);
  return writer.Write();
}

class MissingResourcesGlTest : public cLocationGlFixture {};

}  // namespace

// Every resource the data names and no source holds gives one line naming it and who named it,
// however many objects name it; the next build of a location says it once more. The location
// still opens and works.
TEST_F(MissingResourcesGlTest, EachMissingResourceIsLoggedOncePerLocationBuild) {
  const cHeldScene lamps("missing_lamps", LampScene());
  const struct {
    const char* label;
    std::string scene;
    std::string commands;
    const char* line;
  } cases[] = {
      {"texture of a mesh",
       R"(<geometry name="lamp1" model="missing_lamps.lamp"/><geometry name="lamp2" model="missing_lamps.lamp"/>)", "",
       "Texture lamp_texture not found as texture, named by mesh missing_lamps.lamp"},
      {"sound of a scenario", "", "<sound>" + Item("absent_sound") + "</sound><sound>" + Item("absent_sound") + "</sound>",
       "Sound absent_sound not found as sound, named by the scenario of"},
      {"sound of a button", R"(<button name="knob" click_snd="absent_click"/>)", "",
       "Sound absent_click not found as sound, named by object knob"},
      {"effect of a mesh", R"(<geometry name="door" model="missing_lamps.lamp" shader="absent_effect"/>)", "",
       "Effect absent_effect not found as fx, named by object door"},
      {"scene of a mesh", R"(<geometry name="rug" model="absent_gscene.rug"/>)", "",
       "Scene absent_gscene not found as gscene, named by mesh absent_gscene.rug"},
      {"scene of a subscene", R"(<subscene name="stage" scene="absent_scene"/>)", "",
       "Scene absent_scene not found as scene_resource, named by subscene stage"},
  };
  int built = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = "room" + std::to_string(built++);
    AddLocation(name, c.scene, MainState(c.commands));
    cDebugCapture log;
    for (int build = 1; build <= 2; ++build) {
      cLocationForm* room = Open(name);
      EXPECT_EQ(CountOf(log.Text(), c.line), size_t(build)) << log.Text();
      EXPECT_EQ(room->GetState(), cGameWindow::kWorking);
      room->MarkForDelete();
      game.Frame(0.1f);
    }
  }
}
