/*
 * Registers the animation component type by asking for its StaticType.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/Animator.h"

namespace engine {

void RegisterAnimTypes() {
    (void)Animator::StaticType();
}

} // namespace engine
