#pragma once
// Copies the bone binding of one skinned mesh onto another so that both
// deform with the same skeleton (an authoring step with two buttons).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace sandbox::Code::Source::Lessons {

class SkinnedMeshRendererAttachment : public engine::Component {
    ENGINE_COMPONENT(SkinnedMeshRendererAttachment, engine::Component)
public:
    engine::Ref<engine::SkinnedMeshRenderer> attachedSkinnedMeshRenderer; // the source
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRendererToAttach; // the default target
    engine::Ref<engine::Transform> rootBone;                              // cached from the source
    std::vector<engine::Ref<engine::Transform>> bones;                    // cached from the source

    // "Cache Bones".
    void CacheBones();
    // "Attach Skinned Mesh Renderer": onto skinnedMeshRendererToAttach.
    void Attach();
    void Attach(engine::SkinnedMeshRenderer& toAttach);
};

} // namespace sandbox::Code::Source::Lessons
