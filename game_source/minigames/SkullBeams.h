#pragma once
// The beams of the "skull" minigame without the scene: the deflection records its document
// "skull_config" gives per movable reflector, the trace of one beam over reflectors and stops,
// and the textured strip drawn along a traced beam.
//
// A beam runs straight until the nearest thing it meets: a placed reflector turns it by the first
// of the reflector's records whose range holds the beam's incoming angle (none: the beam ends
// there); a stop ends it. Angles are degrees counterclockwise from +y (0 up, 90 towards -x,
// 180 down, 270 towards +x).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "source/core/cAABB.h"
#include "source/core/cRay.h"

class cXmlNode;

// A matched record sends the beam out at dest + angle degrees, whatever the incoming angle
// inside min .. max. Records whose max is below their min never match.
struct cSkullDeflection {
  float min = 0, max = 0, dest = 0, angle = 0;
};
using cSkullDeflections = std::vector<std::vector<cSkullDeflection>>;

// Appends to deflections[k] a record per child element of the root's child element named
// reflectorNames[k] ("tube_N"), from its attributes "min", "max", "dest" and "angle" (a missing
// one reads 0). Elements that name no reflector are skipped, and so are records with a number
// that is not finite or beyond a float. deflections is sized to the names first.
void ReadSkullConfig(const cXmlNode& root, const std::vector<std::string>& reflectorNames,
                     cSkullDeflections& deflections);

// "up", "down" and "left" as written; any other text points right. 1000 units long.
D3DXVECTOR3 BeamDirection(const std::string& ray);
// The direction's angle, degrees from 0 up to 360.
float IncomingAngle(const D3DXVECTOR3& direction);

struct cBeamReflector {
  cAABB box;             // the world box, z from 0 to 0
  D3DXVECTOR3 position;  // the world translation
  bool placed = false;   // on a mounting point: only then does it meet beams
  const std::vector<cSkullDeflection>* deflections = nullptr;
};

struct cBeamStop {
  cAABB box;  // the world box, z from 0 to 0
  D3DXVECTOR3 position;
  int32_t colour = -1;  // the target's colour index; -1 for a stop that is no target
};

struct cBeamTrace {
  // Segment starts and ends, in pairs.
  std::vector<D3DXVECTOR3> points;
  // It ended on the target of its own colour.
  bool onOwnTarget = false;
  // It was cut off after the most segments allowed.
  bool capped = false;
};

// The beam of the colour from the start ray, at most maxSegments straight segments long.
cBeamTrace TraceBeam(const cRay& start, int32_t colour, const std::vector<cBeamReflector>& reflectors,
                     const std::vector<cBeamStop>& stops, size_t maxSegments);

// Position and one texture coordinate set (XYZ | TEX1).
struct cBeamVertex {
  float x = 0, y = 0, z = 0, u = 0, v = 0;
};
static_assert(sizeof(cBeamVertex) == 5 * sizeof(float), "the stride of XYZ | TEX1");
inline constexpr float kBeamHalfWidth = 3;

// Two triangles per segment (start A, end B), a strip 6 units wide facing the camera: with g the
// segment's direction turned 90 degrees counterclockwise and 3 long, (A + g, 0, 0), (B + g, 1, 0),
// (B - g, 1, 1), (B - g, 1, 1), (A - g, 0, 1), (A + g, 0, 0); z is 0.
std::vector<cBeamVertex> BuildBeamVertices(const std::vector<D3DXVECTOR3>& points);
