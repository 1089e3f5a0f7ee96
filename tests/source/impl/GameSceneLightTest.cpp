/*
 * Checks cGameSceneLight. Creating one through the scene's factory registers a light in the
 * scene's list, and deleting it removes the light again. The "diffuse" property is parsed from
 * text.
 */
#include <gtest/gtest.h>

#include "source/directx/cDirectXLight.h"
#include "source/impl/cGameSceneLight.h"
#include "support/ObjectProbes.h"

namespace {

using GameSceneLightTest = cSceneObjectTest;

// Compares all four channels of a D3D colour exactly as floats.
void ExpectColour(const D3DCOLORVALUE& colour, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(colour.r, r);
  EXPECT_FLOAT_EQ(colour.g, g);
  EXPECT_FLOAT_EQ(colour.b, b);
  EXPECT_FLOAT_EQ(colour.a, a);
}

}  // namespace

TEST_F(GameSceneLightTest, ANewLightIsAWhitePointLightInFrontOfTheScreen) {
  // The factory creates the object from its type name, so the result is checked for null before
  // use.
  cGameObject* object = scene->GetFactory().CreateObject("scene_light", "light", scene->GetRoot());
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->TypeName(), "scene_light");
  EXPECT_EQ(scene->GetLights().GetCount(), 1u);
  const D3DLIGHT9& light = static_cast<cGameSceneLight*>(object)->GetLight().GetLight();
  EXPECT_EQ(light.Type, D3DLIGHT_POINT);
  EXPECT_FLOAT_EQ(light.Position.x, 512);
  EXPECT_FLOAT_EQ(light.Position.y, 384);
  EXPECT_FLOAT_EQ(light.Position.z, -600);
  EXPECT_FLOAT_EQ(light.Direction.z, 1);
  ExpectColour(light.Diffuse, 1, 1, 1, 0);
  ExpectColour(light.Ambient, 0.1f, 0.1f, 0.1f, 0);
  ExpectColour(light.Specular, 1, 1, 1, 0);
  EXPECT_FLOAT_EQ(light.Range, 1000);

  delete object;
  EXPECT_EQ(scene->GetLights().GetCount(), 0u);
}

// Three space-separated numbers set the colour, and alpha becomes 1, whereas a new light's diffuse
// alpha is 0.
TEST_F(GameSceneLightTest, DiffuseTakesThreeComponentsWithAlphaOne) {
  struct {
    const char* text;
    float r, g, b;
  } cases[] = {{"0.5 0.25 1", 0.5f, 0.25f, 1}, {"1 0 0", 1, 0, 0}};
  cGameSceneLight light("light", scene->GetRoot());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // One light is reused across the cases, so each string overwrites the colour the previous case
    // set.
    light.SetString("diffuse", c.text);
    ExpectColour(light.GetLight().GetLight().Diffuse, c.r, c.g, c.b, 1);
  }
}
