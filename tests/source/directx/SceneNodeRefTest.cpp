#include <gtest/gtest.h>

#include "source/directx/cSceneNodeRef.h"

TEST(SceneNodeRefTest, NameSplitsAtTheFirstDot) {
  struct {
    const char* name;
    const char* scene;
    const char* node;
  } cases[] = {
      {"rooms.door", "rooms", "door"},
      {"rooms", "rooms", "dummy"},
      {"rooms.door.frame", "rooms", "door.frame"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    cSceneNodeRef reference;
    reference.SetNodeName("stale.name");
    reference.SetNodeName(c.name);
    EXPECT_EQ(reference.GetSceneName(), c.scene) << c.name;
    EXPECT_EQ(reference.GetNodeName(), c.node) << c.name;
    EXPECT_FALSE(reference.HitTest({{0, 0, -1}, {0, 0, 2}}));
  }
}
