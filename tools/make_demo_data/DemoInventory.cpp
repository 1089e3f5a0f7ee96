/*
 * Makes spark particle effects: a soft white dot texture painted pixel by pixel, and a .psys file
 * whose emitter uses it. AddEffectParticles paints the texture only when the tree lacks it, so
 * several effects can share one texture.
 */
#include "DemoInventory.h"

#include <cmath>

#include "cDemoGScene.h"
#include "fixtures/ImageFileWriters.h"
#include "fixtures/PsysWriter.h"

namespace {

constexpr uint32_t kSparkSize = 16;
constexpr float kPi = 3.14159265f;

// A white dot that fades out towards its rim.
cFixturePicture SparkPicture() {
  cFixturePicture picture;
  picture.width = picture.height = kSparkSize;
  const float centre = (kSparkSize - 1) * 0.5f;
  for (uint32_t y = 0; y < kSparkSize; ++y) {
    for (uint32_t x = 0; x < kSparkSize; ++x) {
      // Distance is scaled by the centre (7.5 here), so it is 0 at the middle and about 1 at the
      // edge midpoints; corner pixels reach about 1.41 and become clear.
      const float distance = std::hypot(float(x) - centre, float(y) - centre) / centre;
      const float alpha = std::fmax(0.0f, 1.0f - distance);
      // Alpha, rounded to 0..255, goes in the top byte over white RGB.
      picture.pixels.push_back((uint32_t(alpha * 255.0f + 0.5f) << 24) | 0x00FFFFFFu);
    }
  }
  return picture;
}

cParticleDescription SparkDescription(const std::string& texture, float seconds) {
  cParticleDescription d;
  d.count = 3;
  d.interval = 0.05f;
  d.windowStart = 0;
  d.windowLength = seconds;
  d.life = 0.5f;
  d.lifeVar = 0.2f;
  d.speed = 3;
  d.speedVar = 0.3f;
  d.size = 12;
  d.sizeVar = 0.3f;
  d.theta = kPi;
  d.thetaVar = kPi;
  d.phi = 0;
  d.phiVar = kPi;
  d.direction = {0, 1, 0};
  d.growTime = 0.1f;
  d.shrinkTime = 0.2f;
  d.texture = texture;
  d.colourKeys = {{0, 1, 0.9f, 0.4f, 1}, {1, 1, 0.5f, 0.1f, 0}};
  d.settings = {{"play", seconds, false}};
  return d;
}

}  // namespace

void AddEffectParticles(cDemoTree& tree, const std::string& name, const std::string& texture, float seconds) {
  // A second effect naming the same texture finds it already present and does not repaint it.
  if (!tree.Has("data/textures/" + texture + ".png")) cDemoGScene::AddTexture(tree, texture, SparkPicture());
  cPsysFile file;
  file.description = SparkDescription(texture, seconds);
  tree.Add("data/particles/" + name + ".psys", file.Write());
}

void AddInventoryDemo(cDemoTree& tree) { AddEffectParticles(tree, "fly_effect", "fly_spark", 1.6f); }
