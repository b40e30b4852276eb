/*
 * Reads a component's transform, scene, name and tag through its owning object, so these accessors
 * need an attached component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& type =
        DefineType<Component, Object>("Component", 0, [](TypeBuilder<Component>& t) {
            // Lets interface events switch any component, e.g. a tool from a toggle.
            t.Factory(nullptr).Method("SetEnabled", &Component::SetEnabled);
        });
    return type;
}

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
const std::string& Component::name() const {
    return object_->name();
}
const std::string& Component::tag() const {
    return object_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return object_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is stored first because RefreshComponent compares it with live_ to choose OnEnable,
    // OnDisable or neither.
    object_->scene().RefreshComponent(*this);
}

// Also true when an ancestor's destruction was requested, because the scene marks the objects of
// the whole subtree, not the components' own flags.
bool Component::IsDestroyRequested() const {
    return destroyRequested_ || object_->IsDestroyRequested();
}

} // namespace engine
