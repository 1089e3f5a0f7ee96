#include <gtest/gtest.h>

#include <string>

#include "source/impl/cGameGeometry.h"
#include "support/ObjectProbes.h"

namespace {

using GameGeometryTest = cSceneObjectTest;

}  // namespace

// The scene makes each kind by its keyword; each draws through a mesh model whose properties
// it carries, except sound_control, which draws nothing.
TEST_F(GameGeometryTest, TheSceneMakesTheKindsByKeyword) {
  const struct {
    const char* keyword;
    bool drawn;
  } cases[] = {{"geometry", true}, {"flash", true}, {"sound_control", false}, {"subscene", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    cGameObject* made = scene->GetFactory().CreateObject(c.keyword, c.keyword, scene->GetRoot());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->TypeName(), c.keyword);
    EXPECT_EQ(made->GetModel() != nullptr, c.drawn);
    EXPECT_EQ(made->Properties().Has("model"), c.drawn);
  }
}
