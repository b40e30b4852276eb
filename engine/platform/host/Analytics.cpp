/*
 * A process-wide atomic flag guards start-up: exchange returns the old value, so even among racing
 * threads one call gets true.
 */
#include "engine/platform/host/Analytics.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<bool> initialized{false};
} // namespace

bool Analytics::Initialize() {
    if (initialized.exchange(true)) {
        return false;
    }
    Log::Debug("Analytics initialized");
    return true;
}

bool Analytics::isInitialized() {
    return initialized.load();
}

} // namespace engine
