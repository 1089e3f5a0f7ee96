#include "DemoHelpArrows.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cDemoGScene.h"

namespace {

constexpr uint32_t kArrowColour = 0xFFFFB020u;
constexpr uint32_t kLightColour = 0xFFFFE060u;
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kSide = uint32_t(kArrowSide);
constexpr float kLightWidth = 136, kLightHeight = 76;
constexpr uint32_t kLightRim = 6;

// Whether pixel (across, along) of an arrow whose tip is at along = kSide - 1 is inked: a shaft
// down the middle, then a head that narrows to the tip.
bool InArrow(uint32_t across, uint32_t along) {
  const float centre = float(kSide - 1) / 2;
  const float offset = std::fabs(float(across) - centre);
  constexpr uint32_t kHeadStart = kSide * 4 / 10;
  if (along < kHeadStart) return offset < float(kSide) / 8;
  return offset <= float(kSide - 1 - along) * 0.8f;
}

// (x, y) with y from the picture's top mapped to the arrow's (across, along).
using cArrowAxes = std::function<std::pair<uint32_t, uint32_t>(uint32_t, uint32_t)>;

void AddQuad(cDemoGScene& meshes, cDemoTree& tree, const std::string& mesh, const cFixturePicture& picture) {
  meshes.CentredCell(tree, mesh, picture, "help_arrows_" + mesh);
}

}  // namespace

void AddHelpArrowMeshes(cDemoTree& tree) {
  cDemoGScene meshes(tree, "help_arrows");
  const struct {
    const char* mesh;
    cArrowAxes axes;
  } arrows[] = {
      {"arrow_d",
       [](uint32_t x, uint32_t y) {
         return std::pair{x, y};
       }},
      {"arrow_lt",
       [](uint32_t x, uint32_t y) {
         return std::pair{y, kSide - 1 - x};
       }},
      {"arrow_rt",
       [](uint32_t x, uint32_t y) {
         return std::pair{y, x};
       }},
  };
  for (const auto& arrow : arrows) {
    AddQuad(meshes, tree, arrow.mesh, cDemoGScene::Painted(kSide, kSide, [&](uint32_t x, uint32_t y) {
              const auto [across, along] = arrow.axes(x, y);
              return InArrow(across, along) ? kArrowColour : kClear;
            }));
  }
  AddQuad(meshes, tree, "drawer_light",
          cDemoGScene::RimTexture(uint32_t(kLightWidth), uint32_t(kLightHeight), kLightRim, kLightColour));
  meshes.Save();
}
