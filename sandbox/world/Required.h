#pragma once
// Template references that an operation needs: a missing one fails the
// current hook with a message naming the field and its owner, so the scene
// logs it instead of the game crashing.

#include <stdexcept>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace sandbox {

template <typename T>
T& Required(const engine::Ref<T>& reference, const engine::Component& owner, const char* field) {
    if (T* target = reference.get()) {
        return *target;
    }
    throw std::logic_error(std::string(owner.GetType().name()) + " on \"" + owner.name() +
                           "\" has no " + field);
}

} // namespace sandbox
