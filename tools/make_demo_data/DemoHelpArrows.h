#pragma once
// The help arrows' meshes ("help_arrows").

#include "cDemoTree.h"

// data/meshes/help_arrows.gscene: "arrow_d" (pointing down), "arrow_lt" (pointing left),
// "arrow_rt" (pointing right), each kArrowSide square, and "drawer_light", a yellow rim round a
// clear middle that lights up location1's drawer.
void AddHelpArrowMeshes(cDemoTree& tree);

inline constexpr float kArrowSide = 64;
