#include <gtest/gtest.h>

#include "fixtures/GSceneWriter.h"
#include "source/directx/cSceneNodeRef.h"
#include "support/HeldScene.h"

TEST(SceneNodeRefTest, NameFindsTheNodeOfTheNamedScene) {
  cHeldScene held("rooms", SampleGScene().Write());
  struct {
    const char* name;
    bool holdsScene;
    const char* node;  // null: none
  } cases[] = {
      {"rooms.hit", true, "hit"},      {"rooms.outline", true, "outline"}, {"rooms", true, nullptr},
      {"rooms.Hit", true, nullptr},    {"nowhere.hit", false, nullptr},    {"", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cSceneNodeRef reference;
    reference.SetNodeName("rooms.hit");
    reference.SetNodeName(c.name);
    EXPECT_EQ(reference.GetScene() == &held.resource, c.holdsScene);
    if (c.node != nullptr) {
      ASSERT_TRUE(reference.GetNode());
      EXPECT_EQ(held.resource.GetSceneData()->GetName(reference.GetNode()->name), c.node);
    } else {
      EXPECT_FALSE(reference.GetNode());
    }
    EXPECT_FALSE(reference.HitTest({{0, 0, -1}, {0, 0, 2}}));
  }
}
