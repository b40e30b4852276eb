#pragma once
// A class-wide multicast notification: handlers are added and removed by
// identity (the owner pointer plus a key), called in the order they were added.
// Raising an empty event does nothing; handlers removed while it is raised are
// skipped, handlers added while it is raised run from the next raise on.

#include <algorithm>
#include <functional>
#include <list>
#include <type_traits>
#include <vector>

namespace engine {

template <typename... Args> class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;

    // `owner` and `key` identify the handler for removal (typically `this` and
    // the address of the member function it stands for).
    void Add(const void* owner, const void* key, Handler handler) {
        handlers_.push_back(Entry{owner, key, std::move(handler), false});
    }
    void Remove(const void* owner, const void* key) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const Entry& entry) {
            return !entry.removed && entry.owner == owner && entry.key == key;
        });
        if (it == handlers_.end()) {
            return;
        }
        if (raising_ > 0) {
            it->removed = true;
        } else {
            handlers_.erase(it);
        }
    }
    // `method` may be declared by a base class of the owner's.
    template <typename C, typename M>
    requires std::is_base_of_v<M, C>
    void Add(C* owner, void (M::*method)(Args...)) {
        M* target = owner;
        Add(owner, KeyOf(method), [target, method](Args... args) { (target->*method)(args...); });
    }
    template <typename C, typename M>
    requires std::is_base_of_v<M, C>
    void Remove(C* owner, void (M::*method)(Args...)) { Remove(owner, KeyOf(method)); }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!handlers_[i].removed) {
                // Copy: a handler may add others, which reallocates the list.
                Handler handler = handlers_[i].handler;
                handler(args...);
            }
        }
        if (--raising_ == 0) {
            std::erase_if(handlers_, [](const Entry& entry) { return entry.removed; });
        }
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(
            handlers_.begin(), handlers_.end(), [](const Entry& entry) { return !entry.removed; }));
    }
    void Clear() {
        for (Entry& entry : handlers_) {
            entry.removed = true;
        }
        if (raising_ == 0) {
            handlers_.clear();
        }
    }

private:
    struct Entry {
        const void* owner;
        const void* key;
        Handler handler;
        bool removed;
    };
    template <typename M> static const void* KeyOf(M method) {
        // Member function pointers are not convertible to void*; their bytes are
        // stable for the process, so a per-method static serves as the key.
        static_assert(sizeof(M) <= 2 * sizeof(void*));
        return KeyTable<M>::For(method);
    }
    template <typename M> struct KeyTable {
        static const void* For(M method) {
            // A list keeps the addresses of earlier keys stable.
            static std::list<std::pair<M, int>> table;
            for (auto& entry : table) {
                if (entry.first == method) {
                    return &entry.second;
                }
            }
            table.emplace_back(method, 0);
            return &table.back().second;
        }
    };

    std::vector<Entry> handlers_;
    int raising_ = 0;
};

} // namespace engine
