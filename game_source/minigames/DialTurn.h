#pragma once
// Turning a dial by dragging the pointer around its pivot, shared by the dials of the minigames.
// Points are taken in 3-D: the pick ray's origin lies on the near plane, far in front of the
// pivot, so a turn comes out smaller than the pointer's angle on the screen.

#include "platform/render/D3dxMath.h"

class cGameObject;

// The centre of the object's world box, brought up to date first.
D3DXVECTOR3 WorldBoxCentre(cGameObject* object);
// The pointer's move from anchor to point as seen from the pivot: the angle in radians between
// them, and the direction from the screen (world y upwards): 1 clockwise, -1 anticlockwise, 0
// straight towards or away from the pivot.
struct cDialTurn {
  float angle = 0;
  float direction = 0;
  float Signed() const { return direction * angle; }
};
cDialTurn TurnAbout(const D3DXVECTOR3& pivot, const D3DXVECTOR3& anchor, const D3DXVECTOR3& point);
// A dial position kept within one turn: past 1 it goes on from 0, below 0 back from 1.
float WrapTurn(float position);
// The distance between two dial positions the short way round a turn of 1.
float TurnDistance(float x, float s);
bool IsSamePoint(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
