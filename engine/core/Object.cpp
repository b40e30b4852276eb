/*
 * Gives each object an id and a shared token, and clears the token on destruction so that handles
 * outliving the object can tell.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so objects made on different threads get different ids; relaxed order is enough because
// the counter guards no other data.
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object()
    : liveness_(std::make_shared<detail::Liveness>(detail::Liveness{this})),
      instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() {
    liveness_->target = nullptr;
}

} // namespace engine
