#pragma once
// An array whose copies share one buffer until one of them is written (copy
// on write). A shared buffer is never changed in place, so a handle taken
// with Share() reads the same values for as long as it is held, on any
// thread, whatever later happens to the array it came from.

#include <memory>
#include <vector>

namespace engine {

template <typename T> class SharedArray {
public:
    const std::vector<T>& get() const { return data_ ? *data_ : Empty(); }
    // A read-only handle to the current values.
    std::shared_ptr<const std::vector<T>> Share() const {
        return data_ ? data_ : std::make_shared<const std::vector<T>>();
    }
    void Set(std::vector<T> values) {
        data_ = values.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(values));
    }
    // The values for writing: a private copy first when the buffer is shared.
    std::vector<T>& Edit() {
        if (!data_) {
            data_ = std::make_shared<std::vector<T>>();
        } else if (data_.use_count() > 1) {
            data_ = std::make_shared<std::vector<T>>(*data_);
        }
        return *data_;
    }

private:
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }
    std::shared_ptr<std::vector<T>> data_;
};

} // namespace engine
