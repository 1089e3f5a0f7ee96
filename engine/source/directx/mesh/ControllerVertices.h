#pragma once
// What the controllers that rewrite vertices need of their instance's private copy.

class cMeshInstance;

// After a device reset emptied the instance's private vertices, fills them again from the mesh's
// own, so the components no controller writes are back as well; true when it did.
bool RestoreLostPrivateVertices(cMeshInstance& instance);
