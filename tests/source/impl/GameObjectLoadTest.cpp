/*
 * Tests apply a scene node to an existing cGameObject with LoadFromNode: each test wraps XML in a
 * resource element, imports it as a cSceneResource, and loads the root or one child node. They
 * then check the target's placement, flags, colour, children, properties, model and animation
 * player. cLoadProbe, registered under the keyword "load_probe", writes every set of "a" or "b"
 * and every OnLoaded into one static list, which shows the order of attributes, children and
 * OnLoaded. The fixture clears that list and saves the global ShadersAvailable in SetUp, then
 * restores it in TearDown, because some tests change it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/core/cAccessorProperty.h"
#include "source/core/cXmlDocument.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/impl/cObjectFactory.h"
#include "source/impl/cSceneResource.h"
#include "support/DebugCapture.h"
#include "support/ObjectProbes.h"

namespace {

// Records, in one shared list, the properties "a" and "b" as they are set and its OnLoaded.
class cLoadProbe : public cGameObject {
 public:
  // Each installed property sends its writes to a member that logs them, so the log shows the
  // order in which the loader sets attributes.
  cLoadProbe(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
    Properties().Install("a", cPropertyRef(new cAccessorProperty<cLoadProbe, std::string>(this, &cLoadProbe::SetA, nullptr)));
    Properties().Install("b", cPropertyRef(new cAccessorProperty<cLoadProbe, std::string>(this, &cLoadProbe::SetB, nullptr)));
  }
  // The child count shows whether the children were already made when OnLoaded ran, as in "p
  // loaded with 2".
  void OnLoaded() override { sEvents.push_back(GetName() + " loaded with " + std::to_string(GetChildren().size())); }

  // Being static, one list is shared by the parent and child probes, which keeps their events in a
  // single order.
  static inline std::vector<std::string> sEvents;

 private:
  void SetA(const std::string* value) { sEvents.push_back(GetName() + " a=" + *value); }
  void SetB(const std::string* value) { sEvents.push_back(GetName() + " b=" + *value); }
};

class GameObjectLoadTest : public cSceneObjectTest {
 protected:
  void SetUp() override {
    cSceneObjectTest::SetUp();
    // From here on, "load_probe" elements in the XML create cLoadProbe objects.
    GetGameScene()->GetFactory().RegisterKind("load_probe", &CreateKind<cLoadProbe>);
    cLoadProbe::sEvents.clear();
    mShaders = ShadersAvailable;
  }
  void TearDown() override {
    ShadersAvailable = mShaders;
    cSceneObjectTest::TearDown();
  }

  // The scene of the XML, imported by a resource named "scene".
  static std::unique_ptr<cSceneResource> Import(const std::string& inner) {
    cXmlDocument document;
    EXPECT_TRUE(document.Parse("<resource name=\"scene\">" + inner + "</resource>"));
    // The resource is returned to the test so the nodes it hands to LoadFromNode stay alive while
    // they are used.
    auto resource = std::make_unique<cSceneResource>("scene", cResourceDescriptor());
    resource->LoadFromXml(document.Root());
    return resource;
  }

  static std::vector<std::string> ChildNames(const cGameObject& object) { return Names(object.GetChildren()); }

  bool mShaders = false;
};

}  // namespace

TEST_F(GameObjectLoadTest, RootNodeResetsPlacementButKeepsNameAndFlags) {
  cGameObject target("target", nullptr);
  D3DXMATRIX moved;
  D3DXMatrixTranslation(&moved, 5, 6, 7);
  target.SetLocalMatrix(moved);
  target.SetColor(0.5f, 0.5f, 0.5f, 0.5f);
  target.SetVisible(false);
  target.SetEnabled(false);

  const auto scene = Import("<object name=\"child\" visible=\"0\" enable=\"false\" color=\"0.5 1 0 0\" "
                            "local=\"1 0 0 0 1 0 0 0 1 10 20 30\"/>");
  // Loading the root resets the local matrix to identity and the colour to opaque white, keeps the
  // name and the hidden and disabled flags, and makes one child from the single element.
  target.LoadFromNode(scene->GetRoot());

  EXPECT_EQ(target.GetName(), "target");
  EXPECT_FALSE(target.IsVisible());
  EXPECT_FALSE(target.IsEnabled());
  EXPECT_EQ(target.GetLocalMatrix()._41, 0.0f);
  EXPECT_EQ(target.GetWorldMatrix()._42, 0.0f);
  // A sum of 4 shows that the four channels, each set to 0.5 above, were reset.
  EXPECT_EQ(target.GetColor().r + target.GetColor().g + target.GetColor().b + target.GetColor().a, 4.0f);
  EXPECT_EQ(target.GetEffectiveColor().a, 1.0f);

  ASSERT_EQ(ChildNames(target), std::vector<std::string>{"child"});
  const cGameObject* child = target.GetChildren()[0];
  EXPECT_FALSE(child->IsVisible());
  EXPECT_FALSE(child->IsEnabled());
  // The child's world matrix and effective colour are ready at once, without a transform update.
  EXPECT_EQ(child->GetWorldMatrix()._43, 30.0f);
  // The colour "0.5 1 0 0" lists alpha first, giving alpha 0.5, red 1, green 0 and blue 0; under
  // the white target the effective colour equals the child's own.
  EXPECT_EQ(child->GetEffectiveColor().a, 0.5f);
  EXPECT_EQ(child->GetEffectiveColor().g, 0.0f);
}

TEST_F(GameObjectLoadTest, AttributesBecomePropertiesInOrderBeforeTheChildrenAndOnLoaded) {
  cGameObject target("target", nullptr);
  const auto scene = Import("<load_probe name=\"p\" b=\"2\" a=\"1\" sort=\"4\" note=\"kept\">"
                            "<load_probe name=\"c\" a=\"3\"/><load_probe name=\"d\"/></load_probe>");
  target.LoadFromNode(scene->GetRoot());
  // b is set before a, following the order of the attributes rather than their names; both
  // children report OnLoaded before the parent, and the parent then sees 2 children.
  EXPECT_EQ(cLoadProbe::sEvents, (std::vector<std::string>{"p b=2", "p a=1", "c a=3", "c loaded with 0",
                                                            "d loaded with 0", "p loaded with 2"}));
  const cGameObject* probe = target.FindChild("p");
  ASSERT_NE(probe, nullptr);
  // "sort" sets the sort value, and the unknown attribute "note" is kept as a string property.
  EXPECT_EQ(probe->GetSort(), 4);
  EXPECT_EQ(probe->GetString("note"), "kept");
}

TEST_F(GameObjectLoadTest, UnknownKindIsLoggedAndTheOtherChildrenStillLoad) {
  cGameObject target("target", nullptr);
  const auto scene = Import("<object name=\"first\"/><Object name=\"wrong\"><object name=\"under\"/></Object>"
                            "<posteffect name=\"glow\"/><object name=\"last\"><object name=\"inner\"/></object>");
  // Without shaders the post-effect kinds are not registered.
  ShadersAvailable = false;
  cDebugCapture capture;
  target.LoadFromNode(scene->GetRoot());
  // "Object" with a capital letter is not a known kind, so it and its subtree are skipped, as is
  // the post-effect, while the siblings on either side still load.
  EXPECT_EQ(ChildNames(target), (std::vector<std::string>{"first", "last"}));
  EXPECT_NE(target.FindChild("last")->FindChild("inner"), nullptr);
  EXPECT_NE(capture.Text().find("source\\cGameObject(265): Error: Parent: target\n"), std::string::npos) << capture.Text();
  EXPECT_NE(capture.Text().find("source\\cGameObject(266): Error: Create object failed: wrong, Object \n"),
            std::string::npos)
      << capture.Text();
  EXPECT_NE(capture.Text().find("Create object failed: glow, posteffect \n"), std::string::npos);
  // The skipped element's child "under" never appears in the log, because its subtree is never
  // visited.
  EXPECT_EQ(capture.Text().find("under"), std::string::npos);
}

TEST_F(GameObjectLoadTest, ShaderRequirementsSkipWholeSubtrees) {
  const auto scene = Import("<object name=\"any\" shader_req=\"sometimes\"/>"
                            "<object name=\"shaders\" shader_req=\"must_be\"><object name=\"a\"/></object>"
                            "<object name=\"fixed\" shader_req=\"must_not_be\"><object name=\"b\"/></object>");
  struct cCase {
    bool shaders;
    std::vector<std::string> children;
  };
  // With shaders, "must_not_be" is dropped; without them, "must_be" is dropped; "sometimes" loads
  // in both cases.
  for (const cCase& test : {cCase{true, {"any", "shaders"}}, cCase{false, {"any", "fixed"}}}) {
    SCOPED_TRACE(test.shaders);
    ShadersAvailable = test.shaders;
    cGameObject target("target", nullptr);
    target.LoadFromNode(scene->GetRoot());
    EXPECT_EQ(ChildNames(target), test.children);
    // The second child keeps its nested child in both cases, so a requirement keeps or skips the
    // whole subtree.
    EXPECT_EQ(target.GetChildren()[1]->GetChildren().size(), 1u);
  }
}

TEST_F(GameObjectLoadTest, ModelNameGoesToTheObjectsModel) {
  cGameObject target("target", nullptr);
  cCountingModel model;
  target.SetModel(&model);
  const auto scene = Import("<object model=\"house.door\"/>");
  target.LoadFromNode(scene->GetRoot());
  // Loading the resource root does not reach the target's model; only loading the object node
  // itself does, which the next call shows.
  EXPECT_EQ(model.modelName, "");
  target.LoadFromNode(scene->GetRoot().Child(0));
  EXPECT_EQ(model.modelName, "house.door");
  // The model is detached because it is declared after the target and so is destroyed before it.
  target.SetModel(nullptr);

  // A resource without data has no root, and applying that changes nothing.
  const size_t children = target.GetChildren().size();
  const cSceneResource empty("empty", cResourceDescriptor());
  // A resource with no data has no root, and loading it adds no children.
  target.LoadFromNode(empty.GetRoot());
  EXPECT_EQ(target.GetChildren().size(), children);
}

TEST_F(GameObjectLoadTest, AnimationSpeedsTrackAndMotionsGoToTheModelAndThePlayer) {
  cGameObject target("target", nullptr);
  cCountingModel model;
  target.SetModel(&model);
  const auto scene = Import(
      "<object motion=\"House.Walk\">"
      "<animation name=\"idle\" speed=\"2\"/><animation name=\"run\"/>"
      "<add_motion name=\"appear\" first=\"1\" last=\"0\" length=\"0.5\" loop=\"true\"/>"
      "</object>");
  target.LoadFromNode(scene->GetRoot().Child(0));
  // "run" has no speed attribute and gets 1.
  EXPECT_EQ(model.speeds, (std::vector<std::pair<std::string, float>>{{"idle", 2.0f}, {"run", 1.0f}}));
  // The "motion" attribute gives the object a track, and with it a player that receives the
  // add_motion entries.
  const cAnimationPlayer* player = target.ObjectAnimation().GetPlayer();
  ASSERT_NE(player, nullptr);
  const cAnimationPlayer::cMotion* appear = player->FindMotion("appear");
  ASSERT_NE(appear, nullptr);
  EXPECT_EQ(appear->first, 1.0f);
  EXPECT_EQ(appear->last, 0.0f);
  EXPECT_EQ(appear->length, 0.5f);
  EXPECT_TRUE(appear->loop);
  target.SetModel(nullptr);

  // Without a track there is no player, and a node's motions have nowhere to go.
  cGameObject plain("plain", nullptr);
  // The temporary resource from Import lives until the end of this full expression, so its node
  // stays valid through LoadFromNode.
  plain.LoadFromNode(Import("<object><add_motion name=\"appear\"/></object>")->GetRoot().Child(0));
  EXPECT_EQ(plain.ObjectAnimation().GetPlayer(), nullptr);
}
