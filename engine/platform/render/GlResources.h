#pragma once
// Bookkeeping shared by the layer's GL objects: GL names are deleted only on the thread that owns
// the context (objects released on loader threads queue theirs), and a tally of live default-pool
// resources lets a reset refuse to run while any is left, as a Direct3D 9 device does.

#include <cstddef>
#include <cstdint>

enum class eGlObject { Texture, Buffer, Framebuffer, Renderbuffer, Program };
// The bindings the device's state cache keeps, by kind.
enum class eGlBinding { Texture, Buffer, Framebuffer };
constexpr size_t kGlBindingKinds = 3;

// Marks the calling thread as the owner of the current context (true) or drops the owner (false).
void SetGlOwnerThread(bool owner);
bool IsGlOwnerThread();

// Deletes at once on the owner thread, queues elsewhere; without an owner the context is gone and
// so is the name.
void DeleteGlObject(eGlObject kind, uint32_t name);
void DeleteQueuedGlObjects();

// Counts changes to bindings made behind the state cache: an upload that bound its object, or a
// deletion, after which GL may give the name to a new object. The cache forgets that kind of
// binding when the count moves.
void NoteGlBindingChange(eGlBinding kind);
uint32_t GlBindingChanges(eGlBinding kind);

void AddDefaultPoolResource(int change);
int DefaultPoolResourceCount();
