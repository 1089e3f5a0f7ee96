#pragma once
// The game panel's named particle effects, from the document "effects_desc": every direct child
// "effect" of the root with the attributes "name", "particles" (a particle description), "length"
// (seconds; 1 when absent, 0 when not a number) and "matrix" (twelve numbers, four rows of three;
// identity when absent). A later effect of the same name replaces the earlier one.

#include <map>
#include <string>

#include "platform/render/D3dxMath.h"
#include "source/directx/particle/cResourceParticle.h"

class cXmlNode;

struct cPanelEffect {
  cParticleRef particles;
  D3DXMATRIX matrix;
  float length = 1.0f;
};
using cPanelEffectMap = std::map<std::string, cPanelEffect>;

void ReadPanelEffects(const cXmlNode& root, cPanelEffectMap& effects);
