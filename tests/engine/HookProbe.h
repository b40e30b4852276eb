#pragma once
// A component that records every lifecycle hook it receives into a shared
// journal as "<name>.<Hook>", so tests can assert the order across objects.

#include <string>
#include <vector>

#include "engine/runtime/Behaviour.h"

namespace engine::testing {

class HookProbe : public Behaviour {
    ENGINE_COMPONENT(HookProbe, Behaviour)
public:
    std::string label; // journal prefix; the object's name when empty
    int updates = 0;
    int fixedUpdates = 0;

    static std::vector<std::string>& Journal();

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override {
        if (recordFrames) {
            Record("LateUpdate");
        }
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnTransformParentChanged() override { Record("OnTransformParentChanged"); }
    void OnTransformChildrenChanged() override { Record("OnTransformChildrenChanged"); }

    void Record(const std::string& hook);
    // Hooks that tests may want to silence to keep journals short.
    bool recordFrames = true;
};

} // namespace engine::testing
