#pragma once
// The analytics service's start-up: the first call initialises it (with no
// settings) and logs "Analytics initialized"; later calls do nothing.

namespace engine {

class Analytics {
public:
    // True when this call initialised it.
    static bool Initialize();
    static bool isInitialized();
};

} // namespace engine
