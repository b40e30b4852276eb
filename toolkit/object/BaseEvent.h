#pragma once
// Scene events with 0..4 arguments that can be locked: while Locked is set,
// Invoke calls no listener, neither bound in the scene nor added at run time.
// Registration and removal of listeners are the scene event's own; so is the
// file form.

#include "engine/runtime/SceneEvent.h"

namespace toolkit {

template <typename... Args> class BaseEvent : public engine::SceneEvent<Args...> {
    static_assert(sizeof...(Args) <= 4, "scene events take at most four arguments");

public:
    void Invoke(Args... args) {
        if (!Locked) {
            engine::SceneEvent<Args...>::Invoke(args...);
        }
    }

protected:
    bool Locked = false; // only derived event types set it; not stored with the scene
};

} // namespace toolkit
