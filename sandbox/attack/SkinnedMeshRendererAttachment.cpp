/*
 * Moves a bone binding in two steps through this component's own fields: CacheBones takes the root
 * bone and bone list from the source renderer, and Attach writes them to a target. CacheBones has
 * to fill the fields first, because Attach copies whatever they hold, which on a fresh component
 * is no root bone and no bones. The cache stays after Attach, so one reading can serve several
 * targets.
 */
#include "sandbox/attack/SkinnedMeshRendererAttachment.h"

#include <stdexcept>

namespace sandbox::Code::Source::Lessons {

const engine::TypeInfo& SkinnedMeshRendererAttachment::StaticType() {
    static const engine::TypeInfo& type =
        engine::DefineComponent<SkinnedMeshRendererAttachment, Component>(
            "Code.Source.Lessons.SkinnedMeshRendererAttachment",
            [](engine::TypeBuilder<SkinnedMeshRendererAttachment>& t) {
                t.Field("attachedSkinnedMeshRenderer",
                        &SkinnedMeshRendererAttachment::attachedSkinnedMeshRenderer)
                    .Field("skinnedMeshRendererToAttach",
                           &SkinnedMeshRendererAttachment::skinnedMeshRendererToAttach)
                    .Field("rootBone", &SkinnedMeshRendererAttachment::rootBone)
                    .Field("bones", &SkinnedMeshRendererAttachment::bones)
                    .Method("CacheBones", &SkinnedMeshRendererAttachment::CacheBones)
                    .Method("Attach", static_cast<void (SkinnedMeshRendererAttachment::*)()>(
                                          &SkinnedMeshRendererAttachment::Attach));
            });
    return type;
}

void SkinnedMeshRendererAttachment::CacheBones() {
    if (!attachedSkinnedMeshRenderer) {
        throw std::logic_error("SkinnedMeshRendererAttachment on \"" + name() +
                               "\" has no attachedSkinnedMeshRenderer");
    }
    rootBone = attachedSkinnedMeshRenderer->rootBone;
    // The list is a copy, so later changes to the source's bones are not seen until this runs
    // again.
    bones = attachedSkinnedMeshRenderer->bones;
}

void SkinnedMeshRendererAttachment::Attach() {
    if (!skinnedMeshRendererToAttach) {
        throw std::logic_error("SkinnedMeshRendererAttachment on \"" + name() +
                               "\" has no skinnedMeshRendererToAttach");
    }
    Attach(*skinnedMeshRendererToAttach);
}

// Replaces the target's root bone and bone list as a pair, and works without
// skinnedMeshRendererToAttach being set.
void SkinnedMeshRendererAttachment::Attach(engine::SkinnedMeshRenderer& toAttach) {
    toAttach.rootBone = rootBone;
    toAttach.bones = bones;
}

} // namespace sandbox::Code::Source::Lessons
