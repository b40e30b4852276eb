/*
 * Keeps each component's list position in its own hookSlots_, so removal needs no search and
 * compaction must rewrite the positions.
 */
#include "engine/scene/HookList.h"

#include <cassert>

#include "engine/scene/Component.h"

namespace engine {

void HookList::Add(Component& component) {
    assert(component.hookSlots_[slot_] < 0 && "a component is listed once per hook");
    component.hookSlots_[slot_] = static_cast<int>(entries_.size());
    entries_.push_back(&component);
}

void HookList::Remove(Component& component) {
    int& index = component.hookSlots_[slot_];
    if (index < 0) {
        return;
    }
    entries_[static_cast<std::size_t>(index)] = nullptr;
    index = -1;
    ++holes_;
    // Compacting moves entries, so it waits until no walk is running. With 10 entries the sixth
    // hole triggers it: 6 * 2 > 10.
    if (walking_ == 0 && holes_ * 2 > entries_.size()) {
        Compact();
    }
}

void HookList::Compact() {
    std::size_t kept = 0;
    for (Component* component : entries_) {
        if (component) {
            component->hookSlots_[slot_] = static_cast<int>(kept);
            entries_[kept++] = component;
        }
    }
    entries_.resize(kept);
    holes_ = 0;
}

} // namespace engine
