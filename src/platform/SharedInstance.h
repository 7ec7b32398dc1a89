#pragma once
// The base of a component that the scene holds once and others reach through a shared field:
// it registers itself in Awake and clears the field in OnDestroy when it is still the one
// registered (a duplicate destroyed later leaves the field alone). Each class names the field
// as its callers know it, as a reference to the shared pointer:
//
//     class GridManager : public lm::SharedInstance<GridManager> {
//       public:
//         static inline GridManager*& instance = shared_;
//
// A class that overrides Awake or OnDestroy calls SharedInstance::Awake() / OnDestroy() where
// the registration belongs.
#include "platform/Component.h"

namespace lm {

template <class Self, class Base = Component>
class SharedInstance : public Behaviour<Self, Base> {
  public:
    void Awake() override { shared_ = static_cast<Self*>(this); }
    void OnDestroy() override {
        if (shared_ == this) shared_ = nullptr;
    }

  protected:
    static inline Self* shared_ = nullptr;
};

}  // namespace lm
