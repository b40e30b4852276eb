/*
 * Calls StaticType on each component type of the renderer so that its type information exists
 * before anything looks it up.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

// Renderer's definition sits in a function-local static, so a repeated call finds it done.
void RegisterRenderTypes() {
    (void)Renderer::StaticType();
    (void)Camera::StaticType();
    (void)Light::StaticType();
    (void)MeshFilter::StaticType();
    (void)MeshRenderer::StaticType();
    (void)LODGroup::StaticType();
    (void)LineRenderer::StaticType();
    (void)ParticleSystem::StaticType();
    (void)SkinnedMeshRenderer::StaticType();
}

} // namespace engine
