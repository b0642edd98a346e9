#pragma once
// The handle behind a component singleton's static `instance` field. It holds a plain component
// handle and checks the type on every read, so a handle kept in a static from an earlier World
// (tests and the demo run several in one process) reads as empty instead of as some other object.
//
//   static inline SingletonRef<mainSceneFlow> instance;
//   if (mainSceneFlow::instance) mainSceneFlow::instance->mainMenuButton();
#include "engine/core/component.h"
#include "engine/core/ref.h"

template <class T>
class SingletonRef {
public:
    SingletonRef& operator=(T* target) {
        ref_ = static_cast<engine::Component*>(target);
        return *this;
    }
    T* get() const { return dynamic_cast<T*>(ref_.get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    engine::Ref<engine::Component> ref_;
};
