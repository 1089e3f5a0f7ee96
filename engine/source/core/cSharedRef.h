#pragma once
// The engine's counted handle: an object pointer and a heap counter shared by every copy.
// The last release deletes the object through its virtual destructor. The counter is not
// atomic: a handle and its copies are used by one thread at a time or under their holder's lock.

#include <cstdint>
#include <utility>

template <class T>
class cSharedRef {
 public:
  cSharedRef() = default;
  explicit cSharedRef(T* object) { Adopt(object); }
  cSharedRef(const cSharedRef& other) : mObject(other.mObject), mCounter(other.mCounter) { AddRef(); }
  cSharedRef(cSharedRef&& other) noexcept
      : mObject(std::exchange(other.mObject, nullptr)), mCounter(std::exchange(other.mCounter, nullptr)) {}
  template <class U>
  cSharedRef(const cSharedRef<U>& other) : mObject(other.mObject), mCounter(other.mCounter) {
    AddRef();
  }
  ~cSharedRef() { Release(); }

  cSharedRef& operator=(const cSharedRef& other) {
    if (this != &other) {
      cSharedRef copy(other);
      Swap(copy);
    }
    return *this;
  }
  cSharedRef& operator=(cSharedRef&& other) noexcept {
    cSharedRef moved(std::move(other));
    Swap(moved);
    return *this;
  }

// GCC 12 at -O2 and above inlines two releases of handles that share a counter and reports the
// second decrement as a use after the first one's delete, not seeing that the first left the count
// above zero. The warning is off for this function alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
  void Release() {
    if (mCounter != nullptr && --*mCounter <= 0) {
      delete mObject;
      delete mCounter;
    }
    mObject = nullptr;
    mCounter = nullptr;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // Points the handle at an object that no handle holds yet.
  void Reset(T* object = nullptr) {
    Release();
    Adopt(object);
  }

  T* Get() const { return mObject; }
  T* operator->() const { return mObject; }
  T& operator*() const { return *mObject; }
  explicit operator bool() const { return mObject != nullptr; }
  int32_t UseCount() const { return mCounter ? *mCounter : 0; }

 private:
  template <class U>
  friend class cSharedRef;

  void Adopt(T* object) {
    mObject = object;
    mCounter = object ? new int32_t(1) : nullptr;
  }
  void AddRef() {
    if (mCounter) ++*mCounter;
  }
  void Swap(cSharedRef& other) {
    std::swap(mObject, other.mObject);
    std::swap(mCounter, other.mCounter);
  }

  T* mObject = nullptr;
  int32_t* mCounter = nullptr;
};
