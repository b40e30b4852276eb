/*
 * Defines a component with no fields or methods to expose; each instance that starts makes its own
 * call to Analytics::Initialize().
 */
#include "sandbox/analytics/AnalyticsStarter.h"

#include "engine/platform/host/Analytics.h"

namespace sandbox {

const engine::TypeInfo& AnalyticsStarter::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<AnalyticsStarter, Component>("AnalyticsStarter");
    return type;
}

void AnalyticsStarter::Start() {
    engine::Analytics::Initialize();
}

} // namespace sandbox
