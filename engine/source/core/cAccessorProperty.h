#pragma once
// A holder bound to an owner's setter and getter (either may be absent). The setter takes a
// pointer to the new value, the getter writes the value through a pointer. Text is parsed into
// a temporary and handed to the setter, or fetched from the getter and formatted.
//
// Value types: std::string, std::u16string, int, bool, float, D3DXVECTOR3, GUID.

#include <type_traits>

#include "source/core/PropertyText.h"
#include "source/core/cProperty.h"

template <class Owner, class V>
class cAccessorProperty : public cProperty {
 public:
  using Setter = void (Owner::*)(const V*);
  using Getter = void (Owner::*)(V*);

  cAccessorProperty(Owner* owner, Setter setter, Getter getter)
      : mOwner(owner), mSetter(setter), mGetter(getter) {}

  void SetValue(const void* value, int) override {
    if (kCopiesValues && mSetter) (mOwner->*mSetter)(static_cast<const V*>(value));
  }
  void GetValue(void* value, int) const override {
    if (kCopiesValues && mGetter) (mOwner->*mGetter)(static_cast<V*>(value));
  }
  void SetString(const std::string& text) override {
    if (!mSetter) return;
    V value{};
    ParsePropertyText(text, value);
    (mOwner->*mSetter)(&value);
  }
  void GetString(std::string& out) const override {
    if (!mGetter) return;
    V value{};
    (mOwner->*mGetter)(&value);
    out = FormatPropertyText(value);
  }

 private:
  // The string kinds exchange values only as text.
  static constexpr bool kCopiesValues =
      !std::is_same_v<V, std::string> && !std::is_same_v<V, std::u16string>;

  Owner* mOwner;
  Setter mSetter;
  Getter mGetter;
};

template <class Owner, class V>
cPropertyRef MakeAccessorProperty(Owner* owner, void (Owner::*setter)(const V*), void (Owner::*getter)(V*)) {
  return cPropertyRef(new cAccessorProperty<Owner, V>(owner, setter, getter));
}
