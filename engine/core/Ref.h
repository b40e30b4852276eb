#pragma once
// Ref<T>: a handle to an engine object (or to an interface an object implements)
// that reads as empty once the object is destroyed. Compared by identity.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    // From an object of a type derived from Object.
    template <typename U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U* object)
        : token_(object ? object->liveness() : nullptr), pointer_(object) {}

    template <typename U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U& object)
        : Ref(&object) {}

    // From an interface pointer whose liveness is that of `owner`.
    Ref(const Object& owner, T* pointer)
        : token_(pointer ? owner.liveness() : nullptr), pointer_(pointer) {}

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : token_(other.token()), pointer_(other.token() ? other.raw() : nullptr) {}

    T* get() const { return token_ && token_->target ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the handle once pointed at an object that has since been destroyed.
    bool IsDestroyed() const { return token_ && !token_->target; }
    void Reset() {
        token_.reset();
        pointer_ = nullptr;
    }

    // Identity of the target even after destruction; for containers and comparisons.
    const std::shared_ptr<detail::Liveness>& token() const { return token_; }
    T* raw() const { return pointer_; }

    template <typename U> bool operator==(const Ref<U>& other) const {
        return token_ == other.token() &&
               static_cast<const void*>(pointer_) == static_cast<const void*>(other.raw());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Downcast; empty when the target is not a U.
    template <typename U> Ref<U> As() const {
        T* target = get();
        U* cast = dynamic_cast<U*>(target);
        return cast ? Ref<U>(*token_->target, cast) : Ref<U>();
    }

private:
    std::shared_ptr<detail::Liveness> token_;
    T* pointer_ = nullptr;
};

template <typename T> Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

} // namespace engine

template <typename T> struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.raw());
    }
};
