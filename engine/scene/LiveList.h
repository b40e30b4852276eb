#pragma once
// The instances of one component type that are active and enabled in one
// scene, in the order they joined, so a frame visits those alone instead of
// walking the scene. Each scene owns its lists (Scene::live<T>()), so two
// worlds never see each other's members. A member keeps its place in a
// LiveSlot, which leaves on its own when the member dies: a member destroyed
// without OnDisable is never left listed. Leaving costs the members after it.

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T> class LiveList;

// Where one member sits in its list; empty while it is not listed.
template <typename T> class LiveSlot {
public:
    LiveSlot() = default;
    LiveSlot(const LiveSlot&) = delete;
    LiveSlot& operator=(const LiveSlot&) = delete;
    ~LiveSlot() { Leave(); }

    bool listed() const { return list_ != nullptr; }
    void Leave() {
        if (list_) {
            list_->Remove(*this);
        }
    }

private:
    friend class LiveList<T>;
    LiveList<T>* list_ = nullptr;
    std::size_t index_ = 0;
};

class LiveListBase {
public:
    virtual ~LiveListBase() = default;
};

template <typename T> class LiveList final : public LiveListBase {
public:
    LiveList() = default;
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;
    ~LiveList() override {
        assert(items_.empty() && "members leave before their scene's lists go");
    }

    const std::vector<T*>& items() const { return items_; }

    void Join(T& item, LiveSlot<T>& slot) {
        assert(!slot.listed() && "a member joins once");
        slot.list_ = this;
        slot.index_ = items_.size();
        items_.push_back(&item);
        slots_.push_back(&slot);
    }

private:
    friend class LiveSlot<T>;
    void Remove(LiveSlot<T>& slot) {
        const std::size_t at = slot.index_;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < slots_.size(); ++i) {
            slots_[i]->index_ = i;
        }
        slot.list_ = nullptr;
    }

    std::vector<T*> items_;
    std::vector<LiveSlot<T>*> slots_;
};

} // namespace engine
