#pragma once
// Starts the analytics service when it first runs; nothing else.

#include "engine/scene/Component.h"

namespace sandbox {

class AnalyticsStarter : public engine::Component {
    ENGINE_COMPONENT(AnalyticsStarter, engine::Component)
public:
    void Start() override;
};

} // namespace sandbox
