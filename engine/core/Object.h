#pragma once
// Base of every engine object (scene objects, components, assets). Each object
// owns a liveness token; `Ref<T>` handles share the token, so a handle reads as
// empty as soon as its target is destroyed, wherever the handle is kept.

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
struct Liveness {
    Object* target = nullptr;
};
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process run; never reused.
    std::uint64_t instanceId() const { return instanceId_; }
    const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }
    // Makes every handle read as empty before the memory goes (deferred frees).
    void Invalidate() { liveness_->target = nullptr; }

private:
    std::shared_ptr<detail::Liveness> liveness_;
    std::uint64_t instanceId_;
};

} // namespace engine
