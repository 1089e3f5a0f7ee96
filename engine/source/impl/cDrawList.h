#pragma once
// The draw list that collection fills: each object with the camera in force when it was
// collected (null: none was set).

#include <vector>

class cCamera;
class cGameObject;

struct cDrawEntry {
  cGameObject* object = nullptr;
  cCamera* camera = nullptr;
};

using cDrawList = std::vector<cDrawEntry>;
