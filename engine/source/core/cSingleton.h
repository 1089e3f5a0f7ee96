#pragma once
// Base of every engine-wide service. Constructing one puts it at the front of an exit list;
// the list deletes its services newest first when the process ends.

#include <list>

class cSingletonList;

class cSingleton {
 public:
  explicit cSingleton(cSingletonList& list);
  virtual ~cSingleton() = default;

  cSingleton(const cSingleton&) = delete;
  cSingleton& operator=(const cSingleton&) = delete;
};

// The exit list. The process has one (Process()); tests may own others.
class cSingletonList {
 public:
  ~cSingletonList() { DeleteSingletons(); }

  static cSingletonList& Process();

  void PushFront(cSingleton* service) { mServices.push_front(service); }
  // Deletes every listed service, newest first. A service's destructor may still reach
  // older services through their accessors; they are deleted after it.
  void DeleteSingletons();
  bool Empty() const { return mServices.empty(); }

 private:
  std::list<cSingleton*> mServices;
};

// The per-service layer: the instance pointer, the alive flag and the accessor.
// The instance pointer is not cleared at deletion; code running at exit tests IsAlive().
template <class T>
class cSingletonService : public cSingleton {
 public:
  explicit cSingletonService(cSingletonList& list = cSingletonList::Process()) : cSingleton(list) {}
  ~cSingletonService() override { sAlive = false; }

  static T* Instance() {
    if (sInstance == nullptr) {
      sInstance = new T;
      sAlive = true;
    }
    return sInstance;
  }
  static bool IsAlive() { return sAlive; }

 protected:
  // A service built over an exit list of its own (a test's) answers the accessor while it lives,
  // unless the accessor has made the process's one already.
  static void StandIn(T* service) {
    if (sInstance != nullptr) return;
    sInstance = sStandIn = service;
    sAlive = true;
  }
  static void StandDown(T* service) {
    if (sStandIn != service) return;
    sInstance = sStandIn = nullptr;
  }

 private:
  static inline T* sInstance = nullptr;
  static inline T* sStandIn = nullptr;
  static inline bool sAlive = false;
};
