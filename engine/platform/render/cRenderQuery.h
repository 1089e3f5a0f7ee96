#pragma once
// An event query: issued after a frame's commands, it answers S_FALSE until the GPU has
// finished them. A GL fence; GL thread only.

#include "platform/render/D3dTypes.h"

class cRenderQuery {
 public:
  cRenderQuery() = default;
  ~cRenderQuery();
  cRenderQuery(const cRenderQuery&) = delete;
  cRenderQuery& operator=(const cRenderQuery&) = delete;

  HRESULT Issue(uint32_t flags);
  // D3D_OK when the commands before the last Issue are done (or nothing was issued), else S_FALSE.
  HRESULT GetData(void* data, uint32_t size, uint32_t flags);

 private:
  void Forget();

  void* mFence = nullptr;
};
