#pragma once
// Creates copies of templates as children of this object; a template's own
// position and rotation are taken as local to this object.

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class ObjectSpawnController : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectSpawnController, engine::Behaviour)
public:
    // Nothing for an empty template.
    void Instantiate(engine::Ref<engine::Template> original);
};

} // namespace toolkit
