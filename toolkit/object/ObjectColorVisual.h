#pragma once
// Applies a colour every frame: to a line renderer's start and end colours,
// or else to the main colour of its renderer's own copy of the material at
// MaterialSlot, with EmissionColor x EmissionPower as "_EmissionColor". A slot
// outside the renderer's materials is reported once and nothing is coloured.

#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ObjectColorVisual : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectColorVisual, engine::Behaviour)
public:
    int MaterialSlot = 0;
    engine::Color AlbedoColor = engine::Color::white();
    engine::Color EmissionColor = engine::Color::white();
    float EmissionPower = 0.0f; // edited in 0..1

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Renderer> renderer;
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool reportedSlot = false;
};

} // namespace toolkit
