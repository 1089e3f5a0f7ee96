#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/SceneFileWriter.h"
#include "source/impl/cGameSubscene.h"
#include "source/impl/cSceneResource.h"
#include "support/ByteFixtures.h"
#include "support/DebugCapture.h"
#include "support/ResourceFixtures.h"
#include "support/ObjectProbes.h"

namespace {

class GameSubsceneTest : public cSceneObjectTest {
 protected:
  // Registers the scene of the XML, in the binary form, under the name for the test's lifetime.
  void AddScene(const std::string& name, const std::string& inner) {
    const std::string file = WriteSceneFile("<resource name=\"" + name + "\">" + inner + "</resource>", name);
    ASSERT_FALSE(file.empty());
    scenes.push_back(std::make_unique<cSceneResource>(name, cResourceDescriptor()));
    scenes.back()->Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(file)));
    scenes.back()->Register();
  }
  void TearDown() override {
    for (const auto& resource : scenes) resource->Unregister();
  }

  // The names of the subtree below the object, depth first, children in brackets.
  static std::string Tree(const cGameObject& object) {
    std::string text;
    for (const cGameObject* child : object.GetChildren()) {
      text += child->GetName();
      if (!child->GetChildren().empty()) {
        text += '[';
        text += Tree(*child);
        text += ']';
      }
      text += " ";
    }
    return text;
  }

  std::vector<std::unique_ptr<cSceneResource>> scenes;
  cDebugCapture log;
  cGameSubscene* sub = new cGameSubscene("sub", scene->GetRoot());
};

}  // namespace

// The root's own settings stay off the subscene; each setting adds the children again.
TEST_F(GameSubsceneTest, EachSettingAddsTheScenesChildrenAndSkipsKindsThatCannotBeMade) {
  AddScene("room", "<object name=\"a\" visible=\"0\"/><nonsense name=\"b\"/><object name=\"c\"><object name=\"d\"/></object>");
  sub->SetString("scene", "room");
  EXPECT_EQ(Tree(*sub), "a c[d ] ");
  EXPECT_FALSE(sub->GetChildren()[0]->IsVisible());
  EXPECT_NE(log.Text().find("source\\impl\\cGameSubscene(32): Error: Parent: sub\n"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("source\\impl\\cGameSubscene(33): Error: Create object failed: b, nonsense \n"),
            std::string::npos)
      << log.Text();

  sub->SetString("scene", "room");
  EXPECT_EQ(Tree(*sub), "a c[d ] a c[d ] ");
  sub->SetString("scene", "nowhere");
  EXPECT_EQ(Tree(*sub), "a c[d ] a c[d ] ") << "an unknown scene adds nothing";
}

// A scene that includes itself, directly or through another, is instantiated once on each chain.
TEST_F(GameSubsceneTest, AScenesInclusionOfItselfIsRefused) {
  AddScene("self", "<object name=\"x\"/><subscene name=\"inner\" scene=\"self\"/>");
  AddScene("ping", "<subscene name=\"to_pong\" scene=\"pong\"/>");
  AddScene("pong", "<subscene name=\"to_ping\" scene=\"ping\"/><object name=\"y\"/>");
  const struct {
    const char* scene;
    const char* tree;
  } cases[] = {
      {"self", "x inner "},
      {"ping", "to_pong[to_ping y ] "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    log.Clear();
    cGameSubscene top("top", nullptr);
    top.SetScene(c.scene);
    EXPECT_EQ(Tree(top), c.tree);
    EXPECT_NE(log.Text().find("Error: Scene " + std::string(c.scene) + " includes itself"), std::string::npos) << log.Text();
  }
  cGameSubscene again("again", nullptr);
  again.SetScene("self");
  EXPECT_EQ(Tree(again), "x inner ") << "the chain ends with the scene";
}

// A scene no source holds as a scene logs one error line naming it, and says so when its name is
// held under another kind (its source opened before the scene kind was registered, say, so its
// file was listed as plain data). An empty name asks for nothing.
TEST_F(GameSubsceneTest, ASceneThatCannotBeFoundLogsOneLine) {
  cTempFolder folder;
  WriteTree({{"data/cellar.scene", "listed as data"}});
  GetResourceManager()->AddSource("data");
  const struct {
    const char* scene;
    const char* line;  // null: none
  } cases[] = {
      {"cellar",
       "Error: Scene cellar not found as scene_resource, named by subscene sub; a resource of that name is held as "
       "data\n"},
      {"attic", "Error: Scene attic not found as scene_resource, named by subscene sub\n"},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    log.Clear();
    sub->SetScene(c.scene);
    EXPECT_TRUE(sub->GetChildren().empty());
    if (c.line == nullptr) {
      EXPECT_EQ(log.Text(), "");
    } else {
      EXPECT_NE(log.Text().find(c.line), std::string::npos) << log.Text();
      EXPECT_EQ(log.Text().find("Error:"), log.Text().rfind("Error:")) << "one line: " << log.Text();
    }
  }
  GetResourceManager()->RemoveSource("data");
}
