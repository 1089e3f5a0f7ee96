#pragma once
// Bookkeeping shared by the layer's GL objects: GL names are deleted only on the thread that owns
// the context (objects released on loader threads queue theirs), names of a context that has gone
// are forgotten, and a tally of live default-pool resources lets a reset refuse to run while any
// is left, as a Direct3D 9 device does.

#include <cstddef>
#include <cstdint>

enum class eGlObject { Texture, Buffer, Framebuffer, Renderbuffer, Program };
// The bindings the device's state cache keeps, by kind.
enum class eGlBinding { Texture, Buffer, Framebuffer };
constexpr size_t kGlBindingKinds = 3;

// Marks the calling thread as the owner of a new current context (true) or drops the owner, whose
// context goes (false).
void SetGlOwnerThread(bool owner);
bool IsGlOwnerThread();
// Tells the contexts apart: each owner takes a new number; 0 while there is none.
uint32_t CurrentGlContext();

// Deletes at once on the owner thread, queues elsewhere. A name of a context that has gone is
// dropped: GL took it back with its context, and the number may name something of the next one.
void DeleteGlObject(eGlObject kind, uint32_t name, uint32_t context);
// A name of the current context.
inline void DeleteGlObject(eGlObject kind, uint32_t name) { DeleteGlObject(kind, name, CurrentGlContext()); }
void DeleteQueuedGlObjects();

// A GL name kept by an object that may outlive its device (a texture, a buffer, a program): the
// name together with its context. Once that context has gone the name reads as none, so the object
// makes a new one in the next context and never deletes or uses the old number there.
class cGlName {
 public:
  // The name while its context is current; 0 before the first Set and after its context went.
  uint32_t Get() const { return mName != 0 && mContext == CurrentGlContext() ? mName : 0; }
  // Keeps a name just made in the current context.
  void Set(uint32_t name) {
    mName = name;
    mContext = CurrentGlContext();
  }
  // Gives the name back (queued off the owner thread) and forgets it.
  void Delete(eGlObject kind) {
    DeleteGlObject(kind, mName, mContext);
    mName = 0;
  }

 private:
  uint32_t mName = 0;
  uint32_t mContext = 0;
};

// Counts changes to bindings made behind the state cache: an upload that bound its object, or a
// deletion, after which GL may give the name to a new object. The cache forgets that kind of
// binding when the count moves.
void NoteGlBindingChange(eGlBinding kind);
uint32_t GlBindingChanges(eGlBinding kind);

void AddDefaultPoolResource(int change);
int DefaultPoolResourceCount();
