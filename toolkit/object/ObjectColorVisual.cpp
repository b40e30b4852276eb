/*
 * Start looks up one renderer and keeps it twice, the second reference being filled only when it
 * is a line renderer. Update chooses its path by which reference is live and reads the colour
 * fields afresh, so a change shows on the next frame. Before Start both references are empty and
 * Update does nothing.
 */
#include "toolkit/object/ObjectColorVisual.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& ObjectColorVisual::StaticType() {
    // A local static is initialised on the first call only, so later calls return the same type
    // description.
    static const engine::TypeInfo& type = engine::DefineComponent<ObjectColorVisual, Behaviour>(
        "ObjectColorVisual", [](engine::TypeBuilder<ObjectColorVisual>& t) {
            t.Field("MaterialSlot", &ObjectColorVisual::MaterialSlot)
                .Field("AlbedoColor", &ObjectColorVisual::AlbedoColor)
                .Field("EmissionColor", &ObjectColorVisual::EmissionColor)
                .Field("EmissionPower", &ObjectColorVisual::EmissionPower);
        });
    return type;
}

void ObjectColorVisual::Start() {
    engine::Renderer* found = sceneObject().GetComponent<engine::Renderer>();
    renderer = engine::Ref<engine::Renderer>(found);
    lineRenderer = engine::Ref<engine::LineRenderer>(dynamic_cast<engine::LineRenderer*>(found));
    if (!found) {
        engine::Log::Error("ObjectColorVisual on \"" + name() + "\": no Renderer on the object");
    }
}

void ObjectColorVisual::Update() {
    if (engine::LineRenderer* line = lineRenderer.get()) {
        line->startColor = AlbedoColor;
        line->endColor = AlbedoColor;
        return;
    }
    engine::Renderer* target = renderer.get();
    if (!target) {
        return;
    }
    try {
        engine::Material& material = target->material(MaterialSlot);
        material.color = AlbedoColor;
        material.SetColor("_EmissionColor", EmissionColor * EmissionPower);
        // Cleared after each success, so a slot that goes out of range again later is logged
        // again, but not every frame.
        reportedSlot = false;
    } catch (const std::out_of_range& error) {
        if (!reportedSlot) {
            engine::Log::Error("ObjectColorVisual on \"" + name() +
                               "\": MaterialSlot: " + error.what());
            reportedSlot = true;
        }
    }
}

} // namespace toolkit
