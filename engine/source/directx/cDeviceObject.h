#pragma once
// Base of every graphics object that holds resources a device reset destroys: listed objects are
// told to release them before a reset and to re-create them after it.
//
// The list is shared by every thread: objects enter and leave it on the threads that create and
// destroy them while the main thread walks it during a reset. A class that enters the list leaves
// it first thing in its own destructor, so a walk never reaches an object being torn down.

class cDeviceObject {
 public:
  cDeviceObject() = default;
  virtual ~cDeviceObject();
  cDeviceObject(const cDeviceObject&) = delete;
  cDeviceObject& operator=(const cDeviceObject&) = delete;

  virtual void OnLostDevice() {}
  virtual void OnResetDevice() {}
};

// Appends the object; false when it is already listed.
bool AddDeviceObject(cDeviceObject* object);
// Removes the object's entry; false when it is not listed.
bool RemoveDeviceObject(cDeviceObject* object);

// Calls OnLostDevice, or OnResetDevice, on every listed object in order of entry. The list stays
// locked for the whole walk; an object that a call removes from the list is not called after that.
void NotifyDeviceObjectsLost();
void NotifyDeviceObjectsReset();
