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
  // A stand-in that has handed the accessor back leaves that service alive.
  ~cSingletonService() override {
    if (!mHandedBack) sAlive = false;
  }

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
  // also in front of the process's one when an earlier user of the accessor made that already, so
  // what a test meets does not hang on what ran before it in the process. One stands in at a time.
  static void StandIn(T* service) {
    if (sStandIn != nullptr) return;
    sShadowed = sInstance;
    sInstance = sStandIn = service;
    sAlive = true;
  }
  // The accessor answers again from the service the stand-in stood in front of, if any; true when
  // there was one.
  static bool StandDown(T* service) {
    if (sStandIn != service) return false;
    sInstance = sShadowed;
    sStandIn = sShadowed = nullptr;
    static_cast<cSingletonService*>(service)->mHandedBack = sInstance != nullptr;
    return sInstance != nullptr;
  }

 private:
  static inline T* sInstance = nullptr;
  static inline T* sStandIn = nullptr;
  static inline T* sShadowed = nullptr;
  static inline bool sAlive = false;
  bool mHandedBack = false;
};
