/*
 * Checks the keyword table that makes objects. Each registered creator is found by exact keyword
 * and builds an object with the given name under the given parent, or gives null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/directx/GraphicsGlobals.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cObjectFactory.h"
#include "support/ObjectProbes.h"

namespace {

class cOtherKind : public cGameObject {
 public:
  using cGameObject::cGameObject;
  // A distinct type name shows which creator ran.
  const char* TypeName() const override { return "other"; }
};

cGameObject* FailingCreator(const std::string&, cGameObject*) { return nullptr; }

using ObjectFactoryTest = cSceneObjectTest;

}  // namespace

TEST_F(ObjectFactoryTest, KeywordsMatchExactly) {
  cObjectFactory factory;
  factory.RegisterKind("button", &CreateKind<cOtherKind>);
  cGameObject parent("parent", nullptr);

  // A different case, a trailing space, an empty keyword and a prefix all miss.
  for (const char* keyword : {"Button", "button ", "", "butto"}) {
    SCOPED_TRACE(keyword);
    EXPECT_EQ(factory.CreateObject(keyword, "b", &parent), nullptr);
  }
  cGameObject* made = factory.CreateObject("button", "b", &parent);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->TypeName(), "other");
  EXPECT_EQ(made->GetName(), "b");
  EXPECT_EQ(parent.GetChildren().back(), made) << "made attached at the end of the parent's children";
}

TEST_F(ObjectFactoryTest, RegisteringAKeywordAgainRedirectsIt) {
  cObjectFactory factory;
  factory.RegisterKind("object", &CreateKind<cGameObject>);
  factory.RegisterKind("other", &CreateKind<cGameObject>);
  // Registering "object" again appends a third creator and points the keyword at it (index 2), so
  // lookup no longer reaches the first.
  factory.RegisterKind("object", &CreateKind<cOtherKind>);

  EXPECT_EQ(factory.GetCreatorCount(), 3u) << "the old creator stays in place";
  EXPECT_EQ(factory.FindKind("object"), 2);
  EXPECT_EQ(factory.FindKind("other"), 1);
  std::unique_ptr<cGameObject> made(factory.CreateObject("object", "o", nullptr));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->TypeName(), "other");
  EXPECT_EQ(made->GetParent(), nullptr);
}

TEST_F(ObjectFactoryTest, ACreatorThatFailsGivesNull) {
  cObjectFactory factory;
  factory.RegisterKind("broken", &FailingCreator);
  // The creator's null is returned as it is.
  EXPECT_EQ(factory.CreateObject("broken", "x", nullptr), nullptr);
}

// The scene's own table: plain objects first, and without shaders no kind that needs them.
TEST_F(ObjectFactoryTest, TheSceneRegistersTheEngineKinds) {
  ASSERT_FALSE(ShadersAvailable);
  cObjectFactory& factory = scene->GetFactory();
  EXPECT_EQ(factory.FindKind("object"), 0);
  // Without shaders the post-effect kinds are not registered, so asking for one gives null.
  EXPECT_EQ(factory.FindKind("posteffect"), -1);
  EXPECT_EQ(factory.FindKind("motionblur"), -1);
  EXPECT_EQ(factory.CreateObject("posteffect", "p", scene->GetRoot()), nullptr);

  cGameObject* made = factory.CreateObject("object", "plain", scene->GetDefaultCamera());
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->TypeName(), "object");
  // The default camera is a child named "camera" of the root, so the new object is found at
  // camera/plain.
  EXPECT_EQ(scene->GetRoot()->FindChildByPath("camera/plain"), made);
}
