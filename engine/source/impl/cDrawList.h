#pragma once
// The draw list that collection fills: each object with the camera in force when it was
// collected (null: none was set). The sort fills in each entry's keys, the scene its batch models.

#include <vector>

class cCamera;
class cGameObject;
class cMeshModel;
class cTextModel;

struct cDrawEntry {
  cGameObject* object = nullptr;
  cCamera* camera = nullptr;
  // The object's `sort` layer and world depth, read once before the sort compares them.
  int sort = 0;
  float depth = 0;
  // The object's model when a quad batch or a text batch can take what it draws, else null.
  cMeshModel* quad = nullptr;
  cTextModel* text = nullptr;
};

using cDrawList = std::vector<cDrawEntry>;
