#pragma once
// Caps the application's frame rate when created.

#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ApplicationFramerateController : public engine::Behaviour {
    ENGINE_COMPONENT(ApplicationFramerateController, engine::Behaviour)
public:
    int MaxFPS = 30; // frames per second

    void Awake() override;
};

} // namespace toolkit
