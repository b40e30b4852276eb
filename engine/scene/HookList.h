#pragma once
// The components that receive one per-frame hook, in the order they were
// enabled. Removal leaves a hole (so a list can change while it is walked);
// holes are squeezed out after each walk.

#include <vector>

namespace engine {

class Component;

class HookList {
public:
    explicit HookList(int slot) : slot_(slot) {}

    void Add(Component& component);
    void Remove(Component& component);

    // Calls `hook` on every component present when the walk began.
    template <typename F> void ForEach(F&& hook) {
        ++walking_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = entries_[i]) {
                hook(*component);
            }
        }
        if (--walking_ == 0 && holes_ > 0) {
            Compact();
        }
    }
    std::size_t size() const { return entries_.size() - holes_; }

private:
    void Compact();

    std::vector<Component*> entries_;
    int slot_;
    int walking_ = 0;
    std::size_t holes_ = 0;
};

} // namespace engine
