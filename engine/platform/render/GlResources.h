#pragma once
// Bookkeeping shared by the layer's GL objects: GL names are deleted only on the thread that owns
// the context (objects released on loader threads queue theirs), and a tally of live default-pool
// resources lets a reset refuse to run while any is left, as a Direct3D 9 device does.

#include <cstdint>

enum class eGlObject { Texture, Buffer, Framebuffer, Renderbuffer };

// Marks the calling thread as the owner of the current context (true) or drops the owner (false).
void SetGlOwnerThread(bool owner);
bool IsGlOwnerThread();

// Deletes at once on the owner thread, queues elsewhere; without an owner the context is gone and
// so is the name.
void DeleteGlObject(eGlObject kind, uint32_t name);
void DeleteQueuedGlObjects();

void AddDefaultPoolResource(int change);
int DefaultPoolResourceCount();
