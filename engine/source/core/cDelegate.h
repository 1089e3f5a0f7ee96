#pragma once
// The engine's callable objects: event handlers, button actions, dialog results, thread
// completion and activation listeners. Two delegates are the same listener when they bind
// the same target and the same function, so lists of listeners hold each one once.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "source/core/cSharedRef.h"

// Identifies a bound function: the bytes of a function or member-function pointer.
struct cFunctionId {
  std::array<uintptr_t, 2> words{};

  template <class Pointer>
  static cFunctionId Of(Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(words));
    cFunctionId id;
    std::memcpy(id.words.data(), &pointer, sizeof(Pointer));
    return id;
  }
  friend bool operator==(const cFunctionId&, const cFunctionId&) = default;
};

template <class A>
class cDelegate {
 public:
  virtual const void* Target() const = 0;
  virtual cFunctionId Function() const = 0;
  virtual ~cDelegate() = default;
  virtual void Invoke(A argument) = 0;
};

template <class A>
using cDelegateRef = cSharedRef<cDelegate<A>>;

// Calls a member function of the target.
template <class T, class A>
class cMemberDelegate : public cDelegate<A> {
 public:
  using Member = void (T::*)(A);
  cMemberDelegate(Member member, T* target) : mMember(member), mTarget(target) {}

  const void* Target() const override { return mTarget; }
  cFunctionId Function() const override { return cFunctionId::Of(mMember); }
  void Invoke(A argument) override { (mTarget->*mMember)(argument); }

 private:
  Member mMember;
  T* mTarget;
};

// Calls a member function that a base class of the target declares; the conversion to
// the base adjusts the object address. Identified by the target as it was given.
template <class Base, class T, class A>
class cAdjustedMemberDelegate : public cDelegate<A> {
 public:
  using Member = void (Base::*)(A);
  cAdjustedMemberDelegate(Member member, T* target) : mMember(member), mTarget(target) {}

  const void* Target() const override { return mTarget; }
  cFunctionId Function() const override { return cFunctionId::Of(mMember); }
  void Invoke(A argument) override { (static_cast<Base*>(mTarget)->*mMember)(argument); }

 private:
  Member mMember;
  T* mTarget;
};

// Calls a plain function. Its target is the function; it has no member function.
template <class A>
class cFunctionDelegate : public cDelegate<A> {
 public:
  using Pointer = void (*)(A);
  explicit cFunctionDelegate(Pointer function) : mFunction(function) {}

  const void* Target() const override { return reinterpret_cast<const void*>(mFunction); }
  cFunctionId Function() const override { return {}; }
  void Invoke(A argument) override { mFunction(argument); }

 private:
  Pointer mFunction;
};

template <class T, class A>
cDelegateRef<A> MakeDelegate(T* target, void (T::*member)(A)) {
  return cDelegateRef<A>(new cMemberDelegate<T, A>(member, target));
}

template <class A>
cDelegateRef<A> MakeDelegate(void (*function)(A)) {
  return cDelegateRef<A>(new cFunctionDelegate<A>(function));
}

// Both empty, or both bound to the same target and function.
template <class A>
bool SameDelegate(const cDelegateRef<A>& a, const cDelegateRef<A>& b) {
  if (!a || !b) return !a && !b;
  return a->Target() == b->Target() && a->Function() == b->Function();
}

template <class A>
bool operator==(const cDelegateRef<A>& a, const cDelegateRef<A>& b) {
  return SameDelegate(a, b);
}

// Listener lists hold each delegate once.
template <class A>
void AddListener(std::vector<cDelegateRef<A>>& listeners, const cDelegateRef<A>& listener) {
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

template <class A>
void RemoveListener(std::vector<cDelegateRef<A>>& listeners, const cDelegateRef<A>& listener) {
  std::erase(listeners, listener);
}
