/*
 * Backs the event query with a GL fence sync. Issue replaces any earlier fence, and GetData polls
 * the fence without waiting. Once the fence is signalled it is deleted, so later polls answer
 * D3D_OK.
 */
#include "platform/render/cRenderQuery.h"

#include "platform/render/GlApi.h"

cRenderQuery::~cRenderQuery() { Forget(); }

void cRenderQuery::Forget() {
  if (mFence != nullptr) glDeleteSync(static_cast<GLsync>(mFence));
  mFence = nullptr;
}

HRESULT cRenderQuery::Issue(uint32_t flags) {
  if (flags != D3DISSUE_END) return D3DERR_INVALIDCALL;
  Forget();
  mFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  return D3D_OK;
}

HRESULT cRenderQuery::GetData(void*, uint32_t, uint32_t flags) {
  if (mFence == nullptr) return D3D_OK;
  GLbitfield wait = (flags & D3DGETDATA_FLUSH) != 0 ? GL_SYNC_FLUSH_COMMANDS_BIT : 0;
  // A zero timeout makes this a poll, and every status other than a timeout ends the query as
  // done.
  GLenum status = glClientWaitSync(static_cast<GLsync>(mFence), wait, 0);
  if (status == GL_TIMEOUT_EXPIRED) return S_FALSE;
  Forget();
  return D3D_OK;
}
