#pragma once
// The instances of one component type that are active and enabled, so a frame
// visits those alone instead of walking the scene. Each member keeps its own
// slot, which makes leaving constant time and the order arbitrary.

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T> class LiveList {
public:
    static constexpr std::size_t kOut = static_cast<std::size_t>(-1);

    const std::vector<T*>& items() const { return items_; }

    // `slot` lives in the member and reads kOut while it is not listed.
    void Join(T& item, std::size_t& slot) {
        assert(slot == kOut && "a member joins once");
        slot = items_.size();
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void Leave(std::size_t& slot) {
        if (slot == kOut) {
            return;
        }
        items_[slot] = items_.back();
        slots_[slot] = slots_.back();
        *slots_[slot] = slot;
        items_.pop_back();
        slots_.pop_back();
        slot = kOut;
    }

private:
    std::vector<T*> items_;
    std::vector<std::size_t*> slots_;
};

// The one list of T's live members. Never destroyed: members of worlds that
// outlive it still leave it.
template <typename T> LiveList<T>& LiveListOf() {
    static auto* list = new LiveList<T>();
    return *list;
}

} // namespace engine
